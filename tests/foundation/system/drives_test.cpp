/*
 * These tests check drive queries, write probes and a walk over drive letters, with folders under
 * the suite root acting as drives. A drive exists once its folder does, so tests add or leave out
 * D and E to choose what is found. The readiness check can also try a real write, which must leave
 * the drive's contents as they were. A last group checks the type predicates against stored codes
 * without touching a disk.
 */
#include "foundation/system/drives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "foundation/system/drive_facts.h"
#include "foundation/system/write_probe.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class DrivesTest : public test::SuiteRootTest {
protected:
  // Dot names are included, so a leftover hidden probe would show up. The order is whatever the
  // host gives, which is fine while callers expect a single entry.
  static std::vector<std::string> Entries(const String& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Host(folder)))
      names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(DrivesTest, ExistingDriveFolderIsAReadyFixedDriveWithSpace) {
  TssDrive drv;
  EXPECT_EQ(drv.DriveString(), u"C:");
  drv.SetDriveLetter(u'c');
  EXPECT_EQ(drv.DriveLetter(), u'C');
  EXPECT_TRUE(drv.IsExist());
  EXPECT_TRUE(drv.IsFixed());
  EXPECT_TRUE(drv.IsLocal());
  EXPECT_FALSE(drv.IsRemovable() || drv.IsCDROM() || drv.IsFloppy() || drv.IsMODisk());
  EXPECT_FALSE(drv.FileSystemName().empty());
  EXPECT_GT(drv.MaxNameLength(), 0);
  EXPECT_TRUE(drv.IsReady());
  EXPECT_TRUE(drv.IsMediaOK());
  EXPECT_GT(drv.TotalSpace(), 0);
  EXPECT_LE(drv.FreeSpace(), drv.TotalSpace());
  EXPECT_EQ(drv.UNC(), u"");
}

TEST_F(DrivesTest, MissingDriveHasNoRootAndAnswersNothing) {
  TssDrive drv;
  drv.SetDriveLetter(u'Q');
  EXPECT_FALSE(drv.IsExist());
  EXPECT_EQ(drv.DriveType(), 1);
  EXPECT_FALSE(drv.IsLocal() && drv.IsFixed());
  EXPECT_FALSE(drv.IsReady());
  // A missing drive is simply not ready: the error stays 0, and space and file system name fall
  // back to zero and empty.
  EXPECT_EQ(drv.Error(), 0u);
  EXPECT_EQ(drv.FreeSpace(), 0);
  EXPECT_EQ(drv.FileSystemName(), u"");
  EXPECT_FALSE(drv.SetVolLabel(u"LABEL"));
  drv.FormatRemovableDisk();        // not removable: nothing happens
  drv.FormatRemovableDiskDialog();  // no format library: nothing happens
}

TEST_F(DrivesTest, EmptyRootUnlessAnyEntryIncludingHiddenFolders) {
  MakeFolder(u"D:\\");
  TssDrive drv;
  drv.SetDriveLetter(u'D');
  EXPECT_TRUE(drv.IsEmpty());
  // The leading dot makes the folder hidden on the host, yet it still counts as content.
  MakeFolder(u"D:\\.System Volume");
  EXPECT_FALSE(drv.IsEmpty());
}

