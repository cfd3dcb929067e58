// The personal-number vault: numbers per context (office, company, system) under key GUIDs that
// it hands out, kept encrypted in the local store while offline and in the data centre folder
// while online (vault_store.h). Requests and replies are JSON texts in UTF-16.
//
// Every entry point returns 0 on success or a code (vault_store.h); "[Fail]" of the settings file
// makes a chosen entry point return a chosen code instead. Handles of the two-phase calls name a
// reply kept until its result call fetches it. The partial build lacks "Inquire".
#include <sodium.h>

#include <cstring>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/rtl/string.h"
#include "vault_host.h"
#include "vault_store.h"

// Exports an entry point under its plain C name. Code outside the library looks it up by that
// name, so renaming a function below changes the interface.
#define NRV_EXPORT extern "C" __attribute__((visibility("default")))

using nlohmann::json;
using namespace vornrv;

namespace {

// A reply waiting for its result call; text replies are UTF-16, byte replies raw.
struct Reply {
  // Just one of the two buffers is filled, as isText says. The default is text, so whoever stores
  // bytes must clear isText first, as StartBytes does, or GetBytes will not find the reply.
  std::u16string text;
  std::vector<uint8_t> bytes;
  bool isText = true;
};

// Guards gReplies and gNextHandle only. The store files have their own cross-process lock, held by
// each ContextStore.
std::mutex gLock;
std::map<int32_t, Reply> gReplies;
int32_t gNextHandle = 1;

// Overwrites the contents before the memory is freed, since a reply may hold decrypted numbers.
// sodium_memzero is used because a plain memset on a dying buffer may be optimised away. Sizes are
// in bytes, hence the factor for UTF-16.
void Forget(Reply& reply) {
  if (!reply.text.empty()) sodium_memzero(reply.text.data(), reply.text.size() * sizeof(char16_t));
  if (!reply.bytes.empty()) sodium_memzero(reply.bytes.data(), reply.bytes.size());
}

// Takes over the reply and returns the handle that fetches it. Number and map entry are made under
// one lock, so concurrent callers do not receive the same handle.
int32_t Keep(Reply reply) {
  std::lock_guard<std::mutex> guard(gLock);
  const int32_t handle = gNextHandle++;
  if (gNextHandle <= 0) gNextHandle = 1;
  gReplies[handle] = std::move(reply);
  return handle;
}

// The reply of a handle, once; false for a handle unknown or of the other kind.
bool Take(int32_t handle, bool isText, Reply& out) {
  std::lock_guard<std::mutex> guard(gLock);
  auto it = gReplies.find(handle);
  // A handle of the other kind leaves the reply in the map, so the matching result call can still
  // fetch it.
  if (it == gReplies.end() || it->second.isText != isText) return false;
  out = std::move(it->second);
  // Erased under the same lock as the lookup: of two threads fetching one handle, the second gets
  // false.
  gReplies.erase(it);
  return true;
}

json Parse(const char16_t* request) {
  // With exceptions off, malformed text yields a discarded value, which is not an object either,
  // so one test covers bad syntax and a wrong top-level type.
  json j = json::parse(ToUtf8(request), nullptr, false);
  if (!j.is_object()) throw VaultError{kBadRequest};
  return j;
}

// A missing or non-text member is refused, but an empty text passes; callers that need content
// must check it themselves.
std::string Member(const json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) throw VaultError{kBadRequest};
  return it->get<std::string>();
}

Context ContextOf(const json& request, const char* member = "VorSystemDataInfo") {
  auto it = request.find(member);
  if (it == request.end() || !it->is_object()) throw VaultError{kBadRequest};
  // The values go in by position, so this order must match the field order of Context.
  return Context{Member(*it, "AoCode"), Member(*it, "CcCode"), Member(*it, "OrganizationCode"), Member(*it, "SystemId"),
                 Member(*it, "LocalStoreDirectoryPath")};
}

