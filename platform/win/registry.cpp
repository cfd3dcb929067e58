/*
 * Implements a movable position in the registry data that RegistryStore holds. The object keeps a
 * root key, the path of the open key below it and the rights taken at opening; ResolveKey turns
 * most callers' key names into paths from the root. Value calls act on the open key, or on the
 * root key itself while none is open. Typed reads pass through Query, which checks no rights, and
 * typed writes through Put, which does.
 */
#include "platform/win/registry.h"

#include <sys/stat.h>

#include <functional>

#include "platform/win/path_mapper.h"

namespace wz {
namespace {

String Quoted(const String& name) { return u"'" + name + u"'"; }

[[noreturn]] void InvalidType(const String& name) { throw ERegistryException(Quoted(name) + u" のデータ型が無効です"); }
[[noreturn]] void GetFailed(const String& name) {
  throw ERegistryException(Quoted(name) + u" のデータの取得に失敗しました");
}
[[noreturn]] void SetFailed(const String& name) {
  throw ERegistryException(Quoted(name) + u" のデータの設定に失敗しました");
}

}  // namespace

TRegistry::TRegistry() = default;
TRegistry::TRegistry(uint32_t access) : FAccess(access) {}
TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY value) {
  // The open path belongs to the old root, so it is closed before the root changes.
  CloseKey();
  FRootKey = value;
}

// A leading "\" means from the root; other names are taken below the open key. With "A" open, "B"
// gives "A\B", "\B" gives "B" and "" gives "A".
String TRegistry::ResolveKey(const String& key) const {
  if (!key.empty() && key[0] == u'\\') return key.substr(1);
  if (!FOpen || FCurrentPath.empty()) return key;
  if (key.empty()) return FCurrentPath;
  return FCurrentPath + u"\\" + key;
}

bool TRegistry::OpenKey(const String& key, bool canCreate) {
  const bool relative = key.empty() || key[0] != u'\\';
  String full = ResolveKey(key);
  if (!RegistryStore::IsRootKey(FRootKey)) return false;
  bool ok = RegistryStore::KeyExists(FRootKey, full);
  if (!ok && canCreate) {
    // Creating below an open key needs that key's right to create subkeys.
    if (relative && FOpen && !(FOpenAccess & KEY_CREATE_SUB_KEY)) return false;
    ok = RegistryStore::CreateKey(FRootKey, full);
  }
  if (!ok) return false;
  // State changes from here on, so a failed open leaves the former key open with its rights.
  FOpen = true;
  FOpenAccess = FAccess;
  FCurrentPath = full;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& key) {
  String full = ResolveKey(key);
  if (!RegistryStore::KeyExists(FRootKey, full)) return false;
  FOpen = true;
  // The fixed read right replaces the object's own access, so Put, DeleteValue and creating
  // relative subkeys are refused while this key is open.
  FOpenAccess = KEY_READ;
  FCurrentPath = full;
  return true;
}

void TRegistry::CloseKey() {
  FOpen = false;
  FOpenAccess = 0;
  FCurrentPath.clear();
}

bool TRegistry::CreateKey(const String& key) {
  const bool relative = key.empty() || key[0] != u'\\';
  // Relative names need the open key's right, as in OpenKey, and it is checked before the store is
  // touched. Failure raises rather than returning false, and the open key stays the same.
  bool ok = RegistryStore::IsRootKey(FRootKey) && !(relative && FOpen && !(FOpenAccess & KEY_CREATE_SUB_KEY)) &&
            RegistryStore::CreateKey(FRootKey, ResolveKey(key));
  if (!ok) throw ERegistryException(u"キー " + key + u" の作成に失敗しました");
  return true;
}

bool TRegistry::DeleteKey(const String& key) {
  String full = ResolveKey(key);
  // An empty path stands for the root key itself and is refused. With a key open, an empty name
  // resolves to that key instead.
  if (full.empty()) return false;
  return RegistryStore::DeleteTree(FRootKey, full);
}

bool TRegistry::KeyExists(const String& key) { return RegistryStore::KeyExists(FRootKey, ResolveKey(key)); }

void TRegistry::MoveKey(const String& oldName, const String& newName, bool deleteOld) {
  String from = ResolveKey(oldName), to = ResolveKey(newName);
  // A missing source or an existing target ends the call without a sign to the caller; keys are
  // not merged.
  if (!RegistryStore::KeyExists(FRootKey, from) || RegistryStore::KeyExists(FRootKey, to)) return;
  RegistryStore::CopyKey(FRootKey, from, to);
  if (deleteOld) RegistryStore::DeleteTree(FRootKey, from);
}

bool TRegistry::HasSubKeys() {
  TRegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& info) {
  info = TRegKeyInfo();
  String path = FOpen ? FCurrentPath : String();
  auto subs = RegistryStore::SubKeyNames(FRootKey, path);
  auto vals = RegistryStore::ValueNames(FRootKey, path);
  if (!subs || !vals) return false;
  info.NumSubKeys = int32_t(subs->size());
  for (const String& s : *subs) info.MaxSubKeyLen = std::max(info.MaxSubKeyLen, int32_t(s.size()));
  info.NumValues = int32_t(vals->size());
  // Name lengths count characters, data lengths bytes: values "ab" with 4 bytes and "name" with 10
  // give MaxValueLen 4 and MaxDataLen 10.
  for (const String& v : *vals) {
    info.MaxValueLen = std::max(info.MaxValueLen, int32_t(v.size()));
    if (auto data = RegistryStore::QueryValue(FRootKey, path, v))
      info.MaxDataLen = std::max(info.MaxDataLen, int32_t(data->data.size()));
  }
  return true;
}

