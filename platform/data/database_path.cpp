/*
 * Maps database names to host files through PathMapper and derives the running program's folder
 * from its file name.
 */
#include "platform/data/database_path.h"

#include "platform/win/file_names.h"
#include "platform/win/module_path.h"
#include "platform/win/path_mapper.h"

namespace wz {

std::string HostDatabasePath(const String& database) { return PathMapper::ToHost(database); }

String HostProgramFolder() { return IncludeTrailingPathDelimiter(ExtractFilePath(GetProgramFileName())); }

}  // namespace wz
