/*
 * Starts programs from a Windows-style command line and follows them until they end or fall idle.
 * StartProcess splits the line into an argument vector, undoing what QuoteCommandLineArg does, and
 * hands back a pid. The caller then collects the exit status with WaitForProcessExit or passes the
 * pid to ReleaseProcess, so that an ended child doesn't stay a zombie. WaitForProcessIdle only
 * watches and leaves the pid to be collected.
 */
#include "foundation/system/process_start.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/rtl/sys_error.h"
#include "platform/win/path_mapper.h"

extern char** environ;

namespace wz {

namespace {

constexpr uint32_t kBadExeFormat = 193;

bool Blank(Char c) { return c == u' ' || c == u'\t'; }

// Processes started without a wait: reaped when a later start or release finds them ended.
std::mutex gReleasedMutex;
std::vector<pid_t> gReleased;

// waitpid answers 0 for a child still running; anything else means it has been collected or can't
// be, so the pid leaves the list.
void ReapReleased() {
  std::lock_guard<std::mutex> lock(gReleasedMutex);
  gReleased.erase(
      std::remove_if(gReleased.begin(), gReleased.end(), [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; }),
      gReleased.end());
}

uint32_t SpawnError(int err) {
  if (err == ENOEXEC) return kBadExeFormat;
  return uint32_t(WinErrorFromErrno(err));
}

// State letter of /proc/<pid>/stat ('R' running, 'S' sleeping, 'Z' ended, ...); 0 when unreadable.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  // The program name in parentheses may itself hold spaces or parentheses, so the last one counts:
  // "42 (a) b) S 1" gives 'S'.
  const size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return 0;
  return text[close + 2];
}

}  // namespace

String QuoteCommandLineArg(std::u16string_view arg) {
  String out = u"\"";
  size_t backslashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, plus one for the quote itself: a\"b becomes
    // "a\\\"b". Elsewhere they stay as they are.
    out.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, u'\\');
  return out + u"\"";
}

std::vector<String> SplitCommandLine(std::u16string_view cmd) {
  std::vector<String> args;
  size_t p = 0;
  while (p < cmd.size() && Blank(cmd[p])) ++p;
  if (p >= cmd.size()) return args;
  String program;
  // The program name has simpler rules than the arguments: the next quote ends it and backslashes
  // are plain characters.
  if (cmd[p] == u'"') {
    const size_t end = cmd.find(u'"', p + 1);
    program = String(cmd.substr(p + 1, end == std::u16string_view::npos ? std::u16string_view::npos : end - p - 1));
    p = end == std::u16string_view::npos ? cmd.size() : end + 1;
  } else {
    const size_t start = p;
    while (p < cmd.size() && !Blank(cmd[p])) ++p;
    program = String(cmd.substr(start, p - start));
  }
  args.push_back(program);
  for (;;) {
    while (p < cmd.size() && Blank(cmd[p])) ++p;
    if (p >= cmd.size()) break;
    String arg;
    bool quoted = false;
    while (p < cmd.size() && (quoted || !Blank(cmd[p]))) {
      if (cmd[p] == u'\\') {
        size_t n = 0;
        while (p < cmd.size() && cmd[p] == u'\\') ++n, ++p;
        if (p < cmd.size() && cmd[p] == u'"') {
          // Half the backslashes before a quote stay, and an odd one makes the quote literal:
          // three and a quote give \". After an even number the quote is left for the next round
          // to open or close quoting.
          arg.append(n / 2, u'\\');
          if (n % 2) {
            arg += u'"';
            ++p;
          }
        } else {
          arg.append(n, u'\\');
        }
      } else if (cmd[p] == u'"') {
        // Inside quotes a doubled quote is a literal one and quoting goes on: "a""b" gives a"b.
        if (quoted && p + 1 < cmd.size() && cmd[p + 1] == u'"') {
          arg += u'"';
          p += 2;
        } else {
          quoted = !quoted;
          ++p;
        }
      } else {
        arg += cmd[p++];
      }
    }
    args.push_back(arg);
  }
  return args;
}

uint32_t StartProcess(const String& moduleName, const String& commandLine, const String& workDir, pid_t& pid) {
  pid = -1;
  ReapReleased();
  if (moduleName.empty()) return uint32_t(ERROR_FILE_NOT_FOUND);
  const std::string program = PathMapper::ToHost(PathMapper::Normalize(moduleName));
  const std::string cwd = PathMapper::ToHost(PathMapper::Normalize(workDir));

  std::vector<String> split = SplitCommandLine(commandLine);
  if (split.empty()) split.push_back(moduleName);
  std::vector<std::string> utf8;
  utf8.reserve(split.size());
  for (const String& a : split) utf8.push_back(ToUtf8(a));
  std::vector<char*> argv;
  // argv points into the strings of utf8, which must not change or grow before the spawn.
  for (std::string& a : utf8) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  // A child inherits the signal mask; the empty one keeps signals blocked in this thread from
  // staying blocked there.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    pid = -1;
    return SpawnError(rc);
  }
  return 0;
}

// Polls every stepMs and runs step on the calling thread in between. The result is the exit code,
// or 128 plus the signal number: signal 9 gives 137. 0 is also the answer when the child can't be
// waited for.
uint32_t WaitForProcessExit(pid_t pid, int stepMs, const std::function<void()>& step) {
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    if (step) step();
  }
  if (WIFEXITED(status)) return uint32_t(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return uint32_t(128 + WTERMSIG(status));
  return 0;
}

// A timeout of 0 still looks once. A state that can't be read counts as idle, so an ended and
// collected process doesn't use up the timeout.
uint32_t WaitForProcessIdle(pid_t pid, uint32_t timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const char state = ProcessState(pid);
    // Waiting, stopped or ended; a program still reading from the disk (its own start on a busy
    // machine, say) is not waiting for its user.
    if (state != 'R' && state != 'D') return 0;
    if (std::chrono::steady_clock::now() >= end) return WAIT_TIMEOUT_CODE;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ReleaseProcess(pid_t pid) {
  // waitpid takes -1 for any child and 0 for the process group, so such a value could collect some
  // other process.
  if (pid <= 0) return;
  if (::waitpid(pid, nullptr, WNOHANG) != 0) return;
  std::lock_guard<std::mutex> lock(gReleasedMutex);
  gReleased.push_back(pid);
}

}  // namespace wz
