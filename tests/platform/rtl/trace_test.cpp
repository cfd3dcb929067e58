#include "platform/rtl/trace.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace wz {
namespace {

// The reason of a swallowed exception reaches standard error with its text, and only when tracing.
TEST(Trace, ACaughtExceptionIsToldWithItsTextOnlyWhenTracing) {
  auto swallow = [] {
    try {
      throw std::runtime_error("the table is locked");
    } catch (...) {
      TraceCaught("the count could not be read");
    }
  };
  ::setenv("WZ_TRACE", "1", 1);
  testing::internal::CaptureStderr();
  swallow();
  const std::string traced = testing::internal::GetCapturedStderr();
  ::unsetenv("WZ_TRACE");
  EXPECT_EQ(traced, "wzeinfo: the count could not be read: the table is locked\n");
  testing::internal::CaptureStderr();
  swallow();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace wz
