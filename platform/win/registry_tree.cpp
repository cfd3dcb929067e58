/*
 * Holds a hive as nested keys and converts it to and from line-based text. Lists own the subkeys
 * and values, while maps hold iterators into those lists, so an insertion or removal must change
 * both. Whole-tree work runs on explicit work lists. In the text, a K line selects the key that
 * the following V lines fill, which is how ParseRegistry rebuilds what SerializeRegistry wrote.
 */
#include "platform/win/registry_tree.h"

#include <cstdlib>
#include <sstream>

#include "platform/rtl/string_utils.h"

namespace wz {

RegistryKey::~RegistryKey() {
  // Each key is destroyed only once its subkeys have moved to the work list, so the destructor
  // never recurses.
  ChildList pending;
  pending.splice(pending.end(), FChildren);
  while (!pending.empty()) {
    // Splicing moves the list nodes without copying them. Once the front key's subkeys are at the
    // end of the list, pop_front destroys a key with no children left.
    pending.splice(pending.end(), pending.front().FChildren);
    pending.pop_front();
  }
}

RegistryKey* RegistryKey::Child(const String& name) {
  auto it = FChildByName.find(AnsiUpperCase(name));
  return it == FChildByName.end() ? nullptr : &*it->second;
}

const RegistryKey* RegistryKey::Child(const String& name) const { return const_cast<RegistryKey*>(this)->Child(name); }

// With a name already present, emplace would leave the map as it was, and the new child would be
// listed but not found by name.
RegistryKey& RegistryKey::AddChild(const String& name) {
  FChildren.emplace_back(name);
  auto it = std::prev(FChildren.end());
  FChildByName.emplace(AnsiUpperCase(name), it);
  return *it;
}

RegistryKey& RegistryKey::ChildOrNew(const String& name) {
  RegistryKey* c = Child(name);
  return c ? *c : AddChild(name);
}

bool RegistryKey::RemoveChild(const String& name) {
  auto it = FChildByName.find(AnsiUpperCase(name));
  if (it == FChildByName.end()) return false;
  // The list node goes first because its iterator is read from the map entry erased next.
  FChildren.erase(it->second);
  FChildByName.erase(it);
  return true;
}

const RegValue* RegistryKey::Value(const String& name) const {
  auto it = FValueByName.find(AnsiUpperCase(name));
  return it == FValueByName.end() ? nullptr : &it->second->second;
}

void RegistryKey::SetValue(const String& name, const RegValue& value) {
  String key = AnsiUpperCase(name);
  auto it = FValueByName.find(key);
  if (it != FValueByName.end()) {
    // Replacing keeps the value's place in the order and its first spelling: setting "PATH" after
    // "Path" still lists "Path".
    it->second->second = value;
    return;
  }
  FValues.emplace_back(name, value);
  FValueByName.emplace(std::move(key), std::prev(FValues.end()));
}

bool RegistryKey::RemoveValue(const String& name) {
  auto it = FValueByName.find(AnsiUpperCase(name));
  if (it == FValueByName.end()) return false;
  FValues.erase(it->second);
  FValueByName.erase(it);
  return true;
}

// The key keeps its own name; only its contents change hands. other must be a different key, since
// passing the key itself would leave it empty.
void RegistryKey::TakeContents(RegistryKey& other) {
  RegistryKey old;  // this key's former subtree, torn down when it goes out of scope
  old.FChildren.swap(FChildren);
  old.FChildByName.swap(FChildByName);
  FValues.clear();
  FValueByName.clear();
  // Swapping lists keeps their iterators valid, so the name indexes move along.
  FChildren.swap(other.FChildren);
  FChildByName.swap(other.FChildByName);
  FValues.swap(other.FValues);
  FValueByName.swap(other.FValueByName);
}

// The two trees must not overlap, or the walk could meet subkeys it has just added; CopyKey
// therefore merges from a separate copy. Subkeys are created while their source list is read in
// order, so new ones keep the source order.
void RegistryKey::Merge(const RegistryKey& src) {
  std::vector<std::pair<RegistryKey*, const RegistryKey*>> work{{this, &src}};
  while (!work.empty()) {
    auto [dst, from] = work.back();
    work.pop_back();
    for (const auto& [name, v] : from->FValues) dst->SetValue(name, v);
    for (const RegistryKey& c : from->FChildren) work.emplace_back(&dst->ChildOrNew(c.FName), &c);
  }
}

size_t RegistryKey::Height() const {
  size_t height = 0;
  std::vector<std::pair<const RegistryKey*, size_t>> work{{this, 0}};
  while (!work.empty()) {
    auto [key, depth] = work.back();
    work.pop_back();
    height = std::max(height, depth);
    for (const RegistryKey& c : key->FChildren) work.emplace_back(&c, depth + 1);
  }
  return height;
}

// "\a\\b\" gives {"a", "b"}; an empty path or one of backslashes alone gives no levels, which
// callers take as the root.
std::vector<String> SplitRegistryPath(const String& path) {
  std::vector<String> parts;
  String cur;
  for (Char c : path) {
    if (c == u'\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

namespace {

// Line breaks must be escaped because a record ends at one. Working byte by byte is sound, since
// bytes of multi-byte UTF-8 characters are all 0x80 or above.
std::string Escape(const String& s) {
  std::string u = ToUtf8(s), out;
  for (char c : u) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

String Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Taking both characters at once keeps an escaped backslash followed by "n" from being read as
    // a line break. A lone backslash at the end is kept as it is.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += s[i];
    }
  }
  return FromUtf8(out);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void WriteValues(const RegistryKey& key, std::string& out) {
  static const char* hex = "0123456789abcdef";
  for (const auto& [name, v] : key.Values()) {
    std::string h;
    for (uint8_t b : v.data) {
      h += hex[b >> 4];
      h += hex[b & 15];
    }
    // The name comes last because it may contain spaces, and "-" keeps the data field from being
    // empty. A REG_DWORD of 1 named "Count" becomes "V 4 01000000 Count".
    out += "V " + std::to_string(v.type) + " " + (h.empty() ? "-" : h) + " " + Escape(name) + "\n";
  }
}

}  // namespace

std::string SerializeRegistry(const RegistryKey& root, const std::string& token) {
  std::string out = token.empty() ? "WZREG 1\n" : "WZREG 1 " + token + "\n";
  // Depth first, a key before its subkeys, subkeys in their order: the stack holds them reversed.
  std::vector<std::pair<const RegistryKey*, String>> work{{&root, String()}};
  while (!work.empty()) {
    auto [key, path] = std::move(work.back());
    work.pop_back();
    // The root's path is empty, so its record is just "K " with the space, which ParseRegistry
    // still accepts.
    out += "K " + Escape(path) + "\n";
    WriteValues(*key, out);
    for (auto it = key->Children().rbegin(); it != key->Children().rend(); ++it)
      work.emplace_back(&*it, path.empty() ? it->Name() : path + u"\\" + it->Name());
  }
  return out;
}

std::string RegistryToken(const std::string& headerLine) {
  static const std::string prefix = "WZREG 1 ";
  if (headerLine.rfind(prefix, 0) != 0) return std::string();
  std::string token = headerLine.substr(prefix.size());
  if (!token.empty() && token.back() == '\n') token.pop_back();
  return token;
}

std::unique_ptr<RegistryKey> ParseRegistry(const std::string& text) {
  auto root = std::make_unique<RegistryKey>();
  RegistryKey* cur = root.get();  // null while inside a key that is dropped
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() >= 2 && line[0] == 'K' && line[1] == ' ') {
      std::vector<String> parts = SplitRegistryPath(Unescape(line.substr(2)));
      if (parts.size() > kMaxRegistryDepth) {
        // Values that follow are skipped until the next K line, so they cannot land in the key
        // read before.
        cur = nullptr;
        continue;
      }
      cur = root.get();
      // Missing parents are made on the way, so a subkey's record may come before its parent's,
      // and a repeated key adds to the first.
      for (const String& p : parts) cur = &cur->ChildOrNew(p);
    } else if (cur && line.size() >= 2 && line[0] == 'V' && line[1] == ' ') {
      // a and b are the spaces around the data field: in "V 4 01000000 Count" they are at 3 and
      // 12, and the name starts at 13.
      size_t a = line.find(' ', 2);
      if (a == std::string::npos) continue;
      size_t b = line.find(' ', a + 1);
      if (b == std::string::npos) continue;
      RegValue v;
      v.type = uint32_t(std::strtoul(line.substr(2, a - 2).c_str(), nullptr, 10));
      std::string h = line.substr(a + 1, b - a - 1);
      if (h != "-") {
        for (size_t i = 0; i + 1 < h.size(); i += 2) {
          int hi = HexDigit(h[i]), lo = HexDigit(h[i + 1]);
          // A bad digit ends the data, but the bytes before it are kept and the value is still
          // set.
          if (hi < 0 || lo < 0) break;
          v.data.push_back(uint8_t(hi << 4 | lo));
        }
      }
      cur->SetValue(Unescape(line.substr(b + 1)), v);
    }
  }
  return root;
}

}  // namespace wz
