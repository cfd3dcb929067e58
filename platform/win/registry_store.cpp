#include "platform/win/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/win/file_replace.h"
#include "platform/win/path_mapper.h"

namespace wz {

RegValue RegValue::Text(const String& s, uint32_t type) {
  RegValue v;
  v.type = type;
  for (Char c : s) {
    v.data.push_back(uint8_t(c & 0xFF));
    v.data.push_back(uint8_t(c >> 8));
  }
  v.data.push_back(0);
  v.data.push_back(0);
  return v;
}

RegValue RegValue::Dword(uint32_t x) {
  RegValue v;
  v.type = REG_DWORD;
  for (int i = 0; i < 4; ++i) v.data.push_back(uint8_t(x >> (8 * i)));
  return v;
}

RegValue RegValue::Binary(const void* p, size_t n) {
  RegValue v;
  v.type = REG_BINARY;
  const uint8_t* b = static_cast<const uint8_t*>(p);
  v.data.assign(b, b + n);
  return v;
}

RegValue RegValue::MultiText(const std::vector<String>& items) {
  RegValue v;
  v.type = REG_MULTI_SZ;
  for (const String& s : items) {
    RegValue one = Text(s);
    v.data.insert(v.data.end(), one.data.begin(), one.data.end());
  }
  v.data.push_back(0);
  v.data.push_back(0);
  return v;
}

namespace {

String Utf16Of(const std::vector<uint8_t>& d) {
  String s;
  for (size_t i = 0; i + 1 < d.size(); i += 2) s.push_back(Char(d[i] | (d[i + 1] << 8)));
  return s;
}

}  // namespace

String RegValue::AsText() const {
  String s = Utf16Of(data);
  if (size_t z = s.find(Char(0)); z != String::npos) s.resize(z);
  return s;
}

std::vector<String> RegValue::AsMultiText() const {
  std::vector<String> items;
  String all = Utf16Of(data), cur;
  for (Char c : all) {
    if (c == 0) {
      if (cur.empty()) break;
      items.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) items.push_back(cur);
  return items;
}

uint32_t RegValue::AsDword() const {
  if (data.size() != 4) return 0;
  return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
}

namespace {

struct Node {
  String name;
  std::vector<std::pair<String, RegValue>> values;
  std::vector<std::unique_ptr<Node>> children;

  Node* Child(const String& n) const {
    for (const auto& c : children)
      if (SamePathText(c->name, n)) return c.get();
    return nullptr;
  }
  RegValue* Value(const String& n) {
    for (auto& v : values)
      if (SamePathText(v.first, n)) return &v.second;
    return nullptr;
  }
  std::unique_ptr<Node> Clone() const {
    auto n = std::make_unique<Node>();
    n->name = name;
    n->values = values;
    for (const auto& c : children) n->children.push_back(c->Clone());
    return n;
  }
};

std::vector<String> SplitKey(const String& path) {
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

Node* Find(Node* root, const String& path) {
  Node* n = root;
  for (const String& p : SplitKey(path)) {
    n = n->Child(p);
    if (!n) return nullptr;
  }
  return n;
}

Node* FindOrCreate(Node* root, const String& path) {
  Node* n = root;
  for (const String& p : SplitKey(path)) {
    Node* c = n->Child(p);
    if (!c) {
      n->children.push_back(std::make_unique<Node>());
      c = n->children.back().get();
      c->name = p;
    }
    n = c;
  }
  return n;
}

// File format, one record per line, text in UTF-8:
//   K <key path below the file's root, escaped>
//   V <type> <hex bytes> <value name, escaped>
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
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += s[i];
    }
  }
  return FromUtf8(out);
}

void Write(const Node& n, const String& path, std::string& out) {
  out += "K " + Escape(path) + "\n";
  static const char* hex = "0123456789abcdef";
  for (const auto& [name, v] : n.values) {
    std::string h;
    for (uint8_t b : v.data) {
      h += hex[b >> 4];
      h += hex[b & 15];
    }
    out += "V " + std::to_string(v.type) + " " + (h.empty() ? "-" : h) + " " + Escape(name) + "\n";
  }
  for (const auto& c : n.children) Write(*c, path.empty() ? c->name : path + u"\\" + c->name, out);
}

std::string Serialize(const Node& root) {
  std::string out = "WZREG 1\n";
  Write(root, String(), out);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A damaged file yields what could be read; a registry never refuses to start.
std::unique_ptr<Node> Parse(const std::string& text) {
  auto root = std::make_unique<Node>();
  Node* cur = root.get();
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() >= 2 && line[0] == 'K' && line[1] == ' ') {
      cur = FindOrCreate(root.get(), Unescape(line.substr(2)));
    } else if (line.size() >= 2 && line[0] == 'V' && line[1] == ' ') {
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
          if (hi < 0 || lo < 0) break;
          v.data.push_back(uint8_t(hi << 4 | lo));
        }
      }
      String name = Unescape(line.substr(b + 1));
      if (RegValue* old = cur->Value(name))
        *old = v;
      else
        cur->values.emplace_back(name, v);
    }
  }
  return root;
}

const char* HiveName(HKEY hive) {
  switch (hive) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    default: return nullptr;
  }
}

