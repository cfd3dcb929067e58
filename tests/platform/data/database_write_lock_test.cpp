#include <gtest/gtest.h>

#include "platform/data/database_error.h"
#include "platform/data/database_write_lock.h"
#include "support/child_process.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

using test::ChildProcess;
using test::DatabaseTest;
using test::RunInChild;

using DatabaseWriteLockTest = DatabaseTest;

// One writer at a time on the files of a suite, across processes, until it ends or dies.
TEST_F(DatabaseWriteLockTest, OneWriterAcrossProcessesUntilItEndsOrDies) {
  WriteFile(DbPath(u"A.QDB"), "");
  WriteFile(DbPath(u"B.QDB"), "");
  ChildProcess holder;
  holder.Start([](ChildProcess::Channel& ch) {
    DatabaseWriteLock lock(DbPath(u"A.QDB"));
    ch.Send("holding");
    ::sleep(60);  // killed by the test
    return 0;
  });
  ASSERT_EQ(holder.Receive(), "holding");
  struct Case {
    const char16_t* name;
    int expected;  // 0 taken, 1 refused after the wait
  } cases[] = {{u"A.QDB", 1}, {u"a.qdb", 1}, {u"B.QDB", 1}};
  for (const Case& c : cases) {
    auto r = RunInChild([&](ChildProcess::Channel&) {
      try {
        DatabaseWriteLock lock(DbPath(c.name), 200);
        return 0;
      } catch (const EDatabaseError&) {
        return 1;
      }
    });
    EXPECT_EQ(r.exitCode, c.expected) << ToUtf8(c.name) << r.output;
  }
  holder.Kill();
  auto r = RunInChild([](ChildProcess::Channel&) { return (DatabaseWriteLock(DbPath(u"A.QDB"), 5000), 0); });
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace wz
