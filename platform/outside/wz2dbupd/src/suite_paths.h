#pragma once
// Where the suite keeps its databases and its program version, seen from the updater's folder.

#include <string>

#include "platform/rtl/string.h"

namespace wz::dbupd {

// The program folder: the updater lies beside the library, in the program folder or its "\NENPRG"
// subfolder, which the suite leaves out of the program folder.
String ProgramFolder(const String& libraryFolder);

// "<program>\DB\WZCOM.QDB".
String CommonDBPath(const String& programFolder);
// "<program>\DB\<code as 3 digits>\WZDT<code as 3 digits>.QDB"; codes outside 0 to 32767 raise.
String CompanyDBPath(const String& programFolder, int companyCode);

// "%.4d%.2d%s" of the later of the version files "_version.vor" in the program folder and in its
// "\NENPRG" subfolder; empty when neither exists.
std::string ProgramVersionText(const String& programFolder);

}  // namespace wz::dbupd
