/*
 * These tests run a directory object and a recursive directory walk against folders built under
 * the suite root, and check wildcard matching on plain strings. The directory object holds a name
 * and answers from the disk when asked. The walk is configured first and then executed, passing
 * each folder and file to callbacks that may stop it. Failures arrive as EInOutError, whose code
 * the fixture turns into a value to compare.
 */
#include "foundation/system/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/system/dir_walk.h"
#include "foundation/system/file_attributes.h"
#include "platform/rtl/exception.h"
#include "platform/win/path_mapper.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class DirectoryTest : public test::SuiteRootTest {
protected:
  // Returning 0 when nothing is thrown lets one comparison check both that an error was raised and
  // which one. An exception of another type passes through and fails the test.
  static int IoCode(const std::function<void()>& f) {
    try {
      f();
    } catch (const EInOutError& e) {
      return e.ErrorCode();
    }
    return 0;
  }
};

TEST_F(DirectoryTest, NamesParentsRootsAndFiles) {
  MakeFolder(u"C:\\DATA\\SUB");
  WriteFile(u"C:\\DATA\\F.TXT", "x");
  TssDirectory d;
  d.SetDirName(u"C:\\DATA\\");
  EXPECT_EQ(d.DirName(), u"C:\\DATA");
  EXPECT_TRUE(d.IsExist());
  EXPECT_FALSE(d.IsRoot());
  EXPECT_EQ(d.ParentName(), u"C:\\");
  EXPECT_EQ(d.RootName(), u"C:\\");
  d.SetDirName(u"C:\\");
  EXPECT_EQ(d.DirName(), u"C:\\");
  EXPECT_TRUE(d.IsRoot());
  EXPECT_EQ(d.ParentName(), u"");
  d.SetDirName(u"C:\\NONE");
  EXPECT_FALSE(d.IsExist());
  EXPECT_EQ(d.Attribute(), -1);
  // Naming an existing file raises at once and leaves the name empty. SetRightDirName takes the
  // same path without complaint, and the error appears only when IsExist looks at the disk.
  EXPECT_EQ(IoCode([&] { d.SetDirName(u"C:\\DATA\\F.TXT"); }), 80);
  EXPECT_EQ(d.DirName(), u"");
  d.SetRightDirName(u"C:\\DATA\\F.TXT");
  EXPECT_EQ(IoCode([&] { d.IsExist(); }), 80);
}

