/*
 * Answers registry calls by working on an in-memory tree per hive and writing it back to a text
 * file after a change. The calls that touch a hive hand a callback to Transact, which takes the
 * process mutex, then the hive's lock file, and passes on the root that LoadHive returns. Trees
 * stay in one shared cache between calls, so a callback copies out what it needs and reports a
 * change through its second argument. The RegValue functions convert strings and numbers to the
 * stored bytes and back.
 */
#include "platform/win/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/file_replace.h"
#include "platform/win/path_mapper.h"
#include "platform/win/registry_tree.h"

namespace wz {

// The terminator is added even to an empty string, which is stored as two zero bytes. Low bytes
// come first: "A" becomes 41 00 00 00.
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

// Lowest byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34 12, which
// AsDword reverses.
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

// Each item brings its own terminator from Text and one more closes the list: {"A", "B"} gives 41
// 00 00 00 42 00 00 00 00 00. An empty item looks like that closing terminator, so AsMultiText
// returns nothing from it onwards.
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

// Joins byte pairs, low byte first; an odd last byte has no partner and is dropped.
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
  // The casts come before the shifts because a byte promotes to a signed int, which a shift by 24
  // could overflow.
  return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
}

namespace {

// Doubles as the test for a valid root key: null makes Transact fail before it touches the disk.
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

bool ReadWhole(int fd, std::string& out) {
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, size_t(n));
  }
}

bool ReadWhole(const std::string& file, std::string& out) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ReadWhole(fd, out);
  ::close(fd);
  return ok;
}

// The header line of an open hive file, read from its start.
std::string HeaderLine(int fd) {
  // pread leaves the file offset where it was, so LoadHive can still read the whole file from the
  // same descriptor afterwards.
  char buf[128];
  ssize_t n;
  do n = ::pread(fd, buf, sizeof buf, 0);
  while (n < 0 && errno == EINTR);
  if (n <= 0) return std::string();
  std::string head(buf, size_t(n));
  return head.substr(0, head.find('\n'));
}

// Changes with every write of any process: pid, time and a counter of this process.
std::string NewToken() {
  static std::atomic<uint64_t> counter{0};
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return std::to_string(::getpid()) + "-" + std::to_string(ts.tv_sec) + "." + std::to_string(ts.tv_nsec) + "-" +
         std::to_string(counter++);
}

// The last tree each hive file of this process held, kept while the file's header token and its
// identity, size and time say that no process wrote it since. Every write gives it a new token.
struct FileSignature {
  std::string token;
  dev_t dev = 0;
  // 0 marks a signature that could not be taken; LoadHive does not accept it as a match.
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};

  // The token catches a rewrite that leaves size and time equal; the other fields catch a file
  // replaced or edited without a new token.
  bool operator==(const FileSignature& o) const {
    return token == o.token && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

// Works on the open descriptor rather than the path, so the signature describes the same file that
// LoadHive goes on to read.
FileSignature SignatureOf(int fd) {
  FileSignature sig;
  struct stat sb {};
  if (::fstat(fd, &sb) != 0) return sig;
  sig.token = RegistryToken(HeaderLine(fd));
  sig.dev = sb.st_dev;
  sig.ino = sb.st_ino;
  sig.size = sb.st_size;
  sig.mtime = sb.st_mtim;
  return sig;
}

struct CachedHive {
  FileSignature signature;
  std::unique_ptr<RegistryKey> root;
};

struct HiveCache {
  std::mutex lock;  // held for a whole transaction
  std::map<std::string, CachedHive> hives;
};

std::atomic<uint64_t> hiveParses{0};

HiveCache& Cache() {
  static HiveCache cache;
  return cache;
}

class FileLock {
public:
  // Waits until flock grants the lock. It sits on a file of its own because a write renames a new
  // file over the hive, and a lock on the replaced file would not hold off a process that opens
  // the new one.
  FileLock(const std::string& path, bool exclusive) {
    FFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    while (FFd >= 0 && ::flock(FFd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno == EINTR) continue;
      ::close(FFd);
      FFd = -1;
    }
  }
  ~FileLock() {
    if (FFd >= 0) ::close(FFd);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return FFd >= 0; }

private:
  int FFd = -1;
};

// The hive's tree as the file holds it now: the cached one when the file is unchanged.
RegistryKey& LoadHive(const std::string& file, CachedHive& cached) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // No file yet means an empty hive. The cached entry is reset too, so the tree of a file since
  // deleted does not live on.
  if (fd < 0) {
    cached = CachedHive{};
    cached.root = std::make_unique<RegistryKey>();
    return *cached.root;
  }
  const FileSignature signature = SignatureOf(fd);
  if (!cached.root || signature.ino == 0 || !(signature == cached.signature)) {
    std::string text;
    cached.root = ReadWhole(fd, text) ? ParseRegistry(text) : std::make_unique<RegistryKey>();
    cached.signature = signature;
    ++hiveParses;
  }
  ::close(fd);
  return *cached.root;
}

