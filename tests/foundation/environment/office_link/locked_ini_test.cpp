/*
 * Checks INI files that are opened, read and closed under a lock shared between programs, and the
 * start flag read from JTPSTART. OpenLockedIni tries for the lock and returns the object either
 * way; CloseLockedIni takes ownership of it and releases the lock. Child processes play the other
 * program, so the lock is tested from outside the process that holds it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "../suite_folders.h"
#include "foundation/environment/office_management_link.h"
#include "foundation/environment/product_context.h"
#include "foundation/io/file_lock.h"
#include "foundation/io/locked_ini_file.h"
#include "support/child_process.h"
#include "support/suite_root.h"

namespace wz {
namespace {

// Whether another program would get the file's lock at once.
bool LockFileElsewhere(const String& path) {
  // One try with a short wait, so a lock held elsewhere gives false quickly instead of stalling
  // the test.
  TssFileLock lock(path);
  lock.SetRetryCount(1);
  lock.SetWaitingTime(10);
  return lock.Lock();
}

class LockedIniTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    test::FixedSuiteFolders::Install();
  }
};

TEST_F(LockedIniTest, OpensDirAndNameWithOneDelimiterAndHoldsTheLock) {
  WriteFile(u"C:\\DATA\\JTPSTART", "[JTPSTART]\r\nJTPFLG=1\r\n");
  // With or without the closing backslash, the folder must give the same path with a single
  // delimiter.
  for (const char16_t* dir : {u"C:\\DATA", u"C:\\DATA\\"}) {
    std::unique_ptr<TssIniFile> ini = OpenLockedIni(u"JTPSTART", dir, 30, 200);
    EXPECT_EQ(ini->FileName(), u"C:\\DATA\\JTPSTART");
    EXPECT_EQ(ini->RetryCount(), 30);
    EXPECT_EQ(ini->WaitingTime(), 200);
    // The child returns 1 if it gets the lock, so exit code 0 proves that it is held here.
    EXPECT_EQ(test::RunInChild([](test::ChildProcess::Channel&) {
                return LockFileElsewhere(u"C:\\DATA\\JTPSTART") ? 1 : 0;
              }).exitCode,
              0);
    EXPECT_EQ(ReadLockedIni(*ini, u"JTPSTART", u"JTPFLG"), u"1");
    EXPECT_EQ(ReadLockedIni(*ini, u"JTPSTART", u"NONE"), u"");
    CloseLockedIni(std::move(ini));
  }
}

TEST_F(LockedIniTest, CloseTakesAMissingLockWritesNothingUnchangedAndReleases) {
  // The comment line and the odd spaces would hardly survive a rewrite, so equal text afterwards
  // shows that nothing was written. Reading still gives "1" without the spaces.
  const std::string text = "; kept\r\n[A]\r\nX = 1 \r\n";
  WriteFile(u"C:\\DATA\\HLT.INI", text);
  // Built directly and not through OpenLockedIni, so the close starts without a lock.
  auto ini = std::make_unique<TssIniFile>(u"C:\\DATA\\HLT.INI");
  EXPECT_FALSE(ini->IsLocked());
  EXPECT_EQ(ReadLockedIni(*ini, u"A", u"X"), u"1");
  CloseLockedIni(std::move(ini));
  EXPECT_EQ(ReadFile(u"C:\\DATA\\HLT.INI"), text);
  // Released: another program gets the lock at once.
  EXPECT_EQ(test::RunInChild([](test::ChildProcess::Channel&) {
              // The exit codes are the other way round here: 0 means that the child got the lock.
              return LockFileElsewhere(u"C:\\DATA\\HLT.INI") ? 0 : 1;
            }).exitCode,
            0);
}

TEST_F(LockedIniTest, StartFlagOnlyWhenTheFileSaysOne) {
  EXPECT_FALSE(IsJtpStart());  // no file: nothing opened
  EXPECT_FALSE(FileExists(u"C:\\VOR\\COMMON\\JTPSTART._@#"));
  // The file's presence is not enough; JTPFLG has to be 1.
  WriteFile(u"C:\\VOR\\COMMON\\JTPSTART", "[JTPSTART]\r\nJTPFLG=0\r\n");
  EXPECT_FALSE(IsJtpStart());
  WriteFile(u"C:\\VOR\\COMMON\\JTPSTART", "[JTPSTART]\r\nJTPFLG=1\r\n");
  EXPECT_TRUE(IsJtpStart());
}

TEST_F(LockedIniTest, LockHeldElsewhereLeavesTheObjectUnlockedButReadable) {
  WriteFile(u"C:\\VOR\\COMMON\\JTPSTART", "[JTPSTART]\r\nJTPFLG=1\r\n");
  test::ChildProcess holder;
  holder.Start([](test::ChildProcess::Channel& out) {
    auto ini = OpenLockedIni(u"JTPSTART", GetDataDir(), 30, 200);
    out.Send(ini->IsLocked() ? "locked" : "free");
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
  });
  // Waiting for the message makes sure the child has the lock before this process tries for it.
  ASSERT_EQ(holder.Receive(), "locked");
  // Three tries with a short wait, so the open gives up soon. It still returns an object, and
  // reading needs no lock.
  std::unique_ptr<TssIniFile> ini = OpenLockedIni(u"JTPSTART", GetDataDir(), 3, 10);
  EXPECT_EQ(ReadLockedIni(*ini, u"JTPSTART", u"JTPFLG"), u"1");
  CloseLockedIni(std::move(ini));  // the lock is still taken elsewhere: nothing written
  EXPECT_EQ(ReadFile(u"C:\\VOR\\COMMON\\JTPSTART"), "[JTPSTART]\r\nJTPFLG=1\r\n");
}

}  // namespace
}  // namespace wz
