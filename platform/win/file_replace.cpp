#include "platform/win/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/win/ofd_lock.h"

namespace wz {
namespace {

bool Fail(int* error, int err) {
  if (error) *error = err;
  return false;
}

// Temporary files are named ".<name>.<pid>.<n>.tmp"; the writer holds a lock on its own while it
// writes. Answers the pid of such a name, or 0.
pid_t TemporaryFileOwner(const std::string& entry, const std::string& prefix) {
  static const std::string suffix = ".tmp";
  if (entry.size() <= prefix.size() + suffix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string middle = entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
  const size_t dot = middle.find('.');
  if (dot == 0 || dot == std::string::npos || dot + 1 == middle.size()) return 0;
  for (size_t i = 0; i < middle.size(); ++i)
    if (i != dot && (middle[i] < '0' || middle[i] > '9')) return 0;
  const long pid = std::strtol(middle.substr(0, dot).c_str(), nullptr, 10);
  return pid > 0 ? pid_t(pid) : 0;
}

// A rewrite that was interrupted (the writer killed between creating and renaming its temporary
// file) would otherwise leave that file for ever. Only files whose writer is gone and that nobody
// holds locked are removed, so a live writer in another pid namespace keeps its file.
void RemoveStaleTemporaryFiles(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::string prefix = "." + name + ".";
  while (dirent* e = ::readdir(d)) {
    const pid_t owner = TemporaryFileOwner(e->d_name, prefix);
    if (owner == 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    const std::string path = dir + "/" + e->d_name;
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    if (SetOfdLock(fd, 0, 0, F_WRLCK, false)) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

bool ReplaceFileContents(const std::string& hostPath, const std::string& bytes, int* error, ReplaceMode mode) {
  static std::atomic<unsigned> counter{0};
  std::error_code ec;
  std::string target = hostPath;
  if (std::filesystem::is_symlink(target, ec)) {
    auto resolved = std::filesystem::canonical(target, ec);
    if (!ec) target = resolved.string();
  }
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  int oldFd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  struct stat oldStat {};
  const bool hadOld = oldFd >= 0 && ::fstat(oldFd, &oldStat) == 0;
  if (oldFd >= 0) SetOfdLock(oldFd, 0, 0, F_WRLCK, true);
  auto closeOld = [&] {
    if (oldFd >= 0) ::close(oldFd);
  };
  RemoveStaleTemporaryFiles(dir, name);

  std::string tmp;
  int fd = -1;
  const mode_t createMode = mode == ReplaceMode::Private ? 0600 : 0666;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = dir + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int err = errno;
    closeOld();
    return Fail(error, err);
  }
  SetOfdLock(fd, 0, 0, F_WRLCK, false);  // tells a later writer's clean-up that this file is in use
  if (mode == ReplaceMode::Private)
    ::fchmod(fd, 0600);
  else if (hadOld)
    ::fchmod(fd, oldStat.st_mode & 07777);
  const char* p = bytes.data();
  size_t left = bytes.size();
  int err = 0;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : EIO;
      break;
    }
    p += n;
    left -= size_t(n);
  }
  if (!err && ::fsync(fd) != 0) err = errno;
  if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err) ::unlink(tmp.c_str());
  if (::close(fd) != 0 && !err) err = errno;
  closeOld();
  return err ? Fail(error, err) : true;
}

bool CreatePrivateFolders(const std::string& hostDir) {
  if (hostDir.empty()) return false;
  struct stat sb;
  if (::stat(hostDir.c_str(), &sb) == 0) return S_ISDIR(sb.st_mode);
  const std::string parent = std::filesystem::path(hostDir).parent_path().string();
  if (!parent.empty() && parent != hostDir && !CreatePrivateFolders(parent)) return false;
  if (::mkdir(hostDir.c_str(), 0700) == 0)
    ::chmod(hostDir.c_str(), 0700);  // whatever the umask took away
  else if (errno != EEXIST)
    return false;
  return ::stat(hostDir.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode);
}

}  // namespace wz
