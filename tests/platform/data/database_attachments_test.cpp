// Attachments kept between the uses of a turn, and the turn handed to another process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/data/connection.h"
#include "platform/data/database_attachments.h"
#include "platform/data/database_error.h"
#include "platform/data/database_path.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/rtl/number_text.h"
#include "support/child_process.h"
#include "support/fresh_process.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

using test::ChildProcess;
using test::ChildResult;
using test::DatabaseTest;
using test::InFreshProcess;
using test::RunInChild;

namespace fs = std::filesystem;

class DatabaseAttachmentsTest : public DatabaseTest {
protected:
  // One use of a file, as a call of the library makes it: a connection of its own.
  static String Value(const String& database, const String& sql) {
    TFDConnection c;
    Setup(c, database);
    TFDQuery q;
    q.SetConnection(&c);
    q.SetSQLText(sql);
    q.Open();
    return q.Fields()[0]->IsNull() ? u"<null>" : q.Fields()[0]->AsString();
  }
  static int64_t Number(const String& database, const String& sql) { return std::stoll(ToUtf8(Value(database, sql))); }
  static int64_t Attachment(const String& database) {
    return Number(database, u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
  }
  static void Exec(const String& database, const String& sql) {
    TFDConnection c;
    Setup(c, database);
    c.ExecSQL(sql);
  }
};

// A hundred uses of one turn run on one engine attachment: the file is opened once.
TEST_F(DatabaseAttachmentsTest, AHundredUsesOfOneTurnOpenTheFileOnce) {
  const String db = CreateDb(u"A.QDB", {u"CREATE TABLE T (ID INTEGER)"});
  const std::string host = HostDatabasePath(db);
  const int attachesBefore = DatabaseAttachments::AttachCount(host);
  const int64_t first = Attachment(db);
  for (int i = 0; i < 100; ++i) {
    Exec(db, u"INSERT INTO T VALUES (" + IntToStr(i) + u")");
    ASSERT_EQ(Attachment(db), first) << "use " << i;
  }
  EXPECT_LE(DatabaseAttachments::AttachCount(host) - attachesBefore, 1);
  EXPECT_EQ(Number(db, u"SELECT COUNT(*) FROM T"), 100);
  EXPECT_EQ(DatabaseAttachments::KeptCount(), 1);
}

// What a use leaves in its attachment never reaches the next one.
TEST_F(DatabaseAttachmentsTest, AKeptAttachmentCarriesNothingIntoTheNextUse) {
  const String db = CreateDb(u"A.QDB", {u"CREATE TABLE T (ID INTEGER)",
                                        u"CREATE GLOBAL TEMPORARY TABLE G (ID INTEGER) ON COMMIT PRESERVE ROWS"});
  struct Case {
    const char* name;
    std::function<void(TFDConnection&)> first;
    const char16_t* then;  // read by the next use
    const char16_t* expected;
  } cases[] = {
      {"an open transaction",
       [](TFDConnection& c) {
         c.StartTransaction();
         c.ExecSQL(u"INSERT INTO T VALUES (1)");
       },
       u"SELECT COUNT(*) FROM T", u"0"},
      {"a context variable",
       [](TFDConnection& c) { c.ExecSQL(u"SELECT RDB$SET_CONTEXT('USER_SESSION', 'X', '1') FROM RDB$DATABASE"); },
       u"SELECT RDB$GET_CONTEXT('USER_SESSION', 'X') FROM RDB$DATABASE", u"<null>"},
      {"preserved temporary rows", [](TFDConnection& c) { c.ExecSQL(u"INSERT INTO G VALUES (1)"); },
       u"SELECT COUNT(*) FROM G", u"0"},
  };
  for (const Case& c : cases) {
    {
      TFDConnection con;
      Setup(con, db);
      c.first(con);
    }
    EXPECT_EQ(ToUtf8(Value(db, c.then)), ToUtf8(c.expected)) << c.name;
  }
}

// A file replaced, overwritten or removed by another program between two uses: the next use
// reads the new file or raises the engine's error, never a page of the old one.
TEST_F(DatabaseAttachmentsTest, AFileChangedBetweenTwoUsesIsAttachedAnew) {
  const String other = CreateDb(u"B.QDB", {u"CREATE TABLE T (ID INTEGER)", u"INSERT INTO T VALUES (1)",
                                           u"INSERT INTO T VALUES (2)"});
  DatabaseAttachments::LetGo(other);
  const std::string otherBytes = ReadFile(other);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    const char* expected;  // the count the next use reads, or "error"
  } cases[] = {
      {"replaced by a rename",
       [&](const std::string& path) {
         std::ofstream(path + ".new", std::ios::binary) << otherBytes;
         fs::rename(path + ".new", path);
       },
       "2"},
      {"overwritten in place",
       [&](const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc) << otherBytes; }, "2"},
      {"removed", [](const std::string& path) { fs::remove(path); }, "error"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const String db = CreateDb(u"A" + IntToStr(++n) + u".QDB", {u"CREATE TABLE T (ID INTEGER)"});
    ASSERT_EQ(Number(db, u"SELECT COUNT(*) FROM T"), 0) << c.name;
    ASSERT_GT(DatabaseAttachments::KeptCount(), 0);
    c.change(HostDatabasePath(db));
    std::string got;
    try {
      got = std::to_string(Number(db, u"SELECT COUNT(*) FROM T"));
    } catch (const EDatabaseError&) {
      got = "error";
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// A kept attachment shut down from outside is replaced once for a read; a write raises and is
// not run again behind the caller's back.
TEST_F(DatabaseAttachmentsTest, ABrokenKeptAttachmentIsReplacedForAReadOnly) {
  const String db = CreateDb(u"A.QDB", {u"CREATE TABLE T (ID INTEGER)"});
  // Leaves a kept attachment, next in line, that the engine has shut down.
  auto breakNextKept = [&] {
    TFDConnection victim, killer;
    Setup(victim, db);
    Setup(killer, db);
    TFDQuery q;
    q.SetConnection(&victim);
    q.SetSQLText(u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    q.Open();
    const int64_t id = q.Fields()[0]->AsLargeInt();
    q.Close();
    killer.ExecSQL(u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + IntToStr(id));
    // The engine shuts the victim down on its own time and writes the file then; the victim is
    // given back after that, so that the file still looks as it did when the next use takes it.
    TFDQuery gone;
    gone.SetConnection(&killer);
    gone.SetSQLText(u"SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + IntToStr(id));
    for (int i = 0; i < 500; ++i) {
      gone.Open();
      const bool there = gone.Fields()[0]->AsInteger() != 0;
      gone.Close();
      if (!there) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    killer.Close();
    return id;  // the victim is given back last, so it is taken up first
  };
  // An attachment in use holds the idle watcher off, however slow the build.
  const String other = CreateDb(u"B.QDB", {u"CREATE TABLE U (ID INTEGER)"});
  TFDConnection inUse;
  Setup(inUse, other);
  inUse.ExecSQL(u"INSERT INTO U VALUES (1)");
  const int64_t broken = breakNextKept();
  const int64_t replaced = Attachment(db);
  EXPECT_NE(replaced, broken);

  breakNextKept();
  EXPECT_THROW(Exec(db, u"INSERT INTO T VALUES (1)"), EDatabaseError);
  EXPECT_EQ(Number(db, u"SELECT COUNT(*) FROM T"), 0);
  Exec(db, u"INSERT INTO T VALUES (2)");
  EXPECT_EQ(Number(db, u"SELECT COUNT(*) FROM T"), 1);
}

// LetGo refuses while a transaction is open and lets go of nothing then; after it, an open
// connection attaches again at its next statement and keeps working.
TEST_F(DatabaseAttachmentsTest, LetGoClosesEveryFileButNotUnderAnOpenTransaction) {
  const String db = CreateDb(u"A.QDB", {u"CREATE TABLE T (ID INTEGER)"});
  TFDConnection open;
  Setup(open, db);
  TFDQuery q;
  q.SetConnection(&open);
  q.SetSQLText(u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
  q.Open();
  const int64_t before = q.Fields()[0]->AsLargeInt();
  q.Close();
  open.StartTransaction();
  EXPECT_THROW(DatabaseAttachments::LetGo(), EDatabaseError);
  EXPECT_FALSE(DatabaseAttachments::TryLetGo());
  open.ExecSQL(u"INSERT INTO T VALUES (1)");
  open.Commit();
  DatabaseAttachments::LetGo();
  EXPECT_EQ(DatabaseAttachments::KeptCount(), 0);
  q.Open();
  EXPECT_GT(q.Fields()[0]->AsLargeInt(), before);
  q.Close();
  EXPECT_EQ(Number(db, u"SELECT COUNT(*) FROM T"), 1);
}

// A forked child never uses its parent's attachments, not even to detach them when it exits.
TEST_F(DatabaseAttachmentsTest, AForkedChildLeavesTheParentsAttachmentsAlone) {
  const String db = CreateDb(u"A.QDB", {u"CREATE TABLE T (ID INTEGER)"});
  const int64_t kept = Attachment(db);
  ASSERT_EQ(DatabaseAttachments::KeptCount(), 1);
  const pid_t child = ::fork();
  if (child == 0) std::exit(DatabaseAttachments::KeptCount() == 0 ? 0 : 1);  // runs the exit handlers
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Attachment(db), kept);
  Exec(db, u"INSERT INTO T VALUES (1)");
  EXPECT_EQ(Number(db, u"SELECT COUNT(*) FROM T"), 1);
}

// Two processes on one file: the engine is set up once per process, so each case runs in a new
// process of its own that never attaches itself, and every database step runs in a child.
class HandoverTest : public DatabaseAttachmentsTest {
protected:
  void SetUp() override {
    DatabaseAttachmentsTest::SetUp();
    auto r = RunInChild([](ChildProcess::Channel&) {
      CreateDb(u"S.QDB", {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, WHO INTEGER)", u"CREATE SEQUENCE G"});
      return 0;
    });
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  static void Insert(int who) { Exec(DbPath(u"S.QDB"), u"INSERT INTO T VALUES (NEXT VALUE FOR G, " + IntToStr(who) + u")"); }
  // One use by another process, waiting for its turn.
  static ChildResult InsertInChild(int who) {
    return RunInChild(
        [who](ChildProcess::Channel&) {
          Insert(who);
          return 0;
        },
        std::chrono::seconds(30));
  }
  static std::string Counted(const String& sql) {
    auto r = RunInChild([&](ChildProcess::Channel& ch) {
      ch.Send(ToUtf8(Value(DbPath(u"S.QDB"), sql)));
      return 0;
    });
    return r.exitCode == 0 ? r.output : "failed: " + r.output;
  }
};

// A holder that sits idle with its attachment kept lets another process in: at once, when it
// notices the waiter, or after its idle time at the latest.
TEST_F(HandoverTest, AnIdleHolderLetsAWaiterIn) {
  InFreshProcess([&] {
    ChildProcess holder;
    holder.Start([](ChildProcess::Channel& ch) {
      Insert(1);
      ch.Send(std::to_string(DatabaseAttachments::KeptCount()));
      ::sleep(60);  // killed by the test
      return 0;
    });
    ASSERT_EQ(holder.Receive(), "1");
    auto waiter = InsertInChild(2);
    EXPECT_EQ(waiter.exitCode, 0) << waiter.output;
    holder.Kill();
    EXPECT_EQ(Counted(u"SELECT COUNT(*) FROM T"), "2");
  });
}

// A holder calling in a loop hands over at the end of a call: the waiter's call is done while the
// holder goes on calling, and every row of both is kept.
TEST_F(HandoverTest, AHolderCallingInALoopHandsOverBetweenCalls) {
  InFreshProcess([&] {
    const std::string stop = Root() + "/stop";
    ChildProcess holder;
    holder.Start([&](ChildProcess::Channel& ch) {
      int calls = 0;
      for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
           !fs::exists(stop) && std::chrono::steady_clock::now() < end;) {
        Insert(1);
        if (++calls == 1) ch.Send("calling");
      }
      ch.Send(std::to_string(calls));
      return 0;
    });
    ASSERT_EQ(holder.Receive(), "calling");
    auto waiter = InsertInChild(2);
    std::ofstream(stop) << "";
    EXPECT_EQ(waiter.exitCode, 0) << waiter.output;
    const auto calls = holder.Receive();
    ASSERT_TRUE(calls.has_value());
    EXPECT_EQ(holder.Wait(), 0);
    // The holder called on after the waiter's call: it did not wait for the loop's end.
    EXPECT_NE(Counted(u"SELECT COUNT(*) FROM T WHERE WHO = 1 AND ID > (SELECT ID FROM T WHERE WHO = 2)"), "0");
    EXPECT_EQ(Counted(u"SELECT COUNT(*) FROM T WHERE WHO = 1"), *calls);
  });
}

// A holder killed inside a transaction, with attachments kept from earlier calls: every row it
// committed stays, nothing of the open transaction.
TEST_F(HandoverTest, AHolderKilledMidCallKeepsItsCommittedRowsOnly) {
  InFreshProcess([&] {
    ChildProcess holder;
    holder.Start([](ChildProcess::Channel& ch) {
      for (int i = 0; i < 10; ++i) Insert(1);
      TFDConnection c;
      Setup(c, DbPath(u"S.QDB"));
      c.StartTransaction();
      c.ExecSQL(u"INSERT INTO T VALUES (NEXT VALUE FOR G, 3)");
      ch.Send("holding");
      ::sleep(60);  // killed by the test
      return 0;
    });
    ASSERT_EQ(holder.Receive(), "holding");
    holder.Kill();
    EXPECT_EQ(Counted(u"SELECT COUNT(*) FROM T WHERE WHO = 1"), "10");
    EXPECT_EQ(Counted(u"SELECT COUNT(*) FROM T WHERE WHO = 3"), "0");
  });
}

}  // namespace
}  // namespace wz
