#include "support/fresh_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wz::test {
namespace {

// In the new process: the checks' results are written where the test's process reads them (the
// new process's error output) and become its exit code.
[[noreturn]] void RunAndExit(const std::function<void()>& checks) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
    checks();
  }
  bool failed = false;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& r = results.GetTestPartResult(i);
    if (!r.failed()) continue;
    failed = true;
    std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
  }
  std::fflush(nullptr);
  std::exit(failed ? 1 : 0);
}

}  // namespace

void InFreshProcess(const std::function<void()>& checks) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAndExit(checks), ::testing::ExitedWithCode(0), "") << "the checks failed in their own process";
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace wz::test
