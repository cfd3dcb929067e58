#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace wz::test {

// Runs a function in a real child process (fork). The child talks back through a pipe: Send()
// passes one line to the parent, and the function's return value becomes the exit code. The
// child never returns into the test runner; an escaping exception exits with code 99.
class ChildProcess {
public:
  class Channel {
  public:
    explicit Channel(int fd) : FFd(fd) {}
    void Send(const std::string& line);

  private:
    int FFd;
  };
  using Body = std::function<int(Channel&)>;

  ChildProcess() = default;
  ~ChildProcess();  // kills a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Start(Body body);
  // Next line the child sent, or nothing when the time-out passes or the child closed the pipe.
  std::optional<std::string> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Exit code; -1 when the child had to be killed after the time-out or died from a signal.
  int Wait(std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Ends the child at once, as a crash would: nothing of its clean-up runs.
  void Kill();

private:
  pid_t FPid = -1;
  int FRead = -1;
  std::string FBuffer;
};

// One child run to its end: exit code and every line it sent.
struct ChildResult {
  int exitCode = -1;
  std::string output;  // lines joined with "\n"
};
ChildResult RunInChild(ChildProcess::Body body, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// As RunInChild, but the child runs as an ordinary user: when this process is root, the child
// takes the user "nobody" after `folder` and everything below it were handed to that user; as
// anyone else it keeps its user. Exit code 98 when the user cannot be taken.
ChildResult RunUnprivileged(const std::string& folder, ChildProcess::Body body,
                            std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace wz::test
