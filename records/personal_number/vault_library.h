#pragma once
// The vault library "VORNRV.dll": loaded on first use and kept until this library unloads, and
// one thin call per entry point. Each call makes sure the library is loaded, looks its entry point
// up by name every time, raises EIndividualNumberStorageException with the entry point's code
// when the library lacks it, and returns the entry point's own code (0 = success).
//
// Texts are zero-terminated UTF-16, handles and lengths 32-bit integers, Boolean results one byte.
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// Loads the library by absolute path, never through a search: from the host program's folder
// when it is there, else from this library's folder. REQUIRES nothing; raises the load failure.
void EnsureVaultLoaded();
// Raises EVORNRVHostException: 199 when "VORNRV.dll" lies beside this library, else 105.
[[noreturn]] void RaiseVaultLoadError();
// This library's folder with a trailing "\".
String GetThisModuleFolder();
// Calls "Unload" when the library exports it, ignoring its result and failures, and frees it.
void UnloadVault();

namespace vornrv {

int32_t GenerateGuid(int32_t* handle, int32_t* length);
int32_t GetResultGenerateGuid(int32_t handle, char16_t* buffer);
int32_t RegisterOrUpdate(const char16_t* request);
int32_t Inquire(int32_t* handle, const char16_t* request, int32_t* length);
int32_t GetResultInquire(int32_t handle, char16_t* buffer);
int32_t SwitchToOffline(const char16_t* request);
int32_t SwitchToOfflineForHlt(const char16_t* request);
int32_t SwitchToOnline(const char16_t* request);
int32_t SwitchToOnlineForHlt(const char16_t* request);
int32_t EncryptData(int32_t* handle, const char16_t* code, const uint8_t* data, int32_t dataLength,
                    int32_t* resultLength);
int32_t GetResultEncryptData(int32_t handle, uint8_t* buffer, int32_t length);
int32_t DecryptData(int32_t* handle, const char16_t* code, const uint8_t* encryptedData, int32_t length,
                    int32_t* resultLength);
int32_t GetResultDecryptData(int32_t handle, uint8_t* buffer, int32_t length);
int32_t IsValidIndividualNumber(const char16_t* number, uint8_t* result);
int32_t AlterVorSystemDataInfo(const char16_t* request);
int32_t Exists(const char16_t* request, uint8_t* result);
int32_t Delete(const char16_t* request, uint8_t* result);
int32_t GetLastDeleteDate(int32_t* handle, const char16_t* request, int32_t* length);
int32_t GetResultGetLastDeleteDate(int32_t handle, char16_t* buffer);

}  // namespace vornrv

}  // namespace wz
