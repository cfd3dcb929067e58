/*
 * Checks TssIniFile as an INI editor that keeps comments and as a file shared between processes.
 * Changes stay in memory until UpdateFile, Unlock or the destructor writes them, and a successful
 * Lock reads the file again, so the safe order is lock, read, change, unlock. The lock is taken on
 * a side file next to the INI, through TssFileLock. Child processes play the other user, since
 * they must really compete for it, and the tests measure the waiting time.
 */
#include "foundation/io/locked_ini_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "platform/rtl/stream.h"
#include "platform/win/path_mapper.h"
#include "support/child_process.h"
#include "support/elapsed.h"
#include "support/suite_root.h"

namespace wz {
namespace {

using test::ChildProcess;
using test::Clock;
using test::MsSince;

const String kIni = u"C:\\VOR\\KDN_SYS.INI";
// The lock file takes the INI's name with the extension replaced.
const String kLock = u"C:\\VOR\\KDN_SYS._@#";

class IniFileTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    MakeFolder(u"C:\\VOR");
  }
  // Runs one change on a fresh object and returns the bytes on disk. UpdateFile is called openly
  // so that a write error reaches the test.
  std::string Rewritten(const std::string& before, const std::function<void(TssIniFile&)>& change) {
    WriteFile(kIni, before);
    {
      TssIniFile ini(kIni);
      change(ini);
      ini.UpdateFile();
    }
    return ReadFile(kIni);
  }
};

// The blanks around the equals sign are there to be lost: a rewrite brings x = 1 out as x=1.
const std::string kExample = ";top\r\n\r\n[A]\r\nx = 1\r\n\r\n[B]\r\n";

TEST_F(IniFileTest, RewriteKeepsCommentsAndBlankLines) {
  EXPECT_EQ(Rewritten(kExample, [](TssIniFile& ini) { ini.WriteString(u"B", u"k", u"v"); }),
            ";top\r\n\r\n[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n");
  // The new key goes directly after the last entry of its section, ahead of the blank line that
  // sets off [B].
  EXPECT_EQ(Rewritten(kExample, [](TssIniFile& ini) { ini.WriteString(u"A", u"y", u"2"); }),
            ";top\r\n\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n");
  // Blanks around the name and the value are trimmed, and a section not yet present is added at
  // the end.
  EXPECT_EQ(Rewritten(kExample, [](TssIniFile& ini) { ini.WriteString(u"C", u" z ", u" 3 "); }),
            ";top\r\n\r\n[A]\r\nx=1\r\n\r\n[B]\r\n[C]\r\nz=3\r\n");
  // Indented comments lose the indent; a line "=v" has no name and comes back empty.
  EXPECT_EQ(Rewritten("[S]\n   ; note\n=v\nplain text\n", [](TssIniFile& ini) { ini.WriteString(u"S", u"a", u"1"); }),
            "[S]\r\n; note\r\n\r\nplain text\r\na=1\r\n");
  // CR, LF and CR LF all end a line; a header "[]" starts a nameless section and is dropped.
  EXPECT_EQ(Rewritten("[A]\rx=1\n[]\r\ny=2", [](TssIniFile& ini) { ini.WriteString(u"A", u"x", u"9"); }),
            "[A]\r\nx=9\r\ny=2\r\n");
}

TEST_F(IniFileTest, ReadsByNameWithoutCaseAndUnquotes) {
  WriteFile(kIni, kExample + "[Q]\r\nd=\"  two  \"\r\ns='  one '\r\nq=\"\r\nE=\r\n" + ToAnsi(u"給与=ｶﾅ") + "\r\n");
  TssIniFile ini(kIni);
  struct Case {
    String section, ident, expected;
  } cases[] = {
      {u" a ", u"X", u"1"},    {u"A", u"missing", u"d"}, {u"Z", u"x", u"d"},     {u"Q", u"d", u"  two  "},
      {u"q", u"S", u"  one "}, {u"Q", u"q", u"\""},      {u"Q", u"給与", u"ｶﾅ"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.ident, u"d"), c.expected) << ToUtf8(c.section + u"/" + c.ident);
  EXPECT_EQ(ini.ReadInteger(u"A", u"x", 5), 1);
  // The value is text and not a number, so the default comes back without an error.
  EXPECT_EQ(ini.ReadInteger(u"Q", u"d", 5), 5);
  EXPECT_TRUE(ini.EntryExists(u"Q", u"e"));
  // E is present but has nothing after the equals sign: it exists as an entry, not as a value.
  EXPECT_FALSE(ini.ValueExists(u"Q", u"E"));
  EXPECT_TRUE(ini.SectionExists(u" b"));
  TStringList values;
  ini.ReadSectionValues(u"Q", values);
  EXPECT_EQ(values.Count(), 4);  // E has no value
  // The values keep their quotes here, unlike the results of ReadString.
  EXPECT_EQ(values[0], u"d=\"  two  \"");
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections.CommaText(), u"A,B,Q");
}

