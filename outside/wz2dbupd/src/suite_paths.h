#pragma once
// Where the suite keeps its databases and its program version, found as the library finds them.

#include <string>

#include "platform/rtl/string.h"

namespace wz::dbupd {

// The program folder: the folder that the program register gives for the running edition, with
// every "\NENPRG" left out. When the register does not know the program, the updater's own folder
// stands in, since the updater lies beside the library in the program folder.
String ProgramFolder(const String& libraryFolder);

// "<program>\DB\WZCOM.QDB".
String CommonDBPath(const String& programFolder);
// "<program>\DB\<code as 3 digits>\" and the company's file name; codes outside 0 to 32767 raise.
String CompanyDBPath(const String& programFolder, int companyCode);

// "%.4d%.2d%s" of the later of the version files "_version.vor" in "<program>\NENPRG" and in the
// program folder; empty when neither gives a version.
std::string ProgramVersionText(const String& programFolder);

}  // namespace wz::dbupd
