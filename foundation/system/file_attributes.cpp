/*
 * Keeps Windows file attributes on a host file system. Read-only is mapped to the owner's write
 * permission and the directory bit comes from the file type, while hidden, system and archive are
 * stored as decimal text in an extended attribute. Both functions return their error code through
 * an optional pointer.
 */
#include "foundation/system/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/system/drive_facts.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

constexpr const char* kXattr = "user.wz.attributes";
constexpr uint32_t kStoredBits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

void SetError(uint32_t* error, uint32_t value) {
  if (error) *error = value;
}

// The stored bits, or -1 when the entry has none.
long StoredBits(const std::string& host) {
  char buf[16] = {};
  const ssize_t n = ::getxattr(host.c_str(), kXattr, buf, sizeof buf - 1);
  // No value, an unsupported attribute and one longer than 15 characters all give -1. That differs
  // from a stored 0, which means the bits were cleared on purpose. The zeroed buffer ends the
  // text, since getxattr adds no terminator.
  if (n <= 0) return -1;
  return std::strtol(buf, nullptr, 10) & long(kStoredBits);
}

}  // namespace

uint32_t GetFileAttributesOf(const String& path, uint32_t* error) {
  const std::string host = PathMapper::ToHost(path);
  struct stat sb;
  if (path.empty() || ::stat(host.c_str(), &sb) != 0) {
    SetError(error, path.empty() ? ERROR_PATH_NOT_FOUND : WindowsErrorOf(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  const bool dir = S_ISDIR(sb.st_mode);
  const long stored = StoredBits(host);
  uint32_t attr = stored >= 0 ? uint32_t(stored) : (dir ? 0 : FILE_ATTRIBUTE_ARCHIVE);
  if (!(sb.st_mode & S_IWUSR)) attr |= FILE_ATTRIBUTE_READONLY;
  if (dir) attr |= FILE_ATTRIBUTE_DIRECTORY;
  // Stands only on its own, so it is decided last: a writable file with a stored 0 is normal, one
  // with nothing stored has the archive bit.
  if (attr == 0) attr = FILE_ATTRIBUTE_NORMAL;
  SetError(error, ERROR_SUCCESS);
  return attr;
}

bool SetFileAttributesOf(const String& path, uint32_t attributes, uint32_t* error) {
  const std::string host = PathMapper::ToHost(path);
  struct stat sb;
  if (path.empty() || ::stat(host.c_str(), &sb) != 0) {
    SetError(error, path.empty() ? ERROR_PATH_NOT_FOUND : WindowsErrorOf(errno));
    return false;
  }
  const mode_t current = sb.st_mode & 07777;
  // Read-only takes away all three write permissions, but clearing it returns only the owner's:
  // 0666 becomes 0444, then 0644.
  mode_t mode = current;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  // Anyone but root needs write access to store the extended attribute, so a read-only entry is
  // made writable for the moment, and the final mode is set last.
  mode_t now = current;
  if (!(current & S_IWUSR) && ::chmod(host.c_str(), current | S_IWUSR) == 0) now = current | S_IWUSR;
  const uint32_t bits = attributes & kStoredBits;
  char buf[16];
  const int n = std::snprintf(buf, sizeof buf, "%u", unsigned(bits));
  // The errno is kept at once because the chmod below may overwrite it.
  const int stored = ::setxattr(host.c_str(), kXattr, buf, size_t(n), 0) == 0 ? 0 : errno;
  if (mode != now && ::chmod(host.c_str(), mode) != 0) {
    SetError(error, WindowsErrorOf(errno));
    // Takes back the temporary write permission, after the errno of the failed chmod has been
    // used.
    if (now != current) ::chmod(host.c_str(), current);
    return false;
  }
  // A lost archive bit is tolerated, but a hidden or system bit that could not be stored is an
  // error. The new mode stays in place.
  if (stored != 0 && (bits & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
    SetError(error, stored == ENOTSUP ? 50u : WindowsErrorOf(stored));
    return false;
  }
  SetError(error, ERROR_SUCCESS);
  return true;
}

}  // namespace wz