// Runs one entry point: the injected failure first, then the work; every failure is a code.
template <class Work>
int32_t Run(const char* entryPoint, Work work) {
  // Comes before the work, so an injected failure leaves stores, replies and output arguments
  // untouched.
  if (const int32_t code = FailureCode(entryPoint)) return code;
  try {
    return work();
  } catch (const VaultError& e) {
    return e.code;
  } catch (...) {
    // Other exceptions, such as a failed allocation, also end here, because none may cross the C
    // boundary.
    return kBadRequest;
  }
}

std::u16string NewGuid() {
  int length = 32;
  if (const auto setting = Setting("Guid", "Length")) length = std::atoi(setting->c_str());
  // A non-numeric setting gives 0 from atoi and so falls back to 32 as well. At 32 hex digits of 4
  // bits each, a GUID carries 128 random bits.
  if (length < 1 || length > 64) length = 32;
  static const char* digits = "0123456789ABCDEF";
  std::u16string guid;
  while (int(guid.size()) < length) guid.push_back(char16_t(digits[randombytes_uniform(16)]));
  return guid;
}

int32_t Switch(const char16_t* request, bool online, bool withCooperation) {
  const json j = Parse(request);
  Context context = ContextOf(j);
  bool cooperates = false;
  if (withCooperation) {
    // The flag is checked before anything moves, so a request without it fails with both contexts
    // unchanged.
    auto it = j.find("CooperatesYkl");
    if (it == j.end() || !it->is_boolean()) throw VaultError{kBadRequest};
    cooperates = it->get<bool>();
  }
  // The temporary store gives up its lock at the end of this statement, before the second context
  // is locked.
  ContextStore(context).MoveTo(online);
  // The office-management edition moves the cooperation service's numbers of the company too.
  if (cooperates && context.systemId != "YKL.NET") {
    // Only the system changes; office, company and local store stay those of the request. A
    // context that already is this system was moved above and is not moved twice.
    context.systemId = "YKL.NET";
    ContextStore(context).MoveTo(online);
  }
  return 0;
}

int32_t GetText(int32_t handle, char16_t* buffer) {
  // Tested before Take, so a call with a null buffer does not use up the reply.
  if (!buffer) return kBadArgument;
  Reply reply;
  if (!Take(handle, true, reply)) return kUnknownHandle;
  // Copies the terminator too, while the length announced by the first call excludes it. For a
  // 32-character GUID the caller must provide 33 units, 66 bytes.
  std::memcpy(buffer, reply.text.c_str(), (reply.text.size() + 1) * sizeof(char16_t));
  Forget(reply);
  return 0;
}

int32_t GetBytes(int32_t handle, uint8_t* buffer, int32_t length) {
  Reply reply;
  if (!Take(handle, false, reply)) return kUnknownHandle;
  // The length must equal the announced one exactly. A mismatch discards the reply, so a retry
  // gets kUnknownHandle and the caller has to start again.
  if (length != int32_t(reply.bytes.size()) || (length > 0 && !buffer)) {
    Forget(reply);
    return kBadArgument;
  }
  if (length > 0) std::memcpy(buffer, reply.bytes.data(), reply.bytes.size());
  Forget(reply);
  return 0;
}

int32_t StartBytes(int32_t* handle, const uint8_t* data, int32_t length, int32_t* resultLength, bool seal,
                   const char16_t* code) {
  // Null data is accepted with length 0. Outputs are written only after the sealing or opening has
  // succeeded.
  if (!handle || !resultLength || length < 0 || (length > 0 && !data)) return kBadArgument;
  Reply reply;
  reply.isText = false;
  reply.bytes = seal ? SealBytes(data, size_t(length), ToUtf8(code)) : OpenBytes(data, size_t(length), ToUtf8(code));
  *resultLength = int32_t(reply.bytes.size());
  *handle = Keep(std::move(reply));
  return 0;
}

// Checks the twelfth digit against the other eleven. From the right, these are weighted 2 to 7,
// then 2 to 6. For 123456789018 the sum is 212, the remainder by 11 is 3, and 11 - 3 = 8 matches
// the last digit. Remainders 0 and 1 both call for check digit 0.
bool ValidNumber(const std::string& n) {
  if (n.size() != 12) return false;
  int sum = 0;
  for (size_t i = 0; i < 12; ++i) {
    if (n[i] < '0' || n[i] > '9') return false;
  }
  for (int p = 1; p <= 11; ++p) sum += (n[11 - p] - '0') * (p <= 6 ? p + 1 : p - 5);
  const int r = sum % 11;
  return n[11] - '0' == (r <= 1 ? 0 : 11 - r);
}

}  // namespace

