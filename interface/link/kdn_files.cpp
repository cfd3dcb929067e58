/*
 * Finds the folders of the link system's files and reads or writes their INI entries, opening the
 * file anew for each call. The company-specific calls depend on "KDN_CL.INI": its "DbFolder" entry
 * is read first to find the folder of that company's "KDN_DB.INI". The library "KDNINFO.DLL" is
 * loaded from the KDN folder on the first request for an entry point, and its handle is shared by
 * all later requests.
 */
#include "interface/link/kdn_files.h"

#include <memory>

#include "dbaccess/field_values.h"
#include "dbaccess/number_routines.h"
#include "foundation/io/locked_ini_file.h"
#include "foundation/strings/string_routines.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/dll.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/file_system.h"
#include "platform/win/module_path.h"
#include "platform/win/path_mapper.h"

namespace wz {

using namespace WZInfo_Func;
namespace {

constexpr const char16_t* kKdnSysIni = u"KDN_SYS.INI";
constexpr const char16_t* kKdnClIni = u"KDN_CL.INI";
constexpr const char16_t* kKdnDbIni = u"KDN_DB.INI";
// Below the suite root: the settings folder of a library that lies outside the suite.
constexpr const char* kInstalledLibraryFolder = "wzeinfo";

// A missing entry comes back as empty text, so callers cannot tell it from an entry that is
// present but empty.
String ReadIni(const String& file, const String& section, const String& key) {
  TssIniFile ini(file, false);
  return ini.ReadString(section, key, String());
}

void WriteIni(const String& file, const String& section, const String& key, const String& value) {
  TssIniFile ini(file, false);
  ini.WriteString(section, key, value);
  ini.UpdateFile();
}

String KdnDbIniPath(int32_t kanyoCD) { return GetCompanyDBFolder(kanyoCD) + u"\\" + kKdnDbIni; }

// The handle of "KDNINFO.DLL": made on first use, kept for the life of the process.
std::unique_ptr<TssDll>& KdnInfoDll() {
  static std::unique_ptr<TssDll> dll;
  return dll;
}

}  // namespace

String GetModuleFolder() {
  // The slash is cut off as well, so callers add "\" themselves. A name without a slash gives an
  // empty folder.
  String file = GetLibraryFileName();
  size_t slash = file.rfind(u'\\');
  return slash == String::npos ? String() : file.substr(0, slash);
}

String GetSettingsFolder() {
  String folder = GetModuleFolder();
  // Only the first two characters count: any drive other than the host drive means the library
  // lies inside the suite.
  if (UpperCase(std::u16string_view(folder).substr(0, 2)) != String{PathMapper::kHostDrive, u':'}) return folder;
  // A library installed outside the suite (below /usr, say) may not write beside itself and is
  // shared by every suite of the machine: what the suite keeps beside the library lies in a
  // folder of the suite instead.
  folder = PathMapper::FromHost(PathMapper::SuiteRoot() + "/" + kInstalledLibraryFolder);
  ForceDirectories(folder);
  return folder;
}

String GetKdnFolder() { return GetCommonFolder()->CompanyRootFolder() + u"\\KDN"; }

String GetCompanyDBFolder(int32_t kanyoCD) {
  // The section is the code padded to three digits: company 7 is read from "007" and by default
  // lies in "\DB\007".
  String folder = ReadKdnClIni(Format(u"%3.3d", kanyoCD), u"DbFolder");
  ReplaceAll(folder, u"localhost:", u"");
  // Both steps come before the empty test, so an entry holding only "localhost:" also falls back
  // to the default folder. "localhost:C:\DATA\" becomes "C:\DATA".
  CutTrailingYen(folder);
  if (!folder.empty()) return folder;
  return GetSettingsFolder() + u"\\DB\\" + Format(u"%.3d", kanyoCD);
}

String ReadKdnSysIni(const String& section, const String& key) {
  return ReadIni(GetSettingsFolder() + u"\\" + kKdnSysIni, section, key);
}

String ReadKdnClIni(const String& section, const String& key) {
  return ReadIni(GetSettingsFolder() + u"\\" + kKdnClIni, section, key);
}

void WriteKdnClIni(const String& section, const String& key, const String& value) {
  WriteIni(GetSettingsFolder() + u"\\" + kKdnClIni, section, key, value);
}

String ReadKdnDbIni(int32_t kanyoCD, const String& section, const String& key) {
  return ReadIni(KdnDbIniPath(kanyoCD), section, key);
}

void WriteKdnDbIni(int32_t kanyoCD, const String& section, const String& key, const String& value) {
  WriteIni(KdnDbIniPath(kanyoCD), section, key, value);
}

void ReadKdnDbIniSection(int32_t kanyoCD, const String& section, TStringList& list) {
  list.Clear();
  TssIniFile ini(KdnDbIniPath(kanyoCD), false);
  ini.ReadSectionValues(section, list);
}

void* GetKdnInfoFunc(uint8_t index, const char* name) {
  auto& dll = KdnInfoDll();
  if (dll == nullptr) {
    dll = std::make_unique<TssDll>();
    dll->SetDllName(GetKdnFolder() + u"\\KDNINFO.DLL");
    // The handle is stored before loading, so after a failed load it is no longer null and later
    // calls do not try again.
    dll->Load();
  }
  // Index 3 must not go through KDN_LOADFUNC; other indexes are passed on to it together with the
  // name.
  if (index == 3) return dll->GetFuncAddress(name);
  using TLoadFunc = void* (*)(uint8_t, const char*);
  auto loadFunc = reinterpret_cast<TLoadFunc>(dll->GetFuncAddress("KDN_LOADFUNC"));
  return loadFunc == nullptr ? nullptr : loadFunc(index, name);
}

void TEST_UnloadKdnInfo() { KdnInfoDll().reset(); }

}  // namespace wz
