#pragma once
#include <cstdint>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/string.h"
#include "platform/win/registry_store.h"
#include "wzeinfo/errors.h"

namespace wz {

inline constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr uint32_t KEY_READ = 0x20019;
inline constexpr uint32_t KEY_WRITE = 0x20006;
inline constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegKeyInfo {
  int32_t NumSubKeys = 0;
  int32_t MaxSubKeyLen = 0;
  int32_t NumValues = 0;
  int32_t MaxValueLen = 0;
  int32_t MaxDataLen = 0;
};

// The platform's registry object over the file-backed store: one root key, at most one open key,
// an access mask that a handle opened by this object carries (values are written only through a
// key opened with KEY_SET_VALUE). A key name that starts with "\" is taken from the root; any
// other is relative to the open key when one is open.
class TRegistry {
public:
  TRegistry();  // HKEY_CURRENT_USER, KEY_ALL_ACCESS
  explicit TRegistry(uint32_t access);
  virtual ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRootKey; }
  virtual void SetRootKey(HKEY value);  // closes the open key
  uint32_t Access() const { return FAccess; }
  void SetAccess(uint32_t access) { FAccess = access; }
  bool HasCurrentKey() const { return FOpen; }
  const String& CurrentPath() const { return FCurrentPath; }

  virtual bool OpenKey(const String& key, bool canCreate);
  bool OpenKeyReadOnly(const String& key);
  virtual void CloseKey();
  virtual bool CreateKey(const String& key);  // raises when the key cannot be created
  virtual bool DeleteKey(const String& key);  // the key with its whole subtree
  virtual bool KeyExists(const String& key);
  // Copies the key with values and subkeys; nothing when OldName is missing or NewName exists.
  virtual void MoveKey(const String& oldName, const String& newName, bool deleteOld);
  bool HasSubKeys();
  bool GetKeyInfo(TRegKeyInfo& info);
  std::vector<String> GetKeyNames();
  std::vector<String> GetValueNames();

  bool ValueExists(const String& name);
  bool DeleteValue(const String& name);
  TRegDataType GetDataType(const String& name);
  int32_t GetDataSize(const String& name);  // -1 when the value is missing

  // Readers raise ERegistryException on a value of another type; ReadString of a missing value is
  // empty, the other readers raise.
  String ReadString(const String& name);
  std::vector<String> ReadMultiString(const String& name);
  int32_t ReadInteger(const String& name);
  bool ReadBool(const String& name);
  int32_t ReadBinaryData(const String& name, void* buffer, int32_t bufSize);
  void WriteString(const String& name, const String& value);
  void WriteExpandString(const String& name, const String& value);
  void WriteMultiString(const String& name, const std::vector<String>& value);
  void WriteInteger(const String& name, int32_t value);
  void WriteBool(const String& name, bool value);
  void WriteBinaryData(const String& name, const void* buffer, int32_t bufSize);

  // Save to / restore from a file (a Windows-form path); SaveKey refuses an existing file.
  bool SaveKey(const String& key, const String& fileName);
  bool RestoreKey(const String& key, const String& fileName);
  // A saved file loaded as a key directly below the root, and removed again.
  bool LoadKey(const String& key, const String& fileName);
  bool UnLoadKey(const String& key);

  // The full path (below the root) that a key name stands for.
  String ResolveKey(const String& key) const;

private:
  std::optional<RegValue> Query(const String& name);
  void Put(const String& name, const RegValue& value);
  void CopyTree(const String& from, const String& to);

  HKEY FRootKey = HKEY_CURRENT_USER;
  uint32_t FAccess = KEY_ALL_ACCESS;
  bool FOpen = false;
  uint32_t FOpenAccess = 0;
  String FCurrentPath;
};

}  // namespace wz
