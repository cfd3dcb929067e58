/*
 * Tells the program where the suite's folders are, through one object shared by the whole process.
 * The constructor loads the folder library and then reads overrides from the registry; a getter
 * for an overridable folder returns the override if it is not empty and otherwise asks the
 * library. GetCommonFolder creates a plain object on first use, so TaaCommonFolder::CreateObject
 * has to run before it to have any effect.
 */
#include "foundation/system/common_folder.h"

#include <memory>

#include "foundation/system/os_version.h"
#include "foundation/system/registry.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/module_path.h"
#include "platform/win/os_profile.h"
#include "platform/win/shell_folders.h"

namespace wz {
namespace {

const char16_t* const kFolderLibrary = u"VOR3FLDR.DLL";

// Owns the shared object and deletes it at program end if FreeObject has not done so.
struct CommonFolderInstance {
  TssCommonFolder* object = nullptr;
  ~CommonFolderInstance() { delete object; }
};

CommonFolderInstance& Instance() {
  static CommonFolderInstance instance;
  return instance;
}

}  // namespace

// Takes the drive from the path of the command interpreter: "c:\windows\system32\cmd.exe" gives C,
// as does an unset variable.
Char SystemDriveLetterFromComSpec() {
  String comSpec = OsProfile::GetEnv(u"COMSPEC");
  if (comSpec.empty()) comSpec = OsProfile::GetEnv(u"ComSpec");
  if (comSpec.size() > 255) comSpec.resize(255);
  if (comSpec.empty()) return u'C';
  Char c = comSpec[0];
  return (c >= u'a' && c <= u'z') ? Char(c - 32) : c;
}

TssCommonFolder::TssCommonFolder(const String& regKey) : TssCommonFolder(regKey, false) {}

// With governmentEnv set the library is not loaded, so AskLibrary returns empty text and folders
// come only from overrides and setters.
TssCommonFolder::TssCommonFolder(const String& regKey, bool governmentEnv) : FisGovernmentEnv(governmentEnv) {
  if (!FisGovernmentEnv) LoadFolderLibrary();
  try {
    ReadOverrides(regKey);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the library has to be freed here.
    FreeLibrary(FDllHandle);
    throw;
  }
}

TssCommonFolder::~TssCommonFolder() { FreeLibrary(FDllHandle); }

void TssCommonFolder::LoadFolderLibrary() {
  // The host program's folder stands for the normal search order; the system folders and PATH
  // are not searched.
  const String candidates[] = {
      ExtractFilePath(GetProgramFileName()) + kFolderLibrary,
      ProgramFilesFolder() + u"\\VOR\\Shared Files\\" + kFolderLibrary,
      String(1, SystemDriveLetterFromComSpec()) + u":\\VOR\\" + kFolderLibrary,
  };
  // The first candidate that loads wins; if none does, FDllHandle stays null.
  for (const String& path : candidates)
    if ((FDllHandle = LoadLibraryFromPath(path)) != nullptr) return;
}

void TssCommonFolder::ReadOverrides(const String& regKey) {
  if (regKey.empty()) return;
  TssRegistry reg;
  if (!reg.OpenKey(regKey, false)) return;
  struct Override {
    const char16_t* name;
    String* field;
  } overrides[] = {{u"CompanyRootFolder", &fCompanyRootFolder},
                   {u"BinFolder", &fBinFolder},
                   {u"DataFolder", &fDataFolder},
                   {u"TempFolder", &fTempFolder}};
  // An override that is present but empty has no effect, since the getters treat an empty field as
  // not set.
  for (const Override& o : overrides)
    if (reg.ValueExists(o.name)) *o.field = reg.ReadString(o.name);
}

// Having no library is a normal state and gives empty text; a loaded library that lacks the export
// or returns null raises an exception.
String TssCommonFolder::AskLibrary(const char* exportName) {
  if (!FDllHandle) return String();
  using Getter = const char* (*)();
  auto getter = reinterpret_cast<Getter>(GetProcAddress(FDllHandle, exportName));
  const char* text = getter ? getter() : nullptr;
  if (!text) throw Exception(u"共通ＤＬＬの環境が壊れています：" + AsciiToString(exportName));
  return FromAnsi(text);
}

String TssCommonFolder::GetBinFolder() { return fBinFolder.empty() ? AskLibrary("VOR_GetBinFolder") : fBinFolder; }
String TssCommonFolder::GetDataFolder() { return fDataFolder.empty() ? AskLibrary("VOR_GetDataFolder") : fDataFolder; }
String TssCommonFolder::GetTempFolder() { return fTempFolder.empty() ? AskLibrary("VOR_GetTempFolder") : fTempFolder; }
String TssCommonFolder::GetCompanyRootFolder() {
  return fCompanyRootFolder.empty() ? AskLibrary("VOR_GetCompanyRootFolder") : fCompanyRootFolder;
}
String TssCommonFolder::GetSharedFolder() { return AskLibrary("VOR_GetSharedFolder"); }
String TssCommonFolder::GetDllMyDocumentsFolder() { return AskLibrary("VOR_GetMyDocumentsFolder"); }

String TssCommonFolder::GetMyDocumentsFolder() {
  String docs = GetDllMyDocumentsFolder();
  if (docs.empty()) return u"C:\\";
  // A folder that does not exist is replaced by the root of its drive: "D:\Docs" becomes "D:\".
  if (!DirectoryExists(docs)) return String(1, docs[0]) + u":\\";
  return docs;
}

String TssCommonFolder::GetSpecialFolder(int csidl) {
  String path;
  if (!SHGetFolderPath(csidl, path)) return String();
  // Cuts at the first zero character, which would otherwise stay inside paths built from the
  // result.
  if (size_t z = path.find(Char(0)); z != String::npos) path.resize(z);
  return path;
}

String TssCommonFolder::GetProgramFilesFolder() { return GetSpecialFolder(CSIDL_PROGRAM_FILES); }

// Tries the shell, the environment and the registry in turn and takes the first answer that is not
// empty; the last resort builds the usual folder name on the system drive.
String TssCommonFolder::GetProgramFilesFolderX64() {
  if (!TssOSVer().is64bitOS()) return ProgramFilesFolder();
  String path;
  if (SHGetKnownFolderPathProgramFilesX64(path) && !path.empty()) return path;
  path = OsProfile::GetEnv(u"ProgramW6432");
  if (!path.empty()) return path;
  {
    // Without the 64-bit view, a 32-bit process would be redirected and read the 32-bit Program
    // Files folder.
    TRegistry reg(0x20119);  // KEY_READ with the 64-bit view
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion") && reg.ValueExists(u"ProgramFilesDir")) {
      path = reg.ReadString(u"ProgramFilesDir");
      if (!path.empty()) return path;
    }
  }
  String drive = OsProfile::GetEnv(u"SystemDrive");
  return drive.empty() ? String() : drive + u"\\Program Files";
}

