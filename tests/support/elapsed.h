/*
 * Measures elapsed milliseconds on the steady clock, which changes of the system time don't shift.
 */
#pragma once
#include <chrono>

namespace wz::test {

using Clock = std::chrono::steady_clock;

// Milliseconds since t.
inline long MsSince(Clock::time_point t) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

}  // namespace wz::test