std::vector<String> TRegistry::GetKeyNames() {
  auto subs = RegistryStore::SubKeyNames(FRootKey, FOpen ? FCurrentPath : String());
  return subs ? *subs : std::vector<String>();
}

std::vector<String> TRegistry::GetValueNames() {
  auto vals = RegistryStore::ValueNames(FRootKey, FOpen ? FCurrentPath : String());
  return vals ? *vals : std::vector<String>();
}

std::optional<RegValue> TRegistry::Query(const String& name) {
  return RegistryStore::QueryValue(FRootKey, FOpen ? FCurrentPath : String(), name);
}

void TRegistry::Put(const String& name, const RegValue& value) {
  // With no key open the object's own access decides. A missing right and a refusal by the store
  // raise the same exception.
  uint32_t access = FOpen ? FOpenAccess : FAccess;
  if (!(access & KEY_SET_VALUE) || !RegistryStore::SetValue(FRootKey, FOpen ? FCurrentPath : String(), name, value))
    SetFailed(name);
}

bool TRegistry::ValueExists(const String& name) { return Query(name).has_value(); }

bool TRegistry::DeleteValue(const String& name) {
  uint32_t access = FOpen ? FOpenAccess : FAccess;
  return (access & KEY_SET_VALUE) && RegistryStore::DeleteValue(FRootKey, FOpen ? FCurrentPath : String(), name);
}

TRegDataType TRegistry::GetDataType(const String& name) {
  auto v = Query(name);
  if (!v) return rdUnknown;
  switch (v->type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    // REG_MULTI_SZ ends here too, so rdUnknown does not prove that a value is missing; GetDataSize
    // tells them apart with -1 for a missing one.
    default: return rdUnknown;
  }
}

int32_t TRegistry::GetDataSize(const String& name) {
  auto v = Query(name);
  return v ? int32_t(v->data.size()) : -1;
}

String TRegistry::ReadString(const String& name) {
  auto v = Query(name);
  if (!v) return String();
  if (v->type != REG_SZ && v->type != REG_EXPAND_SZ) InvalidType(name);
  return v->AsText();
}

std::vector<String> TRegistry::ReadMultiString(const String& name) {
  auto v = Query(name);
  if (!v) return {};
  if (v->type != REG_MULTI_SZ) InvalidType(name);
  return v->AsMultiText();
}

int32_t TRegistry::ReadInteger(const String& name) {
  auto v = Query(name);
  // A missing value raises here, whereas ReadString and ReadMultiString give an empty result.
  if (!v) GetFailed(name);
  if (v->type != REG_DWORD || v->data.size() != 4) InvalidType(name);
  // The bits are kept, so 0xFFFFFFFF reads as -1, the reverse of WriteInteger.
  return int32_t(v->AsDword());
}

bool TRegistry::ReadBool(const String& name) { return ReadInteger(name) != 0; }

int32_t TRegistry::ReadBinaryData(const String& name, void* buffer, int32_t bufSize) {
  auto v = Query(name);
  if (!v) return 0;
  // A negative size is ruled out before the cast, which would make it huge. A value larger than
  // the buffer raises with nothing copied, such as 8 bytes for a buffer of 4.
  if ((v->type != REG_BINARY && v->type != REG_NONE) || bufSize < 0 || v->data.size() > size_t(bufSize))
    InvalidType(name);
  if (!v->data.empty()) std::copy(v->data.begin(), v->data.end(), static_cast<uint8_t*>(buffer));
  return int32_t(v->data.size());
}

void TRegistry::WriteString(const String& name, const String& value) { Put(name, RegValue::Text(value, REG_SZ)); }
void TRegistry::WriteExpandString(const String& name, const String& value) {
  Put(name, RegValue::Text(value, REG_EXPAND_SZ));
}
void TRegistry::WriteMultiString(const String& name, const std::vector<String>& value) {
  Put(name, RegValue::MultiText(value));
}
void TRegistry::WriteInteger(const String& name, int32_t value) { Put(name, RegValue::Dword(uint32_t(value))); }
void TRegistry::WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }
void TRegistry::WriteBinaryData(const String& name, const void* buffer, int32_t bufSize) {
  // A negative size is stored as an empty value instead of wrapping to a huge one.
  Put(name, RegValue::Binary(buffer, bufSize > 0 ? size_t(bufSize) : 0));
}

bool TRegistry::SaveKey(const String& key, const String& fileName) {
  std::string host = PathMapper::ToHost(fileName);
  struct stat sb;
  if (::stat(host.c_str(), &sb) == 0) return false;
  return RegistryStore::SaveKey(FRootKey, ResolveKey(key), host);
}

bool TRegistry::RestoreKey(const String& key, const String& fileName) {
  return RegistryStore::RestoreKey(FRootKey, ResolveKey(key), PathMapper::ToHost(fileName));
}

bool TRegistry::LoadKey(const String& key, const String& fileName) {
  // The open key plays no part here, unlike in ResolveKey: the name counts from the root with or
  // without a leading "\".
  String full = key.empty() || key[0] != u'\\' ? key : key.substr(1);
  if (full.empty() || RegistryStore::KeyExists(FRootKey, full)) return false;
  if (!RegistryStore::CreateKey(FRootKey, full)) return false;
  if (RegistryStore::RestoreKey(FRootKey, full, PathMapper::ToHost(fileName))) return true;
  // The key did not exist before this call, so a failed restore removes it again with whatever was
  // read into it.
  RegistryStore::DeleteTree(FRootKey, full);
  return false;
}

bool TRegistry::UnLoadKey(const String& key) {
  String full = key.empty() || key[0] != u'\\' ? key : key.substr(1);
  return !full.empty() && RegistryStore::DeleteTree(FRootKey, full);
}

}  // namespace wz
