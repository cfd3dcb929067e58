#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// Predefined root keys, with the values the system's callers know them by.
using HKEY = uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_MULTI_SZ = 7;

// A value as the registry keeps it: its type and raw bytes (text as UTF-16LE with terminators).
struct RegValue {
  uint32_t type = REG_NONE;
  std::vector<uint8_t> data;

  static RegValue Text(const String& s, uint32_t type = REG_SZ);
  static RegValue Dword(uint32_t v);
  static RegValue Binary(const void* p, size_t n);
  static RegValue MultiText(const std::vector<String>& items);
  String AsText() const;  // up to the first terminator
  std::vector<String> AsMultiText() const;
  uint32_t AsDword() const;  // 0 unless 4 bytes
};

// The file-backed registry: one file per hive under "<suite root>/registry" (folder 0700, files
// 0600: they are the user's own), names compared without case. Each call is one transaction under a
// lock file; a change is written to a temporary file and renamed over the hive, so other processes
// see the old or the new tree, never half of one. A process keeps the tree it last read and reads the
// file again only when another write changed it. Keys lie at most 512 levels below a hive root;
// creating, copying or restoring deeper is refused.
// Key paths are relative to the hive root, levels separated by "\" (empty: the root itself).
class RegistryStore {
public:
  static bool IsRootKey(HKEY key);
  static bool KeyExists(HKEY hive, const String& path);
  // Creates every missing level; false when the path is not valid or lies deeper than 512 levels.
  static bool CreateKey(HKEY hive, const String& path);
  // Deletes one key; as on Windows, a key that still has subkeys is refused.
  static bool DeleteKey(HKEY hive, const String& path);
  // Deletes a key with its whole subtree in one transaction.
  static bool DeleteTree(HKEY hive, const String& path);
  // Nothing when the key is missing.
  static std::optional<std::vector<String>> SubKeyNames(HKEY hive, const String& path);
  static std::optional<std::vector<String>> ValueNames(HKEY hive, const String& path);
  // keyFound tells a missing key from a missing value.
  static std::optional<RegValue> QueryValue(HKEY hive, const String& path, const String& name,
                                            bool* keyFound = nullptr);
  static bool SetValue(HKEY hive, const String& path, const String& name, const RegValue& value);
  static bool DeleteValue(HKEY hive, const String& path, const String& name);
  // Copies a key with its values and subkeys; false when the source is missing.
  static bool CopyKey(HKEY hive, const String& from, const String& to);
  // Writes a key's subtree to a host file / replaces a key's subtree by a saved one.
  static bool SaveKey(HKEY hive, const String& path, const std::string& hostFile);
  static bool RestoreKey(HKEY hive, const String& path, const std::string& hostFile);

  // How often this process has parsed a hive file.
  static uint64_t TEST_HiveParses();
};

}  // namespace wz
