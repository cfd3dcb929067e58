#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/data/connection.h"
#include "platform/data/embedded_engine.h"
#include "support/child_process.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

using test::ChildProcess;
using test::DatabaseTest;
using test::RunInChild;

namespace fs = std::filesystem;

// The engine's settings are made once per process, so each case starts its engine in a child.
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
  static bool HasEngineFiles(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
  }
};

TEST_F(EmbeddedEngineTest, LockFolderComesFromTheSuiteRootWhenTheHostSetsNone) {
  const fs::path expected = fs::path(Root()) / "firebird" / "lock";
  auto r = RunInChild([&](ChildProcess::Channel& ch) {
    ::unsetenv("FIREBIRD_LOCK");
    if (UseDatabase(ch) != "ok") return 1;
    ch.Send(EmbeddedEngineLockFolder());
    return 0;
  });
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, expected.string());
  EXPECT_TRUE(HasEngineFiles(expected));
  struct stat sb;
  ASSERT_EQ(::stat(expected.c_str(), &sb), 0);
  EXPECT_EQ(sb.st_mode & 0777, 0700u);
}

TEST_F(EmbeddedEngineTest, HostsOwnLockFolderIsKept) {
  const fs::path own = fs::path(Root()) / "host-lock";
  fs::create_directories(own);
  auto r = RunInChild([&](ChildProcess::Channel& ch) {
    ::setenv("FIREBIRD_LOCK", own.c_str(), 1);
    if (UseDatabase(ch) != "ok") return 1;
    ch.Send(EmbeddedEngineLockFolder());
    return 0;
  });
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output, own.string());
  EXPECT_TRUE(HasEngineFiles(own));
  EXPECT_FALSE(fs::exists(fs::path(Root()) / "firebird" / "lock"));
}

// An ordinary user's process works in its own suite whoever used the engine on the machine
// before (the machine's shared lock folder may belong to root).
TEST_F(EmbeddedEngineTest, AnOrdinaryUserNeedsNoSharedLockFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  constexpr uid_t kNobody = 65534;
  for (const auto& entry : fs::recursive_directory_iterator(Root()))
    ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(Root().c_str(), kNobody, kNobody), 0);
  auto r = RunInChild([&](ChildProcess::Channel& ch) {
    ::unsetenv("FIREBIRD_LOCK");
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return 2;
    return UseDatabase(ch) == "ok" ? 0 : 1;
  });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace wz
