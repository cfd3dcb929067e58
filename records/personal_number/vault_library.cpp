/*
 * Loads the vault library on first use and passes calls on to its exported functions. Each
 * function in vornrv goes through Entry, which makes sure the library is loaded, looks the export
 * up by name and throws if it is absent. The module handle is the only shared state; loading and
 * unloading change it under one lock. Operations with a result of variable size take two calls:
 * the first yields a handle and a length, and the matching GetResult function fills a buffer the
 * caller provides.
 */
#include "records/personal_number/vault_library.h"

#include <atomic>
#include <mutex>

#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/library_loader.h"
#include "platform/win/module_path.h"
#include "records/personal_number/individual_number_errors.h"

namespace wz {

namespace {

constexpr const char16_t* kVaultFileName = u"VORNRV.dll";

// The loaded library, read without the lock first and again under it.
struct VaultModule {
  std::mutex lock;
  std::atomic<HMODULE> handle{nullptr};
};

// A static inside a function is built at its first use, once even with several threads, so the
// lock is ready however early a call comes.
VaultModule& Module() {
  static VaultModule module;
  return module;
}

String FolderOf(const String& fileName) {
  String name = fileName;
  if (name.rfind(u"\\\\?\\", 0) == 0) name.erase(0, 4);
  return IncludeTrailingPathDelimiter(ExtractFileDir(name));
}

// F must match the real signature of the export, as the cast cannot check it. The address is
// looked up on every call and not kept, so no stale pointer is left after UnloadVault, and the
// next call loads the library again. The code tells which export was absent.
template <class F>
F Entry(const char* name, int32_t missingCode) {
  EnsureVaultLoaded();
  void* address = GetProcAddress(Module().handle.load(std::memory_order_acquire), name);
  if (!address) throw EIndividualNumberStorageException(missingCode);
  return reinterpret_cast<F>(address);
}

using THandleLength = int32_t (*)(int32_t*, int32_t*);
using TResultText = int32_t (*)(int32_t, char16_t*);
using TRequest = int32_t (*)(const char16_t*);
using THandleRequestLength = int32_t (*)(int32_t*, const char16_t*, int32_t*);
using TBytesStart = int32_t (*)(int32_t*, const char16_t*, const uint8_t*, int32_t, int32_t*);
using TResultBytes = int32_t (*)(int32_t, uint8_t*, int32_t);
using TTextBoolean = int32_t (*)(const char16_t*, uint8_t*);
using TUnload = int32_t (*)();

}  // namespace

String GetThisModuleFolder() { return FolderOf(GetLibraryFileName()); }

// Ends in an exception in either case, so EnsureVaultLoaded returns only with a handle in place.
void RaiseVaultLoadError() {
  throw EVORNRVHostException(FileExists(GetThisModuleFolder() + kVaultFileName) ? kVaultUnloadable : kVaultAbsent);
}

// May be called any number of times; once the library is loaded it costs one atomic read.
void EnsureVaultLoaded() {
  VaultModule& module = Module();
  if (module.handle.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> guard(module.lock);
  // Another thread may have loaded the library while this one waited for the lock; without the
  // second look it would be loaded twice.
  if (module.handle.load(std::memory_order_acquire)) return;
  // The first folder that holds the file decides, as a search would; a file that does not load
  // there is a failure, not a reason to look further.
  for (const String& folder : {FolderOf(GetProgramFileName()), GetThisModuleFolder()}) {
    const String path = folder + kVaultFileName;
    // Only a missing file moves the search on, from the program's folder to this module's.
    if (!FileExists(path)) continue;
    if (HMODULE h = LoadLibraryFromPath(path)) {
      // The release store pairs with the acquire reads, so a thread that sees the handle without
      // taking the lock also sees the finished load.
      module.handle.store(h, std::memory_order_release);
      return;
    }
    break;
  }
  RaiseVaultLoadError();
}

// Does nothing if the library is not loaded, so a second call is harmless.
void UnloadVault() {
  VaultModule& module = Module();
  std::lock_guard<std::mutex> guard(module.lock);
  // The handle is taken out before the library is freed, so later calls find null and load it
  // anew.
  HMODULE h = module.handle.exchange(nullptr);
  if (!h) return;
  // The library's own Unload is optional: if the export is absent, the module is simply freed.
  if (auto unload = reinterpret_cast<TUnload>(GetProcAddress(h, "Unload"))) {
    // An exception from the library is swallowed so that FreeLibrary below is still reached.
    try {
      unload();
    } catch (...) {}
  }
  FreeLibrary(h);
}

namespace vornrv {

// The number given to Entry is used only when the export is missing. The library's own result is
// returned unchanged, here and in the functions below, and is for the caller to check.
int32_t GenerateGuid(int32_t* handle, int32_t* length) {
  return Entry<THandleLength>("GenerateGuid", 901)(handle, length);
}
// Takes the handle from GenerateGuid. No buffer size is passed, so the caller must make room
// according to the length reported there.
int32_t GetResultGenerateGuid(int32_t handle, char16_t* buffer) {
  return Entry<TResultText>("GetResultGenerateGuid", 902)(handle, buffer);
}
int32_t RegisterOrUpdate(const char16_t* request) { return Entry<TRequest>("RegisterOrUpdate", 903)(request); }
int32_t Inquire(int32_t* handle, const char16_t* request, int32_t* length) {
  return Entry<THandleRequestLength>("Inquire", 904)(handle, request, length);
}
int32_t GetResultInquire(int32_t handle, char16_t* buffer) {
  return Entry<TResultText>("GetResultInquire", 905)(handle, buffer);
}
int32_t SwitchToOffline(const char16_t* request) { return Entry<TRequest>("SwitchToOffline", 907)(request); }
// Shares code 907 with SwitchToOffline, so the code alone does not tell which of the two exports
// was absent; the online pair shares 908 in the same way.
int32_t SwitchToOfflineForHlt(const char16_t* request) {
  return Entry<TRequest>("SwitchToOfflineForHlt", 907)(request);
}
int32_t SwitchToOnline(const char16_t* request) { return Entry<TRequest>("SwitchToOnline", 908)(request); }
int32_t SwitchToOnlineForHlt(const char16_t* request) { return Entry<TRequest>("SwitchToOnlineForHlt", 908)(request); }
// dataLength is the size of the input and resultLength receives that of the output, which is
// fetched with GetResultEncryptData. DecryptData below works the same way in the other direction.
int32_t EncryptData(int32_t* handle, const char16_t* code, const uint8_t* data, int32_t dataLength,
                    int32_t* resultLength) {
  return Entry<TBytesStart>("EncryptData", 909)(handle, code, data, dataLength, resultLength);
}
// Unlike the text results, the byte results take the buffer's length as well.
int32_t GetResultEncryptData(int32_t handle, uint8_t* buffer, int32_t length) {
  return Entry<TResultBytes>("GetResultEncryptData", 910)(handle, buffer, length);
}
int32_t DecryptData(int32_t* handle, const char16_t* code, const uint8_t* encryptedData, int32_t length,
                    int32_t* resultLength) {
  return Entry<TBytesStart>("DecryptData", 911)(handle, code, encryptedData, length, resultLength);
}
int32_t GetResultDecryptData(int32_t handle, uint8_t* buffer, int32_t length) {
  return Entry<TResultBytes>("GetResultDecryptData", 912)(handle, buffer, length);
}
// Two answers come back: the return value is the library's status, and the yes or no is written
// through result. Exists and Delete have the same form.
int32_t IsValidIndividualNumber(const char16_t* number, uint8_t* result) {
  return Entry<TTextBoolean>("IsValidIndividualNumber", 913)(number, result);
}
int32_t AlterVorSystemDataInfo(const char16_t* request) {
  return Entry<TRequest>("AlterVorSystemDataInfo", 914)(request);
}
int32_t Exists(const char16_t* request, uint8_t* result) { return Entry<TTextBoolean>("Exists", 915)(request, result); }
int32_t Delete(const char16_t* request, uint8_t* result) { return Entry<TTextBoolean>("Delete", 916)(request, result); }
int32_t GetLastDeleteDate(int32_t* handle, const char16_t* request, int32_t* length) {
  return Entry<THandleRequestLength>("GetLastDeleteDate", 917)(handle, request, length);
}
int32_t GetResultGetLastDeleteDate(int32_t handle, char16_t* buffer) {
  return Entry<TResultText>("GetResultGetLastDeleteDate", 918)(handle, buffer);
}

}  // namespace vornrv

}  // namespace wz
