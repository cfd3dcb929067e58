/*
 * Creates folders and gives them an access entry by calling VOR_AddAce in a library loaded for
 * that one call. AddFolderAce decides whether the platform and volume need the entry; both
 * creating functions go through it once they have tried to make the folder.
 */
#include "foundation/system/folder_creation.h"

#include "foundation/system/dll.h"
#include "foundation/system/drives.h"
#include "foundation/system/os_version.h"
#include "platform/win/file_system.h"
#include "platform/win/library_loader.h"

namespace wz {

namespace {

constexpr int kModNotFound = 126;
constexpr int kBadExeFormat = 193;
constexpr int kProcNotFound = 127;
constexpr char16_t kLibrary[] = u"Vor3Acl.DLL";

bool IsNTFSDrive(const String& path) { return !path.empty() && TssFileSystem(path[0]).IsNTFS(); }

// Frees the library on every way out, including the exception for a missing function.
struct LibraryGuard {
  HMODULE module;
  ~LibraryGuard() {
    if (module) FreeLibrary(module);
  }
};

}  // namespace

bool AddAceThroughLibrary(const String& path) {
  LibraryGuard lib{LoadDllFromBinFolder(kLibrary)};
  if (!lib.module) {
    // A file that is there but didn't load is reported as 193, an absent one as 126.
    const int error = FileExists(GetCommonFolder()->BinFolder() + u"\\" + kLibrary) ? kBadExeFormat : kModNotFound;
    throw ErrAce(u"Vor3Acl.DLLファイルが存在しないか、もしくは壊れています。 (" + AsciiToString(std::to_string(error)) +
                 u")");
  }
  using AddAce = int32_t (*)(const char*);
  auto fn = reinterpret_cast<AddAce>(GetProcAddress(lib.module, "VOR_AddAce"));
  if (!fn)
    throw ErrAce(u"Vor3Acl.DLL関数の取得に失敗しました。 (" + AsciiToString(std::to_string(kProcNotFound)) + u")");
  return fn(ToAnsi(path).c_str()) == 0;
}

bool AddFolderAce(const String& path) {
  if (!TssOSVer().isWinNT()) return true;
  if (path.empty()) return false;
  if (!IsNTFSDrive(path)) return true;
  return AddAceThroughLibrary(path);
}

bool ForceDirectoriesWithAce(const String& path) {
  if (!ForceDirectories(path)) return false;
  return AddFolderAce(path);
}

bool MakeCompanyRootFolder(TssCommonFolder& folders, const String& sDrv) {
  String path = folders.CompanyRootFolder();
  if (path.empty()) return false;
  // Only the first character counts: sDrv "E:" turns "C:\Data" into "E:\Data".
  if (!sDrv.empty()) path[0] = sDrv[0];
  if (DirectoryExists(path)) return false;
  bool result = ForceDirectories(path);
  if (IsNTFSDrive(path)) {
    // Versions from 5.1 on get the entry on any NTFS volume, older NT only on drives that aren't
    // fixed.
    const TssOSVer os;
    if (os.isAboveWinXP() || (os.isWinNT() && !TssDriveType(path[0]).IsFixed())) result = AddFolderAce(path);
  }
  return result;
}

}  // namespace wz