NRV_EXPORT int32_t GenerateGuid(int32_t* Handle, int32_t* Length) {
  return Run("GenerateGuid", [&] {
    if (!Handle || !Length) return kBadArgument;
    Reply reply;
    reply.text = NewGuid();
    *Length = int32_t(reply.text.size());
    *Handle = Keep(std::move(reply));
    return 0;
  });
}

NRV_EXPORT int32_t GetResultGenerateGuid(int32_t Handle, char16_t* Buffer) {
  return Run("GetResultGenerateGuid", [&] { return GetText(Handle, Buffer); });
}

NRV_EXPORT int32_t RegisterOrUpdate(const char16_t* Request) {
  return Run("RegisterOrUpdate", [&] {
    const json j = Parse(Request);
    auto list = j.find("IndividualNumbers");
    if (list == j.end() || !list->is_array()) throw VaultError{kBadRequest};
    // Held as a named object so that its lock spans Load and Save; otherwise another process could
    // write in between and lose its change.
    ContextStore store(ContextOf(j));
    SealedNumbers numbers = store.Load();
    for (const json& item : *list) {
      if (!item.is_object()) throw VaultError{kBadRequest};
      const std::string guid = Member(item, "KeyGuid");
      std::string value = Member(item, "Value");
      if (guid.empty()) throw VaultError{kBadRequest};
      // A known GUID is overwritten, and of duplicates in one request the last wins.
      numbers[guid] = Seal(value);
      Wipe(value);
    }
    // Saved once after the whole list, so a bad item leaves the stored numbers as they were.
    store.Save(numbers);
    return 0;
  });
}

#ifndef VORNRV_PARTIAL
NRV_EXPORT int32_t Inquire(int32_t* Handle, const char16_t* Request, int32_t* Length) {
  return Run("Inquire", [&] {
    if (!Handle || !Length) return kBadArgument;
    const json j = Parse(Request);
    auto guids = j.find("KeyGuids");
    if (guids == j.end() || !guids->is_array()) throw VaultError{kBadRequest};
    // The lock ends with this statement; the numbers are opened from the loaded copy.
    const SealedNumbers numbers = ContextStore(ContextOf(j)).Load();
    json found = json::array();
    for (const json& guid : *guids) {
      if (!guid.is_string()) throw VaultError{kBadRequest};
      auto it = numbers.find(guid.get<std::string>());
      if (it == numbers.end()) continue;  // a GUID without a number is left out of the reply
      std::string value = Open(it->second);
      found.push_back({{"KeyGuid", it->first}, {"Value", value}});
      Wipe(value);
    }
    // The last argument escapes non-ASCII characters, so the text is pure ASCII and its UTF-16
    // length equals its byte count.
    std::string text = json{{"IndividualNumbers", found}}.dump(-1, ' ', true);
    Reply reply;
    reply.text = wz::FromUtf8(text);
    Wipe(text);
    *Length = int32_t(reply.text.size());
    *Handle = Keep(std::move(reply));
    return 0;
  });
}
#endif

NRV_EXPORT int32_t GetResultInquire(int32_t Handle, char16_t* Buffer) {
  return Run("GetResultInquire", [&] { return GetText(Handle, Buffer); });
}

NRV_EXPORT int32_t SwitchToOffline(const char16_t* Request) {
  return Run("SwitchToOffline", [&] { return Switch(Request, false, false); });
}
NRV_EXPORT int32_t SwitchToOfflineForHlt(const char16_t* Request) {
  return Run("SwitchToOfflineForHlt", [&] { return Switch(Request, false, true); });
}
NRV_EXPORT int32_t SwitchToOnline(const char16_t* Request) {
  return Run("SwitchToOnline", [&] { return Switch(Request, true, false); });
}
NRV_EXPORT int32_t SwitchToOnlineForHlt(const char16_t* Request) {
  return Run("SwitchToOnlineForHlt", [&] { return Switch(Request, true, true); });
}