// Notes the signature of the file this process has just written (under the lock, so it is ours).
bool Remember(const std::string& file, CachedHive& cached) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  cached.signature = SignatureOf(fd);
  ::close(fd);
  // On false, Transact drops the cached tree because later changes to the file could not be
  // detected; the write itself still counts as done.
  return cached.signature.ino != 0;
}

// Runs one transaction on a hive. fn(root, changed) answers the result and sets `changed` when
// the tree must be written back; a failed write turns the result into false.
template <class Fn>
bool Transact(HKEY hive, bool write, Fn fn) {
  const char* name = HiveName(hive);
  if (!name) return false;
  const std::string dir = PathMapper::SuiteRoot() + "/registry";
  if (!CreatePrivateFolders(dir)) return false;
  const std::string file = dir + "/" + name + ".reg";
  HiveCache& cache = Cache();
  // The mutex guards the cached trees among this process's threads, readers included, because even
  // a read may replace a tree. The file lock then holds off other processes: shared for reads,
  // exclusive for writes. Both last until the return.
  std::lock_guard<std::mutex> guard(cache.lock);
  FileLock lock(file + ".lock", write);
  if (!lock.Held()) return false;
  CachedHive& cached = cache.hives[file];
  bool changed = false, result = false;
  try {
    // A callback that alters the tree must also set changed, otherwise the cache would hold an
    // edit that the file lacks.
    result = fn(LoadHive(file, cached), changed);
  } catch (...) {
    cache.hives.erase(file);  // the tree may be half changed
    throw;
  }
  if (write && changed) {
    const std::string token = NewToken();
    const std::string text = SerializeRegistry(*cached.root, token);
    if (!ReplaceFileContents(file, text, nullptr, ReplaceMode::Private)) {
      // The tree holds a change that did not reach the file, so the next call must read the file
      // again.
      cache.hives.erase(file);
      result = false;
    } else if (!Remember(file, cached)) {
      cache.hives.erase(file);
    }
  }
  return result;
}

RegistryKey* Find(RegistryKey& root, const String& path) {
  RegistryKey* n = &root;
  for (const String& p : SplitRegistryPath(path))
    if (!(n = n->Child(p))) return nullptr;
  return n;
}

// The key, made with every missing level; null when it would lie deeper than a hive allows.
RegistryKey* FindOrCreate(RegistryKey& root, const String& path, size_t heightBelow = 0) {
  const std::vector<String> parts = SplitRegistryPath(path);
  // heightBelow is the height of a subtree about to be placed at the key. A path of 510 levels
  // takes a subtree of height 2 (512 in all) but not 3. The test precedes the first ChildOrNew, so
  // a refusal leaves the tree untouched.
  if (parts.size() + heightBelow > kMaxRegistryDepth) return nullptr;
  RegistryKey* n = &root;
  for (const String& p : parts) n = &n->ChildOrNew(p);
  return n;
}

}  // namespace

uint64_t RegistryStore::TEST_HiveParses() { return hiveParses; }

bool RegistryStore::IsRootKey(HKEY key) { return HiveName(key) != nullptr; }

bool RegistryStore::KeyExists(HKEY hive, const String& path) {
  return Transact(hive, false, [&](RegistryKey& root, bool&) { return Find(root, path) != nullptr; });
}

bool RegistryStore::CreateKey(HKEY hive, const String& path) {
  // Checked ahead of the transaction, so FindOrCreate below cannot return null.
  if (SplitRegistryPath(path).size() > kMaxRegistryDepth) return false;
  return Transact(hive, true, [&](RegistryKey& root, bool& changed) {
    if (!Find(root, path)) {
      FindOrCreate(root, path);
      changed = true;
    }
    return true;
  });
}

bool RegistryStore::DeleteKey(HKEY hive, const String& path) {
  std::vector<String> parts = SplitRegistryPath(path);
  if (parts.empty()) return false;  // a root key cannot be deleted
  return Transact(hive, true, [&](RegistryKey& root, bool& changed) {
    // The walk stops at the parent, because a key is removed through RemoveChild of the key above
    // it. For "a\b\c" the loop visits a and b.
    RegistryKey* parent = &root;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
      if (!(parent = parent->Child(parts[i]))) return false;
    const RegistryKey* key = parent->Child(parts.back());
    if (!key || !key->Children().empty()) return false;
    changed = parent->RemoveChild(parts.back());
    return changed;
  });
}

