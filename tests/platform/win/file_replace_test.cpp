/*
 * Checks the replacing of a file's contents: which leftover temporary files a rewrite clears away,
 * and which permissions files and folders end up with. Leftovers are told apart by the target's
 * name and the writer's process id, so the tests build such names with ids of ended and of running
 * processes.
 */
#include "platform/win/file_replace.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/suite_root.h"

namespace wz {
namespace {

class FileReplaceTest : public test::SuiteRootTest {};

// Gives the id of a process that has ended. Waiting for the child matters: until it is reaped its
// id still counts as existing.
pid_t DeadPid() {
  pid_t pid = ::fork();
  // _exit ends the child without running the exit handlers or flushing the buffers it copied from
  // the test program.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A rewrite killed between writing its temporary file and renaming it left that file for ever.
TEST_F(FileReplaceTest, TemporaryFilesOfDeadWritersGoAtTheNextRewrite) {
  const std::string file = Root() + "/KDN_CL.INI";
  // Builds a name such as .KDN_CL.INI.1234.7.tmp, with the writer's id between the file name and
  // the last number.
  auto temporary = [&](pid_t pid, const char* name = "KDN_CL.INI") {
    std::string path = Root() + "/." + name + "." + std::to_string(pid) + ".7.tmp";
    std::ofstream(path) << "half";
    return path;
  };
  const std::string dead = temporary(DeadPid());
  const std::string live = temporary(::getppid());          // a writer still running
  const std::string other = temporary(DeadPid(), "X.INI");  // another file's
  const std::string unrelated = Root() + "/.KDN_CL.INI.backup.tmp";
  std::ofstream(unrelated) << "kept";

  ASSERT_TRUE(ReplaceFileContents(file, "[a]\r\n"));
  EXPECT_FALSE(std::filesystem::exists(dead));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::exists(unrelated));
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  // getline removes the \n alone, so the \r shows that the line end was written unchanged.
  EXPECT_EQ(line, "[a]\r");
}

TEST_F(FileReplaceTest, PrivateFilesAndFoldersIgnoreTheUmask) {
  // With a umask of 0 nothing is masked away, so 0700 and 0600 can come from the calls alone.
  const mode_t old = ::umask(0);
  const std::string dir = Root() + "/p/q";
  const bool made = CreatePrivateFolders(dir);
  const bool written = ReplaceFileContents(dir + "/f", "x", nullptr, ReplaceMode::Private);
  const bool shared = ReplaceFileContents(dir + "/g", "x");
  ::umask(old);
  // Asserted after the umask is put back, as a failure here leaves the test.
  ASSERT_TRUE(made && written && shared);
  auto mode = [](const std::string& path) {
    struct stat sb {};
    ::stat(path.c_str(), &sb);
    return sb.st_mode & 0777;
  };
  EXPECT_EQ(mode(Root() + "/p"), 0700u);
  EXPECT_EQ(mode(dir), 0700u);
  EXPECT_EQ(mode(dir + "/f"), 0600u);
  EXPECT_EQ(mode(dir + "/g"), 0666u);  // an ordinary file keeps the umask's say
  ::chmod((dir + "/g").c_str(), 0640);
  ASSERT_TRUE(ReplaceFileContents(dir + "/g", "y"));
  // A rewrite keeps the permissions of the file it replaces.
  EXPECT_EQ(mode(dir + "/g"), 0640u);
}

}  // namespace
}  // namespace wz
