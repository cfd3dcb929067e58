#pragma once
// The link system's INI files and library: where they lie and how this library reads them.
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/rtl/string_list.h"
#include "records/codes/link_codes.h"

namespace wz {

// Folder of this library's own file, without a trailing "\".
String GetModuleFolder();
// Where the files that lie beside the library are read and written ("KDN_SYS.INI", "KDN_CL.INI",
// "Wz4SvCnf.ini", the default company folders "DB\nnn", the entry programs and their settings):
// the library's own folder when it lies in the suite, as the suite's installer lays it out;
// for a library outside the suite (the host drive "Z:", e.g. installed below /usr), the suite
// root's folder "wzeinfo", made when missing.
String GetSettingsFolder();
// The company root folder + "\KDN".
String GetKdnFolder();
// The folder that holds a company's "KDN_DB.INI": "DbFolder" of "KDN_CL.INI" without "localhost:"
// and a trailing "\", else the settings folder + "\DB\" + the code as three digits.
String GetCompanyDBFolder(int32_t kanyoCD);

String ReadKdnSysIni(const String& section, const String& key);
String ReadKdnClIni(const String& section, const String& key);
void WriteKdnClIni(const String& section, const String& key, const String& value);
String ReadKdnDbIni(int32_t kanyoCD, const String& section, const String& key);
void WriteKdnDbIni(int32_t kanyoCD, const String& section, const String& key, const String& value);
// key=value lines of the section's entries with a value; the list is cleared first.
void ReadKdnDbIniSection(int32_t kanyoCD, const String& section, TStringList& list);

// Entry point of the link system: index 3 = "KDNINFO.DLL" itself, others through its
// KDN_LOADFUNC. Null when the library or the entry is missing; the load is tried once a process.
void* GetKdnInfoFunc(uint8_t index, const char* name);
// Tests only: frees the handle, so that the next test meets the library as a new process does.
void TEST_UnloadKdnInfo();

}  // namespace wz