// Setting an empty value returns the getter to asking the library.
void TssCommonFolder::SetBinFolder(const String& value) { fBinFolder = value; }
void TssCommonFolder::SetDataFolder(const String& value) { fDataFolder = value; }

String TssCommonFolder::GetAllUsersAppDataFolder(const String& addPath) {
  if (!FDllHandle) return String();
  using Getter = const char* (*)(const char*);
  auto getter = reinterpret_cast<Getter>(GetProcAddress(FDllHandle, "VOR_GetAllUsersAppDataFolder"));
  if (!getter) throw Exception(u"共通ＤＬＬの環境が壊れています：VOR_GetAllUsersAppDataFolder");
  // Held in a local so that the pointer passed to the library stays valid during the call.
  const AnsiString add = ToAnsi(addPath);
  const char* text = getter(add.c_str());
  // Unlike in AskLibrary, a null answer is not an error here.
  return text ? FromAnsi(text) : String();
}

// The holder takes ownership, so obj must come from new and must not be deleted by the caller.
void TssCommonFolder::SetObject(TssCommonFolder* obj) { Instance().object = obj; }

TaaCommonFolder::TaaCommonFolder(const String& regKey) : TssCommonFolder(regKey, false) {}

void TaaCommonFolder::CreateObject() {
  if (!Instance().object) SetObject(new TaaCommonFolder(u"\\Software\\Vor\\Common\\Linkora"));
}

void TaaCommonFolder::FreeObject() {
  delete Instance().object;
  // Cleared so that the holder does not delete it again and the next GetCommonFolder builds a new
  // object. Pointers handed out earlier are no longer valid.
  Instance().object = nullptr;
}

TssCommonFolder* GetCommonFolder() {
  // The empty key makes ReadOverrides return at once, so this object starts without overrides.
  if (!Instance().object) Instance().object = new TssCommonFolder(String());
  return Instance().object;
}

}  // namespace wz