TEST_F(DirectoryTest, AttributesKeepTheDirectoryBit) {
  MakeFolder(u"C:\\DATA");
  TssDirectory d;
  d.SetDirName(u"C:\\DATA");
  EXPECT_EQ(d.Attribute(), int32_t(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(d.AttributePlus(int32_t(FILE_ATTRIBUTE_HIDDEN)), int32_t(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(d.AttributeMinus(int32_t(FILE_ATTRIBUTE_HIDDEN)), int32_t(FILE_ATTRIBUTE_DIRECTORY));
  d.SetDirName(u"C:\\NONE");
  // Reading the attribute of a missing folder gives -1 without an exception, but writing it
  // raises.
  EXPECT_EQ(IoCode([&] { d.SetAttribute(0); }), 3);
}

class DirWalkTest : public DirectoryTest {
protected:
  // Each entry separates one rule from the others: b.dat tests the file mask, hidden.txt the
  // attribute filter, S1\S2 the depth and .cache the skipping of dot folders.
  void SetUp() override {
    DirectoryTest::SetUp();
    WriteFile(u"C:\\T\\a.txt", "1");
    WriteFile(u"C:\\T\\b.dat", "22");
    WriteFile(u"C:\\T\\hidden.txt", "3");
    ASSERT_TRUE(SetFileAttributesOf(u"C:\\T\\hidden.txt", FILE_ATTRIBUTE_HIDDEN));
    WriteFile(u"C:\\T\\S1\\c.txt", "4");
    WriteFile(u"C:\\T\\S1\\S2\\d.txt", "5");
    WriteFile(u"C:\\T\\.cache\\e.txt", "6");
  }
  // The handlers hold references to the local log and to walk, so the walk must not be executed
  // again with these handlers once Run has returned.
  std::vector<std::string> Run(TssDirWalk& walk) {
    std::vector<std::string> log;
    walk.SetTargetDirectory(u"C:\\T");
    walk.SetOnEnterDirectory(
        [&](TssDirectory& d) { log.push_back("enter " + ToUtf8(d.DirName()) + " " + std::to_string(walk.Level())); });
    walk.SetOnExitDirectory([&](TssDirectory& d) { log.push_back("exit " + ToUtf8(d.DirName())); });
    walk.SetOnFoundDir([&](TssDirectory& d) { log.push_back("dir " + ToUtf8(d.DirName())); });
    walk.SetOnFoundFile([&](TssDirectory& d, const TSearchRec& r) {
      // The walk makes the reported folder current before it calls the file handler, so handlers
      // may open r.Name without a path.
      EXPECT_EQ(PathMapper::CurrentFolder(), d.DirName());
      log.push_back("file " + ToUtf8(r.Name));
    });
    walk.Execute();
    return log;
  }
};

TEST_F(DirWalkTest, RecursiveWalkEntersEveryLevelButDotFolders) {
  TssDirWalk walk;
  walk.SetTargetFile(u"*.txt");
  // Files of a folder come before its subfolders, and exits run from the innermost folder
  // outwards. The hidden file is absent because no attribute asks for it.
  EXPECT_EQ(Run(walk), (std::vector<std::string>{"enter C:\\T 0", "file a.txt", "enter C:\\T\\S1 1", "file c.txt",
                                                 "enter C:\\T\\S1\\S2 2", "file d.txt", "exit C:\\T\\S1\\S2",
                                                 "exit C:\\T\\S1", "exit C:\\T"}));
  // After the walk the current folder is no longer inside the tree, and the level of -1 means that
  // no folder is open.
  EXPECT_EQ(PathMapper::CurrentFolder(), u"C:\\");
  EXPECT_EQ(walk.Level(), -1);
}

TEST_F(DirWalkTest, LevelZeroReportsFilesAndSubfoldersWithoutEntering) {
  TssDirWalk walk;
  // At the depth limit S1 is reported through the found-folder event instead of being entered. The
  // dot folder is left out here too, although hidden entries are requested.
  walk.SetMaxLevel(0);
  walk.SetRecursive(false);
  walk.SetAttribute(dwaHidden);
  EXPECT_EQ(Run(walk), (std::vector<std::string>{"enter C:\\T 0", "file a.txt", "file b.dat", "file hidden.txt",
                                                 "dir C:\\T\\S1", "exit C:\\T"}));
}

TEST_F(DirWalkTest, StopEndsTheWalkAfterTheEvent) {
  TssDirWalk walk;
  int files = 0;
  walk.SetTargetDirectory(u"C:\\T");
  walk.SetOnFoundFile([&](TssDirectory&, const TSearchRec&) {
    ++files;
    walk.Stop();
  });
  bool exited = false;
  walk.SetOnExitDirectory([&](TssDirectory&) { exited = true; });
  walk.Execute();
  EXPECT_EQ(files, 1);
  // Stopping skips the exit event even for the folder already entered, so a handler cannot count
  // on enter and exit coming in pairs.
  EXPECT_FALSE(exited);
  EXPECT_TRUE(walk.StopFlag());
}

TEST_F(DirWalkTest, BadTargetsAndMasksRaiseIoErrors) {
  TssDirWalk walk;
  // A subfolder mask with a path separator or drive colon is rejected by the setter, while a bad
  // target directory is accepted and only raises in Execute.
  EXPECT_EQ(IoCode([&] { walk.SetSubDirMask(u"a\\b"); }), 123);
  EXPECT_EQ(IoCode([&] { walk.SetSubDirMask(u"c:x"); }), 123);
  walk.SetTargetDirectory(u"C:\\NONE");
  EXPECT_EQ(IoCode([&] { walk.Execute(); }), 2);
  walk.SetTargetDirectory(u"C:\\T\\a.txt");
  EXPECT_EQ(IoCode([&] { walk.Execute(); }), 80);
}

TEST(MaskTest, WindowsWildcards) {
  // Matching ignores case, and *.* also accepts names without a dot. A question mark before the
  // dot stands for one character, so a?.c takes ab.c but not abc.c.
  struct Case {
    const char16_t *name, *mask;
    bool match;
  } cases[] = {{u"A.TXT", u"*.txt", true},
               {u"README", u"*.*", true},
               {u"README", u"READ*.*", true},
               {u"a.txt.bak", u"*.txt", false},
               {u"ab.c", u"a?.c", true},
               {u"abc.c", u"a?.c", false},
               {u"x", u"*", true}};
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << ToUtf8(c.name) << " " << ToUtf8(c.mask);
}

}  // namespace
}  // namespace wz
