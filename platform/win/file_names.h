#pragma once
#include <string_view>

#include "platform/rtl/string.h"

namespace wz {

// The platform's file-name routines on Windows-form names: "\" separates folders and ":" ends a
// drive; nothing here touches the file system.
String ExtractFilePath(std::u16string_view fileName);  // up to and including the last "\" or ":"
String ExtractFileDir(std::u16string_view fileName);   // the same without a trailing "\" (but "C:\")
String ExtractFileName(std::u16string_view fileName);
String ExtractFileExt(std::u16string_view fileName);    // from the last "." of the name, or empty
String ExtractFileDrive(std::u16string_view fileName);  // "C:" or "\\server\share", or empty
String ChangeFileExt(std::u16string_view fileName, std::u16string_view extension);
String IncludeTrailingPathDelimiter(std::u16string_view path);
String ExcludeTrailingPathDelimiter(std::u16string_view path);

}  // namespace wz
