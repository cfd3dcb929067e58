#include "platform/win/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/win/ofd_lock.h"

namespace wz {
namespace {

bool Fail(int* error, int err) {
  if (error) *error = err;
  return false;
}

}  // namespace

bool ReplaceFileContents(const std::string& hostPath, const std::string& bytes, int* error) {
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

  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = dir + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int err = errno;
    closeOld();
    return Fail(error, err);
  }
  if (hadOld) ::fchmod(fd, oldStat.st_mode & 07777);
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
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err) ::unlink(tmp.c_str());
  closeOld();
  return err ? Fail(error, err) : true;
}

}  // namespace wz
