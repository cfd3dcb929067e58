/*
 * Keeps a context's values in a text file, either locally or in the centre folder, and encrypts
 * single values. A ContextStore holds an exclusive lock from constructor to destructor, so that
 * loading, changing and saving through one object forms a unit against other holders of the same
 * lock file. The ".online" marker decides which file Load and Save use; MoveTo merges the contents
 * across and then changes the marker. Seal and Open do not touch the store: their key comes from
 * the library's key file and the caller's code.
 */
#include "vault_store.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "vault_host.h"

namespace vornrv {

namespace {

using Key = std::array<uint8_t, crypto_secretbox_KEYBYTES>;

// First line of a store file; ReadStore rejects any other, so a change here makes existing stores
// unreadable.
constexpr const char* kHeader = "VORNRV1";

// Wipes the key when it leaves scope.
struct KeyHolder {
  Key key{};
  ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

// A file shorter than a key counts as unreadable. LoadKey does not replace such a file: link()
// fails on the existing name, the second read fails too, and kKeyFailure follows.
bool ReadKey(const std::string& path, Key& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t n = ::read(fd, key.data(), key.size());
  ::close(fd);
  return n == static_cast<ssize_t>(key.size());
}

// The key file beside the library; the first user creates it, 0600, and publishes it whole with
// link() so that a second process never reads half a key.
void LoadKey(const std::string& code, Key& out) {
  if (sodium_init() < 0) throw VaultError{kKeyFailure};
  const std::string path = LibraryFolder() + "VORNRV.key";
  KeyHolder master;
  if (!ReadKey(path, master.key)) {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw VaultError{kKeyFailure};
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    randombytes_buf(master.key.data(), master.key.size());
    const bool written =
        ::write(fd, master.key.data(), master.key.size()) == ssize_t(master.key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (written) (void)::link(temp.c_str(), path.c_str());  // EEXIST: another process was first
    ::unlink(temp.c_str());
    // Read back from the file rather than using the bytes just generated, because another process
    // may have published its key first and both must use the same one.
    if (!ReadKey(path, master.key)) throw VaultError{kKeyFailure};
  }
  // The code is hashed under the master key, so one code leads to the same key each time, and
  // values sealed under one code do not open under another.
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(code.data()), code.size(),
                     master.key.data(), master.key.size());
}

std::string Hex(const uint8_t* data, size_t size) {
  // One character more for the terminator sodium writes; it is cut off below.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.resize(size * 2);
  return out;
}

bool Unhex(const std::string& hex, std::vector<uint8_t>& out) {
  out.assign(hex.size() / 2 + 1, 0);
  size_t len = 0;
  if (sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &len, nullptr) != 0) return false;
  out.resize(len);
  // The whole text must have been decoded: "ab1" and "abxy" are both refused.
  return len * 2 == hex.size();
}

// Escaping "_" keeps the joined file name unambiguous: parts "A_B" and "C" give "A%5FB_C", while
// "A" and "B_C" give "A_B%5FC". Separators and dots are escaped too, so a part cannot lead into
// another folder.
std::string Encode(const std::string& part) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : part) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-') {
      out.push_back(char(c));
    } else {
      out += {'%', digits[c >> 4], digits[c & 15]};
    }
  }
  return out;
}

void MakeFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw VaultError{kStoreFailure};
}

SealedNumbers ReadStore(const std::string& file) {
  SealedNumbers numbers;
  std::ifstream in(file, std::ios::binary);
  if (!in) return numbers;
  std::string line;
  if (!std::getline(in, line) || line != kHeader) throw VaultError{kDamagedData};
  std::vector<uint8_t> guid;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    // One malformed line fails the whole load; skipping it would let the next Save drop that entry
    // for good.
    if (tab == std::string::npos || !Unhex(line.substr(0, tab), guid)) throw VaultError{kDamagedData};
    numbers[std::string(guid.begin(), guid.end())] = line.substr(tab + 1);
  }
  return numbers;
}

// Written to a temporary file of mode 0600 and renamed over the store, so a reader sees the old
// or the new file whole.
void WriteStore(const std::string& file, const SealedNumbers& numbers) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [guid, sealed] : numbers) {
    text += Hex(reinterpret_cast<const uint8_t*>(guid.data()), guid.size()) + "\t" + sealed + "\n";
  }
  // The temporary file lies beside the store because rename() replaces a file in one step only
  // within one file system. The fsync() comes first, so that the new name does not stand for
  // contents still unwritten.
  std::string temp = file + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw VaultError{kStoreFailure};
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw VaultError{kStoreFailure};
  }
}

bool Exists(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0;
}

void Remove(const std::string& path) {
  // A file already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw VaultError{kStoreFailure};
}

}  // namespace

