#include "platform/data/database_path.h"

#include "platform/win/path_mapper.h"

namespace wz {

std::string HostDatabasePath(const String& database) { return PathMapper::ToHost(database); }

}  // namespace wz
