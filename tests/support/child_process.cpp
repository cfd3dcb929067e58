/*
 * Forks a child for a function and carries its lines and exit code back to the parent. Start
 * leaves the parent with the pipe's read end in FRead, Receive cuts the arriving bytes into lines
 * by way of FBuffer, and Wait or Kill reaps the process. A positive FPid means the child has still
 * to be reaped. RunInChild drives one child through these steps under a single deadline, and
 * RunUnprivileged puts a change of user in front of the body.
 */
#include "support/child_process.h"

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "support/process_folder.h"

namespace wz::test {

void ChildProcess::Channel::Send(const std::string& line) {
  std::string data = line + "\n";
  const char* p = data.data();
  size_t left = data.size();
  // write may take only part of the data, so the loop goes on from where it stopped; an error
  // drops the rest without telling the caller.
  while (left > 0) {
    ssize_t n = ::write(FFd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= size_t(n);
  }
}

ChildProcess::~ChildProcess() {
  if (FPid > 0) {
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
  }
  if (FRead >= 0) ::close(FRead);
}

void ChildProcess::Start(Body body) {
  if (FPid > 0) throw std::logic_error("child already started");
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Output still buffered here would be copied by the fork and printed twice, as the child flushes
  // its own streams before it ends.
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    ::close(fds[0]);
    // Stays 99 when the body throws, since the assignment from body is then not reached.
    int code = 99;
    try {
      Channel ch(fds[1]);
      code = body(ch);
    } catch (const std::exception& e) {
      Channel(fds[1]).Send(std::string("exception: ") + e.what());
    } catch (...) {
      Channel(fds[1]).Send("exception");
    }
    ::close(fds[1]);
    std::fflush(nullptr);
    ::_exit(code & 0xFF);
  }
  ::close(fds[1]);
  // The parent's write end is closed by now; while it stayed open, Receive could not see the end
  // of the pipe.
  FPid = pid;
  FRead = fds[0];
}

std::optional<std::string> ChildProcess::Receive(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Buffered lines come first, so a line already read is delivered even after the time-out or
    // once the pipe is closed.
    if (size_t nl = FBuffer.find('\n'); nl != std::string::npos) {
      std::string line = FBuffer.substr(0, nl);
      FBuffer.erase(0, nl + 1);
      return line;
    }
    if (FRead < 0) return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd pfd{FRead, POLLIN, 0};
    int r = ::poll(&pfd, 1, int(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    char buf[512];
    ssize_t n = ::read(FRead, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(FRead);
      FRead = -1;
      // A last line without a newline is handed out once; the next call finds FRead at -1 and
      // returns nothing.
      if (!FBuffer.empty()) {
        std::string line;
        line.swap(FBuffer);
        return line;
      }
      return std::nullopt;
    }
    FBuffer.append(buf, size_t(n));
  }
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (FPid <= 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    pid_t r = ::waitpid(FPid, &status, WNOHANG);
    if (r == FPid) break;
    // The process can no longer be waited for, so its exit code is lost.
    if (r < 0 && errno != EINTR) {
      FPid = -1;
      return -1;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(FPid, SIGKILL);
      ::waitpid(FPid, nullptr, 0);
      FPid = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  FPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
  if (FPid <= 0) return;
  ::kill(FPid, SIGKILL);
  ::waitpid(FPid, nullptr, 0);
  FPid = -1;
}

ChildResult RunInChild(ChildProcess::Body body, std::chrono::milliseconds timeout) {
  ChildProcess child;
  child.Start(std::move(body));
  ChildResult result;
  // Reading and waiting share this deadline: of 30 s, a child that sends for 29 s leaves about 1 s
  // for Wait.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (auto line = child.Receive(
             std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()))) {
    if (!result.output.empty()) result.output += "\n";
    result.output += *line;
  }
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // At least 1 ms is left for a child that has closed the pipe but not quite ended; past that Wait
  // kills it, and the lines gathered so far are still returned.
  result.exitCode = child.Wait(std::max(left, std::chrono::milliseconds(1)));
  return result;
}

ChildResult RunUnprivileged(const std::string& folder, ChildProcess::Body body, std::chrono::milliseconds timeout) {
  if (::geteuid() != 0) return RunInChild(std::move(body), timeout);
  const passwd* pw = ::getpwnam("nobody");
  if (!pw) return ChildResult{98, "no user nobody"};
  const uid_t uid = pw->pw_uid;
  const gid_t gid = pw->pw_gid;
  std::error_code ec;
  ::chown(folder.c_str(), uid, gid);
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    ::lchown(it->path().c_str(), uid, gid);
  return RunInChild(
      [uid, gid, body = std::move(body)](ChildProcess::Channel& ch) {
        LeaveProcessEngineFolders();
        // Groups first and the user last: after setuid the process would lack the right to change
        // its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return 98;
        return body(ch);
      },
      timeout);
}

}  // namespace wz::test
