#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "tests/support/postgres_server.h"

namespace wz::test {
namespace {

// Whether a process runs (a zombie that its parent has not reaped yet does not).
bool Runs(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string skip, state;
  return stat >> skip >> skip >> state && state != "Z" && state != "X";
}

// The test server of a child process goes with that child however it ends: its main process
// stops and its folder is removed.
TEST(PostgresServerTest, TheServerGoesWithTheProcessThatStartedItHoweverItEnds) {
  enum class End { Destroyed, Aborted, Killed };
  for (End end : {End::Destroyed, End::Aborted, End::Killed}) {
    SCOPED_TRACE(static_cast<int>(end));
    ChildProcess child;
    child.Start([end](ChildProcess::Channel& channel) {
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      std::unique_ptr<PostgresServer> server = PostgresServer::Start();
      channel.Send(server->Folder());
      channel.Send(std::to_string(server->ServerPid()));
      if (end == End::Destroyed) {
        server.reset();
        channel.Send("gone");
        return 0;
      }
      if (end == End::Aborted) std::abort();
      std::this_thread::sleep_for(std::chrono::minutes(2));
      return 1;
    });
    const auto folder = child.Receive(std::chrono::seconds(120));
    const auto pid = child.Receive();
    ASSERT_TRUE(folder && pid);
    const int server = std::atoi(pid->c_str());
    ASSERT_GT(server, 0) << *folder;
    if (end == End::Destroyed) {
      // The server's owner finds it gone as soon as it has let go of it.
      ASSERT_EQ(child.Receive(std::chrono::seconds(120)), "gone");
      EXPECT_FALSE(Runs(server));
      EXPECT_FALSE(std::filesystem::exists(*folder));
      EXPECT_EQ(child.Wait(), 0);
      continue;
    }
    EXPECT_TRUE(Runs(server));
    if (end == End::Killed) child.Kill();
    child.Wait();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((Runs(server) || std::filesystem::exists(*folder)) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Runs(server));
    EXPECT_FALSE(std::filesystem::exists(*folder));
  }
}

}  // namespace
}  // namespace wz::test
