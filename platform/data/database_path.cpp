#include "platform/data/database_path.h"

namespace wz {

std::string HostDatabasePath(const String& database) { return ToUtf8(database); }

}  // namespace wz