bool RegistryStore::DeleteTree(HKEY hive, const String& path) {
  std::vector<String> parts = SplitRegistryPath(path);
  if (parts.empty()) return false;
  return Transact(hive, true, [&](RegistryKey& root, bool& changed) {
    RegistryKey* parent = &root;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
      if (!(parent = parent->Child(parts[i]))) return false;
    changed = parent->RemoveChild(parts.back());
    return changed;
  });
}

std::optional<std::vector<String>> RegistryStore::SubKeyNames(HKEY hive, const String& path) {
  std::vector<String> names;
  bool found = Transact(hive, false, [&](RegistryKey& root, bool&) {
    RegistryKey* n = Find(root, path);
    if (!n) return false;
    for (const RegistryKey& c : n->Children()) names.push_back(c.Name());
    return true;
  });
  if (!found) return std::nullopt;
  return names;
}

std::optional<std::vector<String>> RegistryStore::ValueNames(HKEY hive, const String& path) {
  std::vector<String> names;
  bool found = Transact(hive, false, [&](RegistryKey& root, bool&) {
    RegistryKey* n = Find(root, path);
    if (!n) return false;
    for (const auto& v : n->Values()) names.push_back(v.first);
    return true;
  });
  if (!found) return std::nullopt;
  return names;
}

std::optional<RegValue> RegistryStore::QueryValue(HKEY hive, const String& path, const String& name, bool* keyFound) {
  std::optional<RegValue> result;
  bool key = false;
  Transact(hive, false, [&](RegistryKey& root, bool&) {
    RegistryKey* n = Find(root, path);
    key = n != nullptr;
    // The value is copied, as a pointer into the cached tree holds good only while the mutex is
    // held.
    if (n)
      if (const RegValue* v = n->Value(name)) result = *v;
    return true;
  });
  if (keyFound) *keyFound = key;
  return result;
}

bool RegistryStore::SetValue(HKEY hive, const String& path, const String& name, const RegValue& value) {
  return Transact(hive, true, [&](RegistryKey& root, bool& changed) {
    RegistryKey* n = Find(root, path);
    if (!n) return false;
    n->SetValue(name, value);
    changed = true;
    return true;
  });
}

bool RegistryStore::DeleteValue(HKEY hive, const String& path, const String& name) {
  return Transact(hive, true, [&](RegistryKey& root, bool& changed) {
    RegistryKey* n = Find(root, path);
    changed = n && n->RemoveValue(name);
    return changed;
  });
}

bool RegistryStore::CopyKey(HKEY hive, const String& from, const String& to) {
  return Transact(hive, true, [&](RegistryKey& root, bool& changed) {
    RegistryKey* src = Find(root, from);
    if (!src) return false;
    RegistryKey copy;  // the target may lie inside the source
    copy.Merge(*src);
    RegistryKey* target = FindOrCreate(root, to, copy.Height());
    if (!target) return false;
    // A target that already exists keeps the values and subkeys that the source lacks; those of
    // the same name are overwritten or merged.
    target->Merge(copy);
    changed = true;
    return true;
  });
}

bool RegistryStore::SaveKey(HKEY hive, const String& path, const std::string& hostFile) {
  std::string text;
  bool found = Transact(hive, false, [&](RegistryKey& root, bool&) {
    RegistryKey* n = Find(root, path);
    if (!n) return false;
    // Paths are written relative to this key and without a token, so RestoreKey can put the
    // subtree under a different key.
    text = SerializeRegistry(*n);
    return true;
  });
  return found && ReplaceFileContents(hostFile, text);
}

bool RegistryStore::RestoreKey(HKEY hive, const String& path, const std::string& hostFile) {
  std::string text;
  // ParseRegistry accepts any text and could turn a foreign file into an empty tree, which would
  // then wipe the key; the header test prevents that.
  if (!ReadWhole(hostFile, text) || text.rfind("WZREG ", 0) != 0) return false;
  std::unique_ptr<RegistryKey> saved = ParseRegistry(text);
  const size_t height = saved->Height();
  return Transact(hive, true, [&](RegistryKey& root, bool& changed) {
    RegistryKey* n = Find(root, path);
    // The key must already exist, and its level plus the saved height must fit: a key at level 500
    // takes a height of 12 at most.
    if (!n || SplitRegistryPath(path).size() + height > kMaxRegistryDepth) return false;
    n->TakeContents(*saved);
    changed = true;
    return true;
  });
}

}  // namespace wz
