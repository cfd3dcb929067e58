/*
 * Carries out copy, move, delete and folder removal with POSIX calls on paths that PathMapper
 * turns into host form. Each operation inspects its paths first, because POSIX would allow things
 * the Windows calls refuse, then acts and translates errno through FileErrorOf. A move falls back
 * on the copy when rename can't cross devices.
 */
#include "foundation/system/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "foundation/system/file_attributes.h"
#include "platform/rtl/sys_error.h"
#include "platform/win/file_names.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

constexpr const char* kAttributesXattr = "user.wz.attributes";

bool Fail(uint32_t& error, uint32_t code) {
  error = code;
  return false;
}

// Lets FileErrorOf tell a missing file from a missing folder, which share ENOENT. A path without a
// folder part counts as having no parent.
bool ParentExists(const String& path) {
  struct stat sb;
  const String parent = ExtractFileDir(path);
  return !parent.empty() && ::stat(PathMapper::ToHost(parent).c_str(), &sb) == 0 && S_ISDIR(sb.st_mode);
}

// A descriptor closed however the copy ends.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool CopyBytes(int from, int to) {
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(from, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked: of 65536 read, 40000 may go out first, then the
    // remaining 25536 from buf + 40000.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buf + done, size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += w;
    }
  }
}

}  // namespace

uint32_t FileErrorOf(int err, const String& path) {
  switch (err) {
    case ENOENT: return ParentExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    default: return uint32_t(WinErrorFromErrno(err));
  }
}

bool CopyFileW(const String& existingName, const String& newName, bool failIfExists, uint32_t& error) {
  const std::string from = PathMapper::ToHost(existingName);
  const std::string to = PathMapper::ToHost(newName);
  struct stat sb;
  if (::stat(from.c_str(), &sb) != 0) return Fail(error, FileErrorOf(errno, existingName));
  if (S_ISDIR(sb.st_mode)) return Fail(error, ERROR_ACCESS_DENIED);
  struct stat tb;
  if (::stat(to.c_str(), &tb) == 0) {
    if (failIfExists) return Fail(error, ERROR_FILE_EXISTS);
    if (S_ISDIR(tb.st_mode) || !(tb.st_mode & S_IWUSR)) return Fail(error, ERROR_ACCESS_DENIED);
    // Source and target are the same file, perhaps through a link; opening it with O_TRUNC below
    // would empty the source.
    if (tb.st_dev == sb.st_dev && tb.st_ino == sb.st_ino) return Fail(error, ERROR_SHARING_VIOLATION);
  }
  Fd in, out;
  in.fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in.fd < 0) return Fail(error, FileErrorOf(errno, existingName));
  out.fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out.fd < 0) return Fail(error, FileErrorOf(errno, newName));
  if (!CopyBytes(in.fd, out.fd)) return Fail(error, FileErrorOf(errno, newName));
  // The copy keeps the source's write time, which is what an update copy compares later.
  const struct timespec times[2] = {sb.st_atim, sb.st_mtim};
  ::futimens(out.fd, times);
  char bits[16] = {};
  // At most 15 bytes are taken. With nothing to copy, the target's own value is removed, so an
  // overwritten file doesn't keep its old attributes.
  const ssize_t n = ::fgetxattr(in.fd, kAttributesXattr, bits, sizeof bits - 1);
  if (n > 0)
    ::fsetxattr(out.fd, kAttributesXattr, bits, size_t(n), 0);
  else
    ::fremovexattr(out.fd, kAttributesXattr);
  // Comes after the attribute, since setting that needs write permission on the file. Group and
  // others lose the write bit too: a source mode of 0464 gives 0444.
  if (!(sb.st_mode & S_IWUSR)) ::fchmod(out.fd, sb.st_mode & 07555);
  // Closed by hand because a delayed write error can surface here; fd becomes -1 so that Fd
  // doesn't close the number again.
  if (::close(out.fd) != 0) {
    out.fd = -1;
    return Fail(error, FileErrorOf(errno, newName));
  }
  out.fd = -1;
  error = ERROR_SUCCESS;
  return true;
}

bool MoveFileW(const String& existingName, const String& newName, uint32_t& error) {
  const std::string from = PathMapper::ToHost(existingName);
  const std::string to = PathMapper::ToHost(newName);
  struct stat sb, tb;
  if (::lstat(from.c_str(), &sb) != 0) return Fail(error, FileErrorOf(errno, existingName));
  // rename would replace an existing file without asking, so the target is refused beforehand.
  // lstat also counts a dangling link as existing.
  if (::lstat(to.c_str(), &tb) == 0) return Fail(error, ERROR_ALREADY_EXISTS);
  if (::rename(from.c_str(), to.c_str()) == 0) {
    error = ERROR_SUCCESS;
    return true;
  }
  // Only a device crossing is retried as a copy, and not for a folder, which CopyFileW refuses.
  if (errno != EXDEV || S_ISDIR(sb.st_mode)) return Fail(error, FileErrorOf(errno, newName));
  if (!CopyFileW(existingName, newName, true, error)) return false;
  if (::unlink(from.c_str()) != 0) {
    // Taken before the next unlink can overwrite errno.
    const uint32_t code = FileErrorOf(errno, existingName);
    ::unlink(to.c_str());  // the source stays whole
    return Fail(error, code);
  }
  error = ERROR_SUCCESS;
  return true;
}

bool DeleteFileW(const String& fileName, uint32_t& error) {
  const std::string host = PathMapper::ToHost(fileName);
  struct stat sb;
  if (::lstat(host.c_str(), &sb) != 0) return Fail(error, FileErrorOf(errno, fileName));
  if (S_ISDIR(sb.st_mode)) return Fail(error, ERROR_ACCESS_DENIED);
  // unlink asks for write permission on the folder, not on the file, so the read-only rule must be
  // checked here. A link is removed itself and skips the check.
  if (!S_ISLNK(sb.st_mode) && (GetFileAttributesOf(fileName) & FILE_ATTRIBUTE_READONLY))
    return Fail(error, ERROR_ACCESS_DENIED);
  if (::unlink(host.c_str()) != 0) return Fail(error, FileErrorOf(errno, fileName));
  error = ERROR_SUCCESS;
  return true;
}

bool RemoveDirectoryW(const String& pathName, uint32_t& error) {
  const std::string host = PathMapper::ToHost(pathName);
  struct stat sb;
  if (::lstat(host.c_str(), &sb) != 0) return Fail(error, FileErrorOf(errno, pathName));
  if (!S_ISDIR(sb.st_mode)) return Fail(error, 267);  // ERROR_DIRECTORY
  if (::rmdir(host.c_str()) != 0) return Fail(error, FileErrorOf(errno, pathName));
  error = ERROR_SUCCESS;
  return true;
}

}  // namespace wz