NRV_EXPORT int32_t EncryptData(int32_t* Handle, const char16_t* Code, const uint8_t* Data, int32_t DataLength,
                               int32_t* ResultLength) {
  return Run("EncryptData", [&] { return StartBytes(Handle, Data, DataLength, ResultLength, true, Code); });
}
NRV_EXPORT int32_t GetResultEncryptData(int32_t Handle, uint8_t* Buffer, int32_t Length) {
  return Run("GetResultEncryptData", [&] { return GetBytes(Handle, Buffer, Length); });
}
NRV_EXPORT int32_t DecryptData(int32_t* Handle, const char16_t* Code, const uint8_t* EncryptedData, int32_t Length,
                               int32_t* ResultLength) {
  return Run("DecryptData", [&] { return StartBytes(Handle, EncryptedData, Length, ResultLength, false, Code); });
}
NRV_EXPORT int32_t GetResultDecryptData(int32_t Handle, uint8_t* Buffer, int32_t Length) {
  return Run("GetResultDecryptData", [&] { return GetBytes(Handle, Buffer, Length); });
}

NRV_EXPORT int32_t IsValidIndividualNumber(const char16_t* Number, uint8_t* Result) {
  return Run("IsValidIndividualNumber", [&] {
    if (!Result) return kBadArgument;
    *Result = ValidNumber(ToUtf8(Number)) ? 1 : 0;
    return 0;
  });
}

NRV_EXPORT int32_t AlterVorSystemDataInfo(const char16_t* Request) {
  return Run("AlterVorSystemDataInfo", [&] {
    const json j = Parse(Request);
    const Context before = ContextOf(j, "BeforeVorSystemDataInfo");
    const Context after = ContextOf(j, "AfterVorSystemDataInfo");
    SealedNumbers moved;
    {
      // This scope releases the first lock before the second is taken. When both contexts are the
      // same, the store is emptied here and filled again below.
      ContextStore from(before);
      moved = from.Load();
      from.Save(SealedNumbers());
    }
    ContextStore to(after);
    SealedNumbers numbers = to.Load();
    // Sealed texts move unopened, as Seal takes no context. On a shared GUID the moved number
    // replaces the target's.
    for (const auto& [guid, sealed] : moved) numbers[guid] = sealed;
    to.Save(numbers);
    return 0;
  });
}

NRV_EXPORT int32_t Exists(const char16_t* Request, uint8_t* Result) {
  return Run("Exists", [&] {
    if (!Result) return kBadArgument;
    *Result = ContextStore(ContextOf(Parse(Request))).Load().empty() ? 0 : 1;
    return 0;
  });
}

NRV_EXPORT int32_t Delete(const char16_t* Request, uint8_t* Result) {
  return Run("Delete", [&] {
    if (!Result) return kBadArgument;
    *Result = ContextStore(ContextOf(Parse(Request))).DeleteAll() ? 1 : 0;
    return 0;
  });
}

NRV_EXPORT int32_t GetLastDeleteDate(int32_t* Handle, const char16_t* Request, int32_t* Length) {
  return Run("GetLastDeleteDate", [&] {
    if (!Handle || !Length) return kBadArgument;
    Reply reply;
    // A context never deleted still gives a successful reply, holding the 1899 date.
    reply.text = wz::FromUtf8(ContextStore(ContextOf(Parse(Request))).LastDeleteDate());
    *Length = int32_t(reply.text.size());
    *Handle = Keep(std::move(reply));
    return 0;
  });
}
NRV_EXPORT int32_t GetResultGetLastDeleteDate(int32_t Handle, char16_t* Buffer) {
  return Run("GetResultGetLastDeleteDate", [&] { return GetText(Handle, Buffer); });
}

// Forgets the replies nobody fetched.
NRV_EXPORT int32_t Unload() {
  std::lock_guard<std::mutex> guard(gLock);
  for (auto& [handle, reply] : gReplies) Forget(reply);
  // gNextHandle runs on, so a handle from before this call does not immediately name a new reply.
  gReplies.clear();
  return 0;
}
