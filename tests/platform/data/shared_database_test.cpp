// Several processes on one database file. The engine is set up once per process, so each case runs
// in a new process of its own that never attaches: every database step runs in a child of it.
#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/database_path.h"
#include "platform/data/embedded_engine.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "support/child_process.h"
#include "support/fresh_process.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

using test::ChildProcess;
using test::DatabaseTest;
using test::InFreshProcess;
using test::RunInChild;

namespace fs = std::filesystem;

constexpr int kRowsEach = 200;

// Attaches as a program of another maker would: the engine's interface alone, kept attached.
bool BareAttach(const std::string& path, std::string& error) {
  Firebird::IMaster* master = Firebird::fb_get_master_interface();
  Firebird::CheckStatusWrapper st(master->getStatus());
  Firebird::IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
  Firebird::IAttachment* att =
      master->getDispatcher()->attachDatabase(&st, path.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
  dpb->dispose();
  if (att != nullptr) return true;
  char text[1024];
  master->getUtilInterface()->formatStatus(text, sizeof text, &st);
  error = text;
  return false;
}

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
    for (const auto& entry : fs::directory_iterator(EmbeddedEngineConfigFolder()))
      if (entry.is_symlink()) fs::create_symlink(fs::read_symlink(entry.path()), folder / entry.path().filename(), ec);
    return folder;
  }
};

// Writers wait for a process that holds the file inside a transaction, and go on once it dies.
TEST_F(SharedDatabaseTest, ProcessesWriteOneFileAfterAnotherThatHeldItDies) {
  InFreshProcess([&] {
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
    auto writer = [](int who) {
      return [who](ChildProcess::Channel& ch) {
        ch.Send("writing");
        Write(who);
        return 0;
      };
    };
    ChildProcess a, b;
    a.Start(writer(1));
    b.Start(writer(2));
    ASSERT_EQ(a.Receive(), "writing");
    ASSERT_EQ(b.Receive(), "writing");
    holder.Kill();
    EXPECT_EQ(a.Wait(std::chrono::seconds(120)), 0);
    EXPECT_EQ(b.Wait(std::chrono::seconds(120)), 0);
    auto r = RunInChild([](ChildProcess::Channel& ch) {
      ch.Send(std::to_string(Count(u"WHO = 1 AND N = 1")) + " " + std::to_string(Count(u"WHO = 2 AND N = 1")) + " " +
              std::to_string(Count(u"WHO = 0")));
      return 0;
    });
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The holder's row was never committed and its process died: the engine rolled it back.
    EXPECT_EQ(r.output, std::to_string(kRowsEach) + " " + std::to_string(kRowsEach) + " 0");
  });
}

// Two processes whose attachments overlap lost an acknowledged insert now and then (45-49 of 50
// kept) while the file was attached by both at once.
TEST_F(SharedDatabaseTest, ProcessesInsertOneStatementPerAttachmentAndKeepEveryRow) {
  InFreshProcess([&] {
    constexpr int kRows = 50;
    auto insert = [](int who) {
      return [who](ChildProcess::Channel&) {
        for (int i = 0; i < kRows; ++i) {
          TFDConnection c;
          Setup(c, DbPath(u"S.QDB"));
          c.ExecSQL(u"INSERT INTO T VALUES (:ID, :WHO, 1)", {Variant(who * 100000 + i), Variant(who)});
        }
        return 0;
      };
    };
    ChildProcess a, b;
    a.Start(insert(1));
    b.Start(insert(2));
    EXPECT_EQ(a.Wait(std::chrono::seconds(120)), 0);
    EXPECT_EQ(b.Wait(std::chrono::seconds(120)), 0);
    auto r = RunInChild([](ChildProcess::Channel& ch) {
      ch.Send(std::to_string(Count(u"WHO = 1")) + " " + std::to_string(Count(u"WHO = 2")));
      return 0;
    });
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, std::to_string(kRows) + " " + std::to_string(kRows));
  });
}

// A program of another maker on the same file, through the engine's own interface and without
// our lock, with its engine in the default mode: it and ours exclude each other with the engine's
// error, whichever came first; the file stays sound.
TEST_F(SharedDatabaseTest, AProgramInTheDefaultModeAndOursGetTheEnginesError) {
  InFreshProcess([&] {
    const std::string incompatible = "incompatible with current";
    const fs::path defaultMode = DefaultModeConfig();
    const std::string lockFolder = EmbeddedEngineLockFolder();
    auto foreign = [&](bool hold) {
      return [&, hold](ChildProcess::Channel& ch) {
        ::setenv("FIREBIRD", defaultMode.c_str(), 1);
        ::setenv("FIREBIRD_LOCK", lockFolder.c_str(), 1);
        std::string error;
        if (!BareAttach(HostDatabasePath(DbPath(u"S.QDB")), error)) {
          ch.Send(error);
          return 1;
        }
        ch.Send("holding");
        if (hold) ::sleep(60);
        return 0;
      };
    };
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
    auto r = RunInChild(foreign(false));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find(incompatible), std::string::npos) << r.output;
    ours.Kill();

    ChildProcess theirs;
    theirs.Start(foreign(true));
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
  });
}

}  // namespace
}  // namespace wz
