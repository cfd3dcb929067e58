#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/string.h"
#include "platform/win/registry_store.h"

namespace wz {

// One key of a hive in memory: its values and subkeys in the order they were made (the order
// enumeration gives), each also found by name without case in O(log n). Teardown, copying and
// writing walk the tree without recursion, so no depth of a file can exhaust the stack.
class RegistryKey {
public:
  explicit RegistryKey(String name = String()) : FName(std::move(name)) {}
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  const String& Name() const { return FName; }
  const std::list<RegistryKey>& Children() const { return FChildren; }
  const std::list<std::pair<String, RegValue>>& Values() const { return FValues; }

  RegistryKey* Child(const String& name);
  const RegistryKey* Child(const String& name) const;
  RegistryKey& AddChild(const String& name);  // REQUIRES: no child of that name
  RegistryKey& ChildOrNew(const String& name);
  // Removes a child with its whole subtree; false when there is none.
  bool RemoveChild(const String& name);

  const RegValue* Value(const String& name) const;
  void SetValue(const String& name, const RegValue& value);
  bool RemoveValue(const String& name);

  // Replaces this key's values and subkeys by those of `other`, which is left empty.
  void TakeContents(RegistryKey& other);
  // Merges `src` into this key: values replaced, subkeys merged level by level.
  void Merge(const RegistryKey& src);
  // Levels below this key (0 for a key without subkeys).
  size_t Height() const;

private:
  using ChildList = std::list<RegistryKey>;
  using ValueList = std::list<std::pair<String, RegValue>>;

  String FName;
  ChildList FChildren;
  std::map<String, ChildList::iterator> FChildByName;  // keyed by the upper-cased name
  ValueList FValues;
  std::map<String, ValueList::iterator> FValueByName;  // keyed by the upper-cased name
};

// Keys deeper than this below a hive root are refused, as the platform refuses them.
inline constexpr size_t kMaxRegistryDepth = 512;

// The levels of a key path ("a\b\c"), empty levels dropped.
std::vector<String> SplitRegistryPath(const String& path);

// The text form of a tree. One record per line, text in UTF-8 with "\", CR and LF escaped:
//   WZREG 1 [<token>]                         the header; the token changes with every write
//   K <key path below the file's root>
//   V <type> <hex bytes or -> <value name>
std::string SerializeRegistry(const RegistryKey& root, const std::string& token = std::string());
// A damaged file yields what could be read (a registry never refuses to start); keys deeper than
// kMaxRegistryDepth and their values are dropped.
std::unique_ptr<RegistryKey> ParseRegistry(const std::string& text);
// The token of a serialized tree's header (empty when it has none).
std::string RegistryToken(const std::string& headerLine);

}  // namespace wz
