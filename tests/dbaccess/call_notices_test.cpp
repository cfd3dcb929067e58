// Notices of a call wait for its end: shown in order by the outermost scope, none when it failed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dbaccess/call_notices.h"

namespace wz {
namespace {

TEST(CallNoticesTest, TheOutermostScopeShowsInOrderAndAFailedCallShowsNone) {
  std::string shown;
  auto notice = [&](char c) { return [&shown, c] { shown += c; }; };

  TCallNotices::Add(notice('a'));
  EXPECT_EQ(shown, "a") << "no call collects: at once";

  {
    TCallNotices call;
    TCallNotices::Add(notice('b'));
    {
      TCallNotices nested;
      TCallNotices::Add(notice('c'));
      nested.Show();
      EXPECT_EQ(shown, "a") << "a nested scope leaves them to the outermost";
    }
    EXPECT_EQ(shown, "a") << "nothing before the call ends";
    call.Show();
    EXPECT_EQ(shown, "abc");
  }

  shown.clear();
  try {
    TCallNotices call;
    TCallNotices::Add(notice('x'));
    throw std::runtime_error("the write failed");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(shown, "");
  TCallNotices::Add(notice('d'));
  EXPECT_EQ(shown, "d") << "the failed call's scope collects no more";
}

}  // namespace
}  // namespace wz
