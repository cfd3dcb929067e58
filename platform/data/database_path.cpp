#include "platform/data/database_path.h"

#include <filesystem>

#include "platform/win/path_mapper.h"

namespace wz {

std::string HostDatabasePath(const String& database) { return PathMapper::ToHost(database); }

String HostProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  String folder = PathMapper::FromHost(ec ? std::string("/") : exe.parent_path().string());
  if (folder.empty() || folder.back() != u'\\') folder.push_back(u'\\');
  return folder;
}

}  // namespace wz
