#pragma once
#include <functional>

namespace wz::test {

// Runs `checks` in a new process of this test program, where nothing of this process's earlier
// tests has run: no engine started, none of its settings read, no library loaded. The program is
// started afresh as a death test of the "threadsafe" style is, so the test runs again there (its
// fixture too) up to this call. The checks' failures are the test's; `checks` may use the
// EXPECT/ASSERT macros and RunInChild. One call per test.
void InFreshProcess(const std::function<void()>& checks);

}  // namespace wz::test
