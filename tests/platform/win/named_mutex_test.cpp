/*
 * Checks that a named mutex is seen by other processes, can be created by one holder at a time,
 * and is free again when the holder closes it or dies. The other side runs in child processes that
 * report back over a channel.
 */
#include "platform/win/named_mutex.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/child_process.h"
#include "support/suite_root.h"

namespace wz {
namespace {

using test::ChildProcess;

class NamedMutexTest : public test::SuiteRootTest {};

TEST_F(NamedMutexTest, OnlyTheFirstHolderCreatesItAndItGoesWithItsHolder) {
  NamedMutex mine;
  ASSERT_TRUE(mine.Create(u"Global\\CAN_KDNCONV"));
  auto probe = [] {
    return test::RunInChild([](ChildProcess::Channel& ch) {
             std::string seen = NamedMutex::Exists(u"CAN_KDNCONV") ? "exists" : "absent";
             NamedMutex other;
             ch.Send(seen + (other.Create(u"Global\\CAN_KDNCONV") ? " created" : " refused"));
             return 0;
           })
        .output;
  };
  EXPECT_EQ(probe(), "exists refused");
  mine.Close();
  EXPECT_EQ(probe(), "absent created");

  // A holder that dies leaves nothing taken.
  ChildProcess child;
  child.Start([](ChildProcess::Channel& ch) {
    NamedMutex m;
    ch.Send(m.Create(u"CAN_KDNCONV") ? "held" : "refused");
    ::pause();
    return 0;
  });
  // Waiting for this message makes sure the child holds the mutex before it is looked up; the
  // child then pauses until killed.
  ASSERT_EQ(child.Receive().value_or(""), "held");
  EXPECT_TRUE(NamedMutex::Exists(u"CAN_KDNCONV"));
  child.Kill();
  EXPECT_FALSE(NamedMutex::Exists(u"CAN_KDNCONV"));
}

}  // namespace
}  // namespace wz
