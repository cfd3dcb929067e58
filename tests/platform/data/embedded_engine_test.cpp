#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "platform/data/connection.h"
#include "platform/data/embedded_engine.h"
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

// The engine's settings are made once per process, so each case starts its engine in a child of a
// new process of its own, where no earlier test has started one.
class EmbeddedEngineTest : public DatabaseTest {
protected:
  // Creates a database and reads from it; "ok" or the error.
  static std::string UseDatabase(ChildProcess::Channel& ch) {
    try {
      String path = CreateDb(u"E.QDB", {u"CREATE TABLE X (A INTEGER)"});
      TFDConnection c;
      Setup(c, path);
      c.ExecSQL(u"INSERT INTO X VALUES (1)");
      return "ok";
    } catch (const std::exception& e) {
      ch.Send(e.what());
      return "failed";
    }
  }
  // In a child with the environment as `prepare` leaves it: the database used, then the lock and
  // configuration folders the engine took, as "<lock> <config>".
  static test::ChildResult EngineFolders(const std::function<void()>& prepare) {
    return RunInChild([&](ChildProcess::Channel& ch) {
      prepare();
      if (UseDatabase(ch) != "ok") return 1;
      ch.Send(EmbeddedEngineLockFolder() + " " + EmbeddedEngineConfigFolder());
      return 0;
    });
  }
  static bool HasEngineFiles(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
  }
};

TEST_F(EmbeddedEngineTest, FoldersComeFromTheSuiteRootWhenTheHostSetsNone) {
  InFreshProcess([&] {
    const fs::path lock = fs::path(Root()) / "firebird" / "lock";
    const fs::path config = fs::path(Root()) / "firebird" / "config";
    auto r = EngineFolders([] {
      ::unsetenv("FIREBIRD_LOCK");
      ::unsetenv("FIREBIRD");
    });
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, lock.string() + " " + config.string());
    EXPECT_TRUE(HasEngineFiles(lock));
    for (const fs::path& folder : {lock, config}) {
      struct stat sb;
      ASSERT_EQ(::stat(folder.c_str(), &sb), 0);
      EXPECT_EQ(sb.st_mode & 0777, 0700u) << folder;
    }
    std::ifstream conf(config / "firebird.conf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(conf), {}), EmbeddedEngineSettings());
    // The engine's messages are reached from there, so its errors read as text.
    EXPECT_TRUE(fs::exists(config / "firebird.msg"));
  });
}

TEST_F(EmbeddedEngineTest, HostsOwnFoldersAreKept) {
  InFreshProcess([&] {
    const fs::path lock = fs::path(Root()) / "host-lock";
    const fs::path config = fs::path(Root()) / "host-config";
    fs::create_directories(lock);
    fs::create_directories(config);
    std::ofstream(config / "firebird.conf") << "ServerMode = SuperClassic\n";
    auto r = EngineFolders([&] {
      ::setenv("FIREBIRD_LOCK", lock.c_str(), 1);
      ::setenv("FIREBIRD", config.c_str(), 1);
    });
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, lock.string() + " " + config.string());
    EXPECT_TRUE(HasEngineFiles(lock));
    EXPECT_FALSE(fs::exists(fs::path(Root()) / "firebird"));
  });
}

// An ordinary user's process works in its own suite whoever used the engine on the machine
// before (the machine's shared lock folder may belong to root).
TEST_F(EmbeddedEngineTest, AnOrdinaryUserNeedsNoSharedLockFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  constexpr uid_t kNobody = 65534;
  InFreshProcess([&] {
    for (const auto& entry : fs::recursive_directory_iterator(Root()))
      ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(Root().c_str(), kNobody, kNobody), 0);
    auto r = RunInChild([&](ChildProcess::Channel& ch) {
      ::unsetenv("FIREBIRD_LOCK");
      ::unsetenv("FIREBIRD");
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 2;
      return UseDatabase(ch) == "ok" ? 0 : 1;
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
  });
}

}  // namespace
}  // namespace wz
