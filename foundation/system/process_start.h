#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

inline constexpr uint32_t WAIT_TIMEOUT_CODE = 258;

// A command line split by the platform's rules: blanks separate, double quotes group, 2n
// backslashes before a quote give n and the quote takes effect, 2n+1 give n and a literal quote, a
// doubled quote inside quotes is one literal quote. The program name (first token) ends at the
// next quote when it begins with one, else at the first blank.
std::vector<String> SplitCommandLine(std::u16string_view commandLine);

// One argument in double quotes by the same rules, so that SplitCommandLine gives it back: a
// quote inside becomes \", and backslashes before a quote or the closing quote are doubled.
String QuoteCommandLineArg(std::u16string_view arg);

// Starts the program file (Windows form, with a folder part) with the argument vector of the
// command line in the working folder, never through a shell. 0 with the process id, or the
// Windows error of the failed start.
uint32_t StartProcess(const String& moduleName, const String& commandLine, const String& workDir, pid_t& pid);

// Waits until the process ends, calling `step` every `stepMs` milliseconds; the exit code, with
// 128 + the signal number for a process ended by a signal.
uint32_t WaitForProcessExit(pid_t pid, int stepMs, const std::function<void()>& step);

// Waits until the process waits (is blocked rather than running) or has ended: 0, or
// WAIT_TIMEOUT_CODE after the time-out.
uint32_t WaitForProcessIdle(pid_t pid, uint32_t timeoutMs);

// The caller no longer waits for the process; it is reaped once it has ended.
void ReleaseProcess(pid_t pid);

}  // namespace wz
