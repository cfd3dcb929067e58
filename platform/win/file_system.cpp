/*
 * Each question turns its Windows-form name into a host path through PathMapper::ToHost and asks
 * the host about it. Empty names are refused first, since the mapper would read them as the
 * current folder.
 */
#include "platform/win/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/win/path_mapper.h"

namespace wz {

bool FileExists(const String& fileName) {
  if (fileName.empty()) return false;
  struct stat sb;
  return ::stat(PathMapper::ToHost(fileName).c_str(), &sb) == 0 && !S_ISDIR(sb.st_mode);
}

bool DirectoryExists(const String& directory) {
  if (directory.empty()) return false;
  struct stat sb;
  return ::stat(PathMapper::ToHost(directory).c_str(), &sb) == 0 && S_ISDIR(sb.st_mode);
}

bool DeleteFile(const String& fileName) {
  if (!FileExists(fileName)) return false;
  return ::unlink(PathMapper::ToHost(fileName).c_str()) == 0;
}

bool ForceDirectories(const String& directory) {
  if (directory.empty()) return false;
  std::error_code ec;
  // The error code only keeps this call from throwing; the check below decides, so a folder that
  // was already there counts as success.
  std::filesystem::create_directories(PathMapper::ToHost(directory), ec);
  return DirectoryExists(directory);
}

}  // namespace wz