ContextStore::ContextStore(const Context& context) {
  const std::string local = ToHostPath(context.localStore);
  if (local.empty()) throw VaultError{kBadRequest};
  FLocalFolder = local + "/VORNRV/";
  FName = Encode(context.aoCode) + "_" + Encode(context.ccCode) + "_" + Encode(context.organizationCode) + "_" +
          Encode(context.systemId);
  MakeFolders(FLocalFolder);
  // The lock sits on a file of its own because WriteStore replaces the store file, and a lock on
  // the replaced file would no longer hold anyone back.
  FLock = ::open(LocalFile(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (FLock < 0 || ::flock(FLock, LOCK_EX) != 0) {
    // The destructor does not run when a constructor throws, so the descriptor is closed here.
    if (FLock >= 0) ::close(FLock);
    throw VaultError{kStoreFailure};
  }
}

ContextStore::~ContextStore() {
  ::flock(FLock, LOCK_UN);
  ::close(FLock);
}

std::string ContextStore::LocalFile(const std::string& ext) const { return FLocalFolder + FName + ext; }

// The centre folder must already exist and is not created here; an unreachable centre is thus an
// error and not an empty store.
std::string ContextStore::CentreFile() const {
  const std::optional<std::string> folder = Setting("Centre", "Folder");
  const std::string host = folder ? ToHostPath(*folder) : std::string();
  struct stat sb;
  if (host.empty() || ::stat(host.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) throw VaultError{kCentreUnreachable};
  return host + "/" + FName + ".dat";
}

bool ContextStore::Online() const { return Exists(LocalFile(".online")); }

// A context marked online does not fall back to the local file when the centre is missing;
// CentreFile throws instead.
std::string ContextStore::ActiveFile() const { return Online() ? CentreFile() : LocalFile(".dat"); }

SealedNumbers ContextStore::Load() const { return ReadStore(ActiveFile()); }

// Replaces the whole file, so the map must hold the entries to keep as well as the changed ones.
void ContextStore::Save(const SealedNumbers& numbers) const { WriteStore(ActiveFile(), numbers); }

void ContextStore::MoveTo(bool online) const {
  const std::string target = online ? CentreFile() : LocalFile(".dat");
  // A context never switched lives locally; one marked online but with its centre gone keeps it.
  const std::string source = online ? LocalFile(".dat") : (Online() ? CentreFile() : std::string());
  if (!source.empty()) {
    SealedNumbers merged = ReadStore(target);
    // The side being left wins: going online with local A=1, B=2 and centre B=9, C=3 leaves A=1,
    // B=2, C=3 in the centre.
    for (const auto& [guid, sealed] : ReadStore(source)) merged[guid] = sealed;
    WriteStore(target, merged);
    Remove(source);
  }
  if (online) {
    std::ofstream(LocalFile(".online")) << "online\n";
    if (!Exists(LocalFile(".online"))) throw VaultError{kStoreFailure};
  } else {
    Remove(LocalFile(".online"));
  }
}

// Returns whether there was anything to delete. Each store is read before its file is removed, so
// a damaged one throws and stays. The online marker is kept, and later saves still go to the
// centre.
bool ContextStore::DeleteAll() const {
  bool any = !ReadStore(LocalFile(".dat")).empty();
  Remove(LocalFile(".dat"));
  if (Online()) {
    const std::string centre = CentreFile();
    any = !ReadStore(centre).empty() || any;
    Remove(centre);
  }
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::ofstream(LocalFile(".deleted")) << stamp << "\n";
  return any;
}

std::string ContextStore::LastDeleteDate() const {
  std::ifstream in(LocalFile(".deleted"));
  std::string stamp;
  // The stamp holds no blanks, so one extraction reads it whole.
  if (!(in >> stamp)) return "1899-12-30T00:00:00";
  return stamp;
}

std::vector<uint8_t> SealBytes(const uint8_t* data, size_t size, const std::string& code) {
  Key key{};
  LoadKey(code, key);
  // Layout: nonce, authentication tag, encrypted bytes; 5 bytes of plain text give 24 + 16 + 5 =
  // 45. The fresh random nonce makes equal texts seal differently, so sealed values cannot be
  // compared for equality.
  std::vector<uint8_t> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + size);
  randombytes_buf(out.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES, data, size, out.data(), key.data());
  sodium_memzero(key.data(), key.size());
  return out;
}

std::vector<uint8_t> OpenBytes(const uint8_t* data, size_t size, const std::string& code) {
  // Checked first because the unsigned subtraction below would wrap around for shorter input.
  if (size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) throw VaultError{kDamagedData};
  Key key{};
  LoadKey(code, key);
  std::vector<uint8_t> out(size - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES);
  const int rc = crypto_secretbox_open_easy(out.data(), data + crypto_secretbox_NONCEBYTES,
                                            size - crypto_secretbox_NONCEBYTES, data, key.data());
  sodium_memzero(key.data(), key.size());
  // A wrong code and altered data fail in the same way and cannot be told apart.
  if (rc != 0) throw VaultError{kDamagedData};
  return out;
}

std::string Seal(const std::string& plain, const std::string& code) {
  const std::vector<uint8_t> sealed = SealBytes(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), code);
  return Hex(sealed.data(), sealed.size());
}

std::string Open(const std::string& sealedHex, const std::string& code) {
  std::vector<uint8_t> sealed;
  if (!Unhex(sealedHex, sealed)) throw VaultError{kDamagedData};
  std::vector<uint8_t> plain = OpenBytes(sealed.data(), sealed.size(), code);
  std::string out(plain.begin(), plain.end());
  // Clears the intermediate copy; the returned text belongs to the caller, who can clear it with
  // Wipe.
  sodium_memzero(plain.data(), plain.size());
  return out;
}

void Wipe(std::string& s) {
  // Overwritten before clear(), which resets the length but need not erase the characters.
  if (!s.empty()) sodium_memzero(s.data(), s.size());
  s.clear();
}

}  // namespace vornrv
