// Several processes on one database file. The engine is set up once per process, so the test
// process itself never attaches: every database step runs in a child.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/embedded_engine.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "support/child_process.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

using test::ChildProcess;
using test::DatabaseTest;
using test::RunInChild;

namespace fs = std::filesystem;

constexpr int kRowsEach = 200;

class SharedDatabaseTest : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    auto r = RunInChild([](ChildProcess::Channel&) {
      CreateDb(u"S.QDB", {u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, WHO INTEGER, N INTEGER)"});
      return 0;
    });
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  static int64_t Count(const String& where) {
    TFDConnection c;
    Setup(c, DbPath(u"S.QDB"));
    TFDQuery q;
    q.SetConnection(&c);
    q.SetSQLText(u"SELECT COUNT(*) FROM T WHERE " + where);
    q.Open();
    return q.Fields()[0]->AsLargeInt();
  }
  // A writer as the library is one: a fresh attachment for each statement.
  static void Write(int who) {
    for (int i = 0; i < kRowsEach; ++i) {
      TFDConnection c;
      Setup(c, DbPath(u"S.QDB"));
      c.ExecSQL(u"INSERT INTO T VALUES (:ID, :WHO, 0)", {Variant(who * 100000 + i), Variant(who)});
      c.ExecSQL(u"UPDATE T SET N = N + 1 WHERE ID = :ID", {Variant(who * 100000 + i)});
    }
  }
  // A folder of engine settings in the engine's default mode, with the same messages.
  fs::path DefaultModeConfig() {
    fs::path folder = fs::path(Root()) / "default-mode";
    fs::create_directories(folder);
    std::ofstream(folder / "firebird.conf") << "ServerMode = Super\n";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(Root()) / "firebird" / "config"))
      if (entry.is_symlink()) fs::create_symlink(fs::read_symlink(entry.path()), folder / entry.path().filename(), ec);
    return folder;
  }
};

TEST_F(SharedDatabaseTest, ProcessesWriteOneFileAtOnceWhileAnotherHoldsIt) {
  ChildProcess holder;
  holder.Start([](ChildProcess::Channel& ch) {
    TFDConnection c;
    Setup(c, DbPath(u"S.QDB"));
    c.StartTransaction();
    c.ExecSQL(u"INSERT INTO T VALUES (1, 0, 0)");
    ch.Send("holding");
    ::sleep(60);  // killed by the test
    return 0;
  });
  ASSERT_EQ(holder.Receive(), "holding");
  ChildProcess a, b;
  a.Start([](ChildProcess::Channel&) { return (Write(1), 0); });
  b.Start([](ChildProcess::Channel&) { return (Write(2), 0); });
  EXPECT_EQ(a.Wait(std::chrono::seconds(120)), 0);
  EXPECT_EQ(b.Wait(std::chrono::seconds(120)), 0);
  holder.Kill();
  auto r = RunInChild([](ChildProcess::Channel& ch) {
    ch.Send(std::to_string(Count(u"WHO = 1 AND N = 1")) + " " + std::to_string(Count(u"WHO = 2 AND N = 1")) + " " +
            std::to_string(Count(u"WHO = 0")));
    return 0;
  });
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The holder's row was never committed and its process died: the engine rolled it back.
  EXPECT_EQ(r.output, std::to_string(kRowsEach) + " " + std::to_string(kRowsEach) + " 0");
}

// A process whose engine runs in the default mode and ours exclude each other with the engine's
// error, whichever came first; the file stays sound.
TEST_F(SharedDatabaseTest, AProcessInTheDefaultModeGetsTheEnginesError) {
  const std::string incompatible = "incompatible with current";
  ChildProcess ours;
  ours.Start([](ChildProcess::Channel& ch) {
    TFDConnection c;
    Setup(c, DbPath(u"S.QDB"));
    c.ExecSQL(u"INSERT INTO T VALUES (1, 1, 0)");
    ch.Send("holding");
    ::sleep(60);
    return 0;
  });
  ASSERT_EQ(ours.Receive(), "holding");
  const fs::path defaultMode = DefaultModeConfig();
  auto attachInDefaultMode = [&](ChildProcess::Channel& ch) {
    ::setenv("FIREBIRD", defaultMode.c_str(), 1);
    try {
      TFDConnection c;
      Setup(c, DbPath(u"S.QDB"));
      c.ExecSQL(u"INSERT INTO T VALUES (2, 2, 0)");
      ch.Send("attached");
      return 0;
    } catch (const EDatabaseError& e) {
      ch.Send(e.what());
      return 1;
    }
  };
  auto r = RunInChild(attachInDefaultMode);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find(incompatible), std::string::npos) << r.output;
  ours.Kill();

  ChildProcess theirs;
  theirs.Start([&](ChildProcess::Channel& ch) {
    ::setenv("FIREBIRD", defaultMode.c_str(), 1);
    TFDConnection c;
    Setup(c, DbPath(u"S.QDB"));
    c.Open();
    ch.Send("holding");
    ::sleep(60);
    return 0;
  });
  ASSERT_EQ(theirs.Receive(), "holding");
  r = RunInChild([](ChildProcess::Channel& ch) {
    try {
      Count(u"1 = 1");
      return 0;
    } catch (const EDatabaseError& e) {
      ch.Send(e.what());
      return 1;
    }
  });
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find(incompatible), std::string::npos) << r.output;
  theirs.Kill();

  r = RunInChild([](ChildProcess::Channel& ch) {
    ch.Send(std::to_string(Count(u"1 = 1")));
    return 0;
  });
  EXPECT_EQ(r.output, "1");
}

}  // namespace
}  // namespace wz