TEST_F(IniFileTest, WritesCp932AndReadsBackFromANewObject) {
  {
    TssIniFile ini(kIni);
    ini.WriteString(u"会社", u"名前", u"株式会社①");
    ini.WriteBool(u"会社", u"Flag", true);
  }  // the destructor writes
  EXPECT_EQ(ReadFile(kIni), ToAnsi(u"[会社]\r\n名前=株式会社①\r\nFlag=1\r\n"));
  TssIniFile again(kIni);
  EXPECT_EQ(again.ReadString(u"会社", u"名前", u""), u"株式会社①");
  EXPECT_TRUE(again.ReadBool(u"会社", u"flag", false));
}

TEST_F(IniFileTest, EraseSectionKeepsItsCommentsInTheSectionBefore) {
  // The comment survives and moves to [P], while the entry and the blank line go with the section.
  EXPECT_EQ(
      Rewritten("[P]\r\np=1\r\n[A]\r\nx=1\r\n;keep\r\n\r\n[B]\r\n", [](TssIniFile& ini) { ini.EraseSection(u"a"); }),
      "[P]\r\np=1\r\n;keep\r\n[B]\r\n");
  // With no section before it, the comment ends up at the top of the file.
  EXPECT_EQ(Rewritten("[A]\r\n;c\r\nx=1\r\n[B]\r\n", [](TssIniFile& ini) { ini.EraseSection(u"A"); }), ";c\r\n[B]\r\n");
  EXPECT_EQ(Rewritten("[A]\r\nx=1\r\n[B]\r\n",
                      [](TssIniFile& ini) {
                        ini.EraseSection(u"A");
                        // Deleting a key that is not there is no error.
                        ini.DeleteKey(u"B", u"none");
                      }),
            "[B]\r\n");
  EXPECT_EQ(Rewritten("[A]\r\nx=1\r\ny=2\r\n", [](TssIniFile& ini) { ini.DeleteKey(u"A", u"X"); }), "[A]\r\ny=2\r\n");
}

TEST_F(IniFileTest, NothingIsWrittenWithoutAChange) {
  WriteFile(kIni, "[A]\nx = 1\n");
  {
    TssIniFile ini(kIni);
    EXPECT_EQ(ini.ReadString(u"A", u"x", u""), u"1");
  }
  // The bare LF ends and the blanks around the equals sign show that the file was not rewritten; a
  // rewrite would have normalised both.
  EXPECT_EQ(ReadFile(kIni), "[A]\nx = 1\n");
  TssIniFile missing(u"C:\\VOR\\NONE.INI");
  EXPECT_EQ(missing.ReadString(u"A", u"x", u"d"), u"d");
}

TEST_F(IniFileTest, AFailedWriteKeepsTheChange) {
  TssIniFile ini(u"C:\\NEW\\X.INI");  // its folder does not exist yet
  ini.WriteString(u"A", u"x", u"1");
  EXPECT_THROW(ini.UpdateFile(), EFCreateError);
  // The change stays marked as pending, so the same object can write it once the folder exists.
  EXPECT_TRUE(ini.IsEditing());
  MakeFolder(u"C:\\NEW");
  ini.UpdateFile();
  EXPECT_FALSE(ini.IsEditing());
  EXPECT_EQ(ReadFile(u"C:\\NEW\\X.INI"), "[A]\r\nx=1\r\n");
}

TEST_F(IniFileTest, OldStyleNameWithoutFolderLivesInTheWindowsFolder) {
  TssIniFile ini(u"WIN.INI", true);
  EXPECT_EQ(ini.FileName(), u"C:\\Windows\\WIN.INI");
  // A name that carries a folder is left as it is, even with the old-style flag set.
  TssIniFile plain(u"C:\\VOR\\A.INI", true);
  EXPECT_EQ(plain.FileName(), u"C:\\VOR\\A.INI");
}

TEST_F(IniFileTest, SecondProcessWaitsForTheLockAndSeesTheFirstOnesChanges) {
  TssIniFile ini(kIni);
  EXPECT_EQ(ini.RetryCount(), 30);
  EXPECT_EQ(ini.WaitingTime(), 200);
  ASSERT_TRUE(ini.Lock());
  EXPECT_TRUE(FileExists(kLock));

  ChildProcess child;
  child.Start([](ChildProcess::Channel& ch) {
    TssIniFile other(kIni);
    ch.Send(other.IsLocked() ? "busy" : "free");
    auto t = Clock::now();
    if (!other.Lock()) return 1;
    ch.Send(std::to_string(MsSince(t)) + " " + ToUtf8(other.ReadString(u"A", u"x", u"")));
    other.WriteString(u"A", u"x", u"child");
    other.Unlock();
    return 0;
  });
  // Waiting for this answer makes sure the child has started and has found the lock taken before
  // the pause begins.
  EXPECT_EQ(child.Receive().value_or(""), "busy");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The change is made under the lock and Unlock writes it out, so the child finds it as soon as
  // its own Lock succeeds.
  ini.WriteString(u"A", u"x", u"parent");
  ini.Unlock();
  auto reply = child.Receive().value_or("");
  EXPECT_EQ(child.Wait(), 0);
  ASSERT_NE(reply.find(' '), std::string::npos) << reply;
  // The child waits for most of the 500 ms. The bound of 300 leaves room for a late start of its
  // clock.
  EXPECT_GE(std::stol(reply), 300);
  EXPECT_EQ(reply.substr(reply.find(' ') + 1), "parent");
  EXPECT_FALSE(FileExists(kLock));  // removed by the last holder

  // Without the fresh read this object would still hold its own value, parent.
  ASSERT_TRUE(ini.Lock());  // a successful lock reads the file again
  EXPECT_EQ(ini.ReadString(u"A", u"x", u""), u"child");
}