TEST_F(DrivesTest, WriteCheckLeavesExistingEntriesAndNoProbeBehind) {
  MakeFolder(u"D:\\");
  WriteFile(u"D:\\KEEP.DAT", "payload");
  TssDrive drv;
  drv.SetDriveLetter(u'D');
  // With the write check on, IsReady needs a successful trial write. The listing and the payload
  // are compared afterwards to show that the trial neither remained nor replaced a file.
  drv.SetWriteCheck(true);
  EXPECT_TRUE(drv.IsReady());
  EXPECT_EQ(drv.Error(), 0u);
  EXPECT_EQ(Entries(u"D:\\"), std::vector<std::string>{"KEEP.DAT"});
  EXPECT_EQ(ReadFile(u"D:\\KEEP.DAT"), "payload");

  String folder;
  ASSERT_EQ(ProbeFolderCreate(u"D:\\", folder), 0u);
  EXPECT_EQ(folder.size(), 11u);  // "D:\" and eight hexadecimal digits
  EXPECT_TRUE(std::filesystem::is_directory(Host(folder)));
  // A probe folder stays until the caller removes it, whereas ProbeFileWrite clears up after
  // itself, as the next listing shows.
  EXPECT_TRUE(RemoveProbeFolder(folder));
  EXPECT_EQ(ProbeFileWrite(u"D:\\"), 0u);
  EXPECT_EQ(Entries(u"D:\\"), std::vector<std::string>{"KEEP.DAT"});
  EXPECT_EQ(ProbeFileWrite(u"D:\\NOPE"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(ProbeFolderCreate(u"D:\\NOPE", folder), ERROR_PATH_NOT_FOUND);
  // The variable still held the earlier probe's name, so this shows that a failed call empties it
  // and leaves no stale path to remove.
  EXPECT_EQ(folder, u"");
}

TEST_F(DrivesTest, WriteCheckFailsWithWriteFaultWhereWritesAreRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  MakeFolder(u"D:\\");
  // Mode 0500 lets the owner list and enter D but not create entries. The drive therefore counts
  // as ready until the write check is turned on.
  ASSERT_EQ(::chmod(Host(u"D:\\").c_str(), 0500), 0);
  TssDrive drv;
  drv.SetDriveLetter(u'D');
  EXPECT_TRUE(drv.IsReady());
  drv.SetWriteCheck(true);
  EXPECT_FALSE(drv.IsReady());
  // The drive reports its own write-fault code, while the bare probe below returns the access
  // error. After the failed check, free space reads as 0.
  EXPECT_EQ(drv.Error(), ERROR_WRITE_FAULT);
  EXPECT_EQ(drv.FreeSpace(), 0);
  EXPECT_EQ(ProbeFileWrite(u"D:\\"), ERROR_ACCESS_DENIED);
  ::chmod(Host(u"D:\\").c_str(), 0700);
}

TEST_F(DrivesTest, WalkVisitsMatchingDriveLettersInOrderAndStops) {
  // E is made before D so that the expected order can only come from the letters, not from
  // creation.
  MakeFolder(u"E:\\");
  MakeFolder(u"D:\\");
  std::vector<Char> seen;
  TssDriveWalk walk;
  walk.SetOnFoundDrive([&](TssDrive& drv) {
    seen.push_back(drv.DriveLetter());
    // The stop takes effect before the next letter, so E is never seen.
    if (drv.DriveLetter() == u'D') walk.Stop();
  });
  walk.Execute();
  EXPECT_EQ(seen, (std::vector<Char>{u'C', u'D'}));
  EXPECT_TRUE(walk.StopFlag());

  seen.clear();
  walk.SetOnFoundDrive([&](TssDrive& drv) { seen.push_back(drv.DriveLetter()); });
  walk.SetDriveKind(TDriveWalkKind::dwRemoteDrives);
  walk.Execute();
  EXPECT_TRUE(seen.empty());
  // The same walk object runs again after a stop and after a kind that matched nothing, so neither
  // leaves it stuck. Only the first three letters are compared, since more drives are allowed.
  walk.SetDriveKind(TDriveWalkKind::dwAllDrives);
  walk.Execute();
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(std::vector<Char>(seen.begin(), seen.begin() + 3), (std::vector<Char>{u'C', u'D', u'E'}));
}

TEST(DriveTypeTest, PredicatesFollowTheStoredCode) {
  TssDriveType t(u'Q');
  struct Case {
    int32_t code;
    bool fixed, removable, remote, ram, cd, local, mo;
  };
  // Several predicates may hold for one code: 2 is removable, local and an MO disk together, 4 is
  // remote and so not local, and 0 satisfies none of them.
  const Case cases[] = {{0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 1, 0, 0, 0, 1, 1}, {3, 1, 0, 0, 0, 0, 1, 0},
                        {4, 0, 0, 1, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 1, 1, 0}, {6, 0, 0, 0, 1, 0, 1, 0}};
  for (const Case& c : cases) {
    t.SetDriveType(c.code);
    EXPECT_EQ(t.IsFixed(), c.fixed) << c.code;
    EXPECT_EQ(t.IsRemovable(), c.removable) << c.code;
    EXPECT_EQ(t.IsRemote(), c.remote) << c.code;
    EXPECT_EQ(t.IsRamdisk(), c.ram) << c.code;
    EXPECT_EQ(t.IsCDROM(), c.cd) << c.code;
    EXPECT_EQ(t.IsLocal(), c.local) << c.code;
    EXPECT_EQ(t.IsMODisk(), c.mo) << c.code;
  }
}

TEST(SystemDriveTest, LetterOfComSpec) { EXPECT_EQ(GetSystemDriveLetter(), u"C"); }

}  // namespace
}  // namespace wz