bool ReadWhole(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool ReplaceFile(const std::string& file, const std::string& text) { return ReplaceFileContents(file, text); }

// Runs one transaction on a hive. fn(root) answers the result and sets `changed` when the tree
// must be written back; a failed write turns the result into false.
template <class Fn>
bool Transact(HKEY hive, bool write, Fn fn) {
  const char* name = HiveName(hive);
  if (!name) return false;
  std::string dir = PathMapper::SuiteRoot() + "/registry";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string file = dir + "/" + name + ".reg";
  int lockFd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd < 0) return false;
  while (::flock(lockFd, write ? LOCK_EX : LOCK_SH) != 0) {
    if (errno != EINTR) {
      ::close(lockFd);
      return false;
    }
  }
  std::string text;
  std::unique_ptr<Node> root = ReadWhole(file, text) ? Parse(text) : std::make_unique<Node>();
  bool changed = false;
  bool result = fn(*root, changed);
  if (write && changed && !ReplaceFile(file, Serialize(*root))) result = false;
  ::flock(lockFd, LOCK_UN);
  ::close(lockFd);
  return result;
}

}  // namespace

bool RegistryStore::IsRootKey(HKEY key) { return HiveName(key) != nullptr; }

bool RegistryStore::KeyExists(HKEY hive, const String& path) {
  return Transact(hive, false, [&](Node& root, bool&) { return Find(&root, path) != nullptr; });
}

bool RegistryStore::CreateKey(HKEY hive, const String& path) {
  return Transact(hive, true, [&](Node& root, bool& changed) {
    if (!Find(&root, path)) {
      FindOrCreate(&root, path);
      changed = true;
    }
    return true;
  });
}

bool RegistryStore::DeleteKey(HKEY hive, const String& path) {
  std::vector<String> parts = SplitKey(path);
  if (parts.empty()) return false;  // a root key cannot be deleted
  return Transact(hive, true, [&](Node& root, bool& changed) {
    Node* parent = &root;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      parent = parent->Child(parts[i]);
      if (!parent) return false;
    }
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
      if (!SamePathText((*it)->name, parts.back())) continue;
      if (!(*it)->children.empty()) return false;
      parent->children.erase(it);
      changed = true;
      return true;
    }
    return false;
  });
}

std::optional<std::vector<String>> RegistryStore::SubKeyNames(HKEY hive, const String& path) {
  std::vector<String> names;
  bool found = Transact(hive, false, [&](Node& root, bool&) {
    Node* n = Find(&root, path);
    if (!n) return false;
    for (const auto& c : n->children) names.push_back(c->name);
    return true;
  });
  if (!found) return std::nullopt;
  return names;
}

std::optional<std::vector<String>> RegistryStore::ValueNames(HKEY hive, const String& path) {
  std::vector<String> names;
  bool found = Transact(hive, false, [&](Node& root, bool&) {
    Node* n = Find(&root, path);
    if (!n) return false;
    for (const auto& v : n->values) names.push_back(v.first);
    return true;
  });
  if (!found) return std::nullopt;
  return names;
}

std::optional<RegValue> RegistryStore::QueryValue(HKEY hive, const String& path, const String& name, bool* keyFound) {
  std::optional<RegValue> result;
  bool key = false;
  Transact(hive, false, [&](Node& root, bool&) {
    Node* n = Find(&root, path);
    key = n != nullptr;
    if (n)
      if (RegValue* v = n->Value(name)) result = *v;
    return true;
  });
  if (keyFound) *keyFound = key;
  return result;
}

bool RegistryStore::SetValue(HKEY hive, const String& path, const String& name, const RegValue& value) {
  return Transact(hive, true, [&](Node& root, bool& changed) {
    Node* n = Find(&root, path);
    if (!n) return false;
    if (RegValue* old = n->Value(name))
      *old = value;
    else
      n->values.emplace_back(name, value);
    changed = true;
    return true;
  });
}

bool RegistryStore::DeleteValue(HKEY hive, const String& path, const String& name) {
  return Transact(hive, true, [&](Node& root, bool& changed) {
    Node* n = Find(&root, path);
    if (!n) return false;
    for (auto it = n->values.begin(); it != n->values.end(); ++it) {
      if (SamePathText(it->first, name)) {
        n->values.erase(it);
        changed = true;
        return true;
      }
    }
    return false;
  });
}

namespace {

// Merges src into dst: values replaced, subkeys merged level by level.
void Merge(Node& dst, const Node& src) {
  for (const auto& [name, v] : src.values) {
    if (RegValue* old = dst.Value(name))
      *old = v;
    else
      dst.values.emplace_back(name, v);
  }
  for (const auto& c : src.children) {
    Node* d = dst.Child(c->name);
    if (!d) {
      dst.children.push_back(std::make_unique<Node>());
      d = dst.children.back().get();
      d->name = c->name;
    }
    Merge(*d, *c);
  }
}

}  // namespace

bool RegistryStore::CopyKey(HKEY hive, const String& from, const String& to) {
  return Transact(hive, true, [&](Node& root, bool& changed) {
    Node* src = Find(&root, from);
    if (!src) return false;
    std::unique_ptr<Node> copy = src->Clone();  // the target may lie inside the source
    Merge(*FindOrCreate(&root, to), *copy);
    changed = true;
    return true;
  });
}

bool RegistryStore::SaveKey(HKEY hive, const String& path, const std::string& hostFile) {
  std::string text;
  bool found = Transact(hive, false, [&](Node& root, bool&) {
    Node* n = Find(&root, path);
    if (!n) return false;
    text = Serialize(*n);
    return true;
  });
  return found && ReplaceFile(hostFile, text);
}

bool RegistryStore::RestoreKey(HKEY hive, const String& path, const std::string& hostFile) {
  std::string text;
  if (!ReadWhole(hostFile, text) || text.rfind("WZREG ", 0) != 0) return false;
  std::unique_ptr<Node> saved = Parse(text);
  return Transact(hive, true, [&](Node& root, bool& changed) {
    Node* n = Find(&root, path);
    if (!n) return false;
    n->values = std::move(saved->values);
    n->children = std::move(saved->children);
    changed = true;
    return true;
  });
}

}  // namespace wz
