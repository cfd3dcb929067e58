/*
 * Gives named objects a place on the host and a way to hold them. MapKernelObjectName turns a name
 * into a shared-memory name and a lock-file path, and ObjectLockFile opens that path and locks
 * single bytes of it. The state that processes share is in the kernel's locks and the small number
 * in the file, not in the object, which keeps just a descriptor. Open must succeed before a lock
 * can be granted.
 */
#include "platform/win/kernel_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/win/file_replace.h"
#include "platform/win/ofd_lock.h"
#include "platform/win/path_mapper.h"

namespace wz {
namespace {

std::string StripNamespacePrefix(const String& name) {
  for (std::u16string_view prefix : {std::u16string_view(u"Global\\"), std::u16string_view(u"Local\\")})
    if (name.size() >= prefix.size() && SamePathText(std::u16string_view(name).substr(0, prefix.size()), prefix))
      return ToUtf8(name.substr(prefix.size()));
  return ToUtf8(name);
}

// Object names may hold any character but "\"; "/" and "%" are escaped for file and shm names.
std::string EscapeName(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '/' || c == '%' || c < 0x20) {
      char buf[4];
      // "/" is 0x2F and becomes "%2F"; escaping "%" itself keeps a name that already holds "%2F"
      // distinct from one with a slash.
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out;
}

std::string Hex64(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

KernelObjectName MapKernelObjectName(const String& name, const char* kind) {
  const std::string root = PathMapper::SuiteRoot();
  std::string escaped = EscapeName(StripNamespacePrefix(name));
  // Long names keep a readable head and a hash of the whole name.
  if (escaped.size() > 180) escaped = escaped.substr(0, 160) + "~" + Hex64(Fnv1a(escaped));
  KernelObjectName out;
  // Shared-memory names have one namespace for the whole host, so the user id and 12 digits of the
  // root's hash keep users and suites apart. The lock file already lies inside the root.
  out.shmName = "/" + std::to_string(::getuid()) + "." + Hex64(Fnv1a(root)).substr(0, 12) + "." + kind + "." + escaped;
  out.lockPath = root + "/ipc/" + kind + "." + escaped + ".lock";
  return out;
}

ObjectLockFile::~ObjectLockFile() { Close(); }

bool ObjectLockFile::Open(const std::string& path) {
  Close();
  std::string dir = path.substr(0, path.rfind('/'));
  CreatePrivateFolders(dir);
  // Shared locks need a readable descriptor and exclusive ones a writable one, hence O_RDWR.
  // O_CLOEXEC matters for the locks too: a program started from here would otherwise inherit the
  // open description and keep them alive.
  FFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  return FFd >= 0;
}

void ObjectLockFile::Close() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
}

bool ObjectLockFile::TryLock(off_t byte, bool exclusive) {
  return FFd >= 0 && SetOfdLock(FFd, byte, 1, exclusive ? F_WRLCK : F_RDLCK, false);
}

bool ObjectLockFile::Lock(off_t byte, bool exclusive) {
  return FFd >= 0 && SetOfdLock(FFd, byte, 1, exclusive ? F_WRLCK : F_RDLCK, true);
}

void ObjectLockFile::Unlock(off_t byte) {
  if (FFd >= 0) SetOfdLock(FFd, byte, 1, F_UNLCK, false);
}

bool ObjectLockFile::LockWithin(off_t byte, uint32_t milliseconds) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (TryLock(byte, true)) return true;
    // TryLock also fails on a closed file; without this test an INFINITE wait would spin for ever.
    if (FFd < 0) return false;
    if (milliseconds != INFINITE && clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void ObjectLockFile::WriteNumber(int32_t value) {
  if (FFd < 0) return;
  std::string text = std::to_string(value) + "\n";
  // Emptying the file first keeps digits of a longer old number from staying behind a shorter new
  // one.
  if (::ftruncate(FFd, 0) == 0 && ::pwrite(FFd, text.data(), text.size(), 0) < 0) return;
}

int32_t ObjectLockFile::ReadNumber() {
  // One byte more than is read stays zero, so strtol finds an end.
  char buf[16] = {};
  if (FFd < 0 || ::pread(FFd, buf, sizeof buf - 1, 0) <= 0) return 0;
  return int32_t(std::strtol(buf, nullptr, 10));
}

}  // namespace wz
