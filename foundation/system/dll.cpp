/*
 * Loads a library from fixed places and looks up its exports, owning the module handle until
 * Unload, a new name or destruction releases it. Load and GetFuncAddress share one error flag,
 * which tells how the latest of them went, and both call OnError on failure.
 */
#include "foundation/system/dll.h"

#include "foundation/system/common_folder.h"
#include "platform/win/file_names.h"
#include "platform/win/module_path.h"

namespace wz {

TssDll::TssDll(TObject*) {}

TssDll::~TssDll() { Unload(); }

void TssDll::SetDllName(const String& value) {
  // Setting the same name again keeps the loaded module and the addresses taken from it.
  if (value == FDllName) return;
  Unload();
  FDllName = value;
}

void TssDll::Failed() {
  FisLoadErr = true;
  if (FOnError) FOnError(this);
}

bool TssDll::Load() {
  Unload();
  FisLoadErr = false;
  if (!HasFolderPart(FDllName)) {
    // ExtractFilePath keeps the trailing "\", so none is added here, unlike for the bin folder
    // below.
    FDllHandle = LoadLibraryFromPath(ExtractFilePath(GetProgramFileName()) + FDllName);
    if (FDllHandle) return true;
    FDllHandle = LoadLibraryFromPath(GetCommonFolder()->BinFolder() + u"\\" + FDllName);
    if (FDllHandle) return true;
    // No search of the system folders or PATH for a bare name.
  } else {
    FDllHandle = LoadLibraryFromPath(FDllName);
    if (FDllHandle) return true;
  }
  Failed();
  return false;
}

void TssDll::Unload() {
  if (FDllHandle) FreeLibrary(FDllHandle);
  FDllHandle = nullptr;
  FisLoadErr = false;
}

void* TssDll::GetFuncAddress(std::string_view ansiName) {
  // GetProcAddress needs a terminated string, which a string_view doesn't guarantee, hence the
  // copy.
  void* p = FDllHandle ? GetProcAddress(FDllHandle, std::string(ansiName).c_str()) : nullptr;
  FisLoadErr = p == nullptr;
  if (!p && FOnError) FOnError(this);
  return p;
}

void* TssDll::GetFuncAddress(std::u16string_view name) { return GetFuncAddress(ToAnsi(name)); }

HMODULE LoadDllFromBinFolder(const String& name) {
  // The bin folder is tried first even for a name with a folder, and a failure is reported by the
  // null result alone.
  HMODULE module = LoadLibraryFromPath(GetCommonFolder()->BinFolder() + u"\\" + name);
  // A bare name is not searched for on the system's search path.
  if (!module && HasFolderPart(name)) module = LoadLibraryFromPath(name);
  return module;
}

}  // namespace wz