TEST_F(IniFileTest, SecondProcessGivesUpAfterItsTries) {
  ChildProcess child;
  child.Start([](ChildProcess::Channel& ch) {
    TssIniFile holder(kIni);
    // The child holds the lock until it is killed, because it never comes back from its pause.
    ch.Send(holder.Lock() ? "held" : "failed");
    ::pause();
    return 0;
  });
  ASSERT_EQ(child.Receive().value_or(""), "held");
  TssIniFile ini(kIni);
  ini.SetRetryCount(5);
  ini.SetWaitingTime(60);
  auto t = Clock::now();
  EXPECT_FALSE(ini.Lock());
  // Five tries at 60 ms make 300 ms; 10 are allowed for timer error.
  EXPECT_GE(MsSince(t), 5 * 60 - 10);
  EXPECT_TRUE(ini.IsLocked());

  // The holder dies: its lock goes with it, though the lock file stays on disk.
  child.Kill();
  EXPECT_TRUE(FileExists(kLock));
  t = Clock::now();
  EXPECT_TRUE(ini.Lock());
  // Less than one waiting period means the first try succeeded. What counts is the lock held by a
  // living process, not the presence of the file.
  EXPECT_LT(MsSince(t), 60);
}

TEST_F(IniFileTest, IsLockedOnAFreeFileLeavesAnEmptyLockFile) {
  TssIniFile ini(kIni);
  EXPECT_FALSE(ini.IsLocked());
  // Asking needs the file to exist in order to test it, and the question alone does not remove it
  // again.
  EXPECT_TRUE(FileExists(kLock));
  EXPECT_EQ(ReadFile(kLock), "");
  EXPECT_TRUE(ini.Lock());
  EXPECT_TRUE(ini.Lock());  // held already
  EXPECT_TRUE(ini.IsLocked());
  // One Unlock is enough after two Lock calls, so the lock does not count its holders.
  ini.Unlock();
  EXPECT_FALSE(FileExists(kLock));

  TssFileLock lock(u"C:\\VOR\\NOEXT");
  // With no extension to replace, the lock ending is added to the name.
  EXPECT_EQ(TssFileLock::LockFileName(u"C:\\VOR\\NOEXT"), u"C:\\VOR\\NOEXT._@#");
  EXPECT_THROW(lock.Lock(u"C:\\VOR\\X.INI", u"abc", u""), EConvertError);
  // The numbers come as text: first the waiting time, then the number of tries, which is why
  // RetryCount gives 2 below. Text that is no number raises.
  EXPECT_TRUE(lock.Lock(u"C:\\VOR\\X.INI", u"10", u"2"));
  EXPECT_EQ(lock.RetryCount(), 2);
  EXPECT_TRUE(FileExists(u"C:\\VOR\\X._@#"));
  lock.UnLock(u"C:\\VOR\\X.INI");
  EXPECT_FALSE(FileExists(u"C:\\VOR\\X._@#"));
}

TEST_F(IniFileTest, AWriterThatKeepsTheFileMakesOpeningFail) {
  WriteFile(kIni, "[A]\r\n");
  ChildProcess child;
  child.Start([](ChildProcess::Channel& ch) {
    // Holds the file as a writer does while it replaces it.
    int fd = ::open(PathMapper::ToHost(kIni).c_str(), O_RDWR);
    // The zeroed fields matter: start 0 with length 0 covers the whole file however long it grows,
    // and an open-file-description lock requires a process ID of 0.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Such a lock belongs to the open file and not to the process. The answer is sent after the
    // attempt, so the parent starts measuring with the lock in place.
    ch.Send(fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) == 0 ? "writing" : "failed");
    ::pause();
    return 0;
  });
  ASSERT_EQ(child.Receive().value_or(""), "writing");
  auto t = Clock::now();
  try {
    TssIniFile ini(kIni);
    ADD_FAILURE() << "no error";
  } catch (const EssIniError& e) {
    EXPECT_EQ(e.Message(), u"他のプロセスで利用されています");
    EXPECT_EQ(e.ErrorCode(), 9000);
  }
  // The constructor keeps trying with the defaults, 30 times 200 ms, so the error comes after
  // about 6 seconds.
  EXPECT_GE(MsSince(t), 30 * 200 - 50);
}

}  // namespace
}  // namespace wz
