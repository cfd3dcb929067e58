/*
 * Answers questions about the machine and the session from two sources: system calls and
 * /proc/meminfo for user, host, processors and memory, and the OS profile for folders, screen and
 * input method. The values are fetched at each call; the object itself holds just the version
 * object made in the constructor and the list that Imes refills. The 32-bit memory figures are
 * capped forms of the 64-bit ones.
 */
#include "foundation/system/system_info.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/system/common_folder.h"
#include "platform/win/os_profile.h"
#include "platform/win/path_mapper.h"
#include "platform/win/registry.h"

namespace wz {

namespace {

constexpr int32_t kAdministrators = 544;
constexpr int32_t kUsers = 545;
constexpr int32_t kProcessorIntelPentium = 586;  // what a 32-bit process is told on x86 machines
constexpr char16_t kProfileIme[] = u"Microsoft IME";

// All amounts are in bytes; one whose line is not found stays 0.
struct MemoryFacts {
  int64_t TotalPhys = 0, AvailPhys = 0, TotalSwap = 0, FreeSwap = 0;
};

// From /proc/meminfo (kB values).
MemoryFacts ReadMemory() {
  MemoryFacts m;
  std::ifstream in("/proc/meminfo");
  std::string key;
  int64_t value = 0;
  std::string unit;
  // Each pass takes the name with its colon and the number, then getline swallows the unit.
  // Reading ends at the first line that does not have this form.
  while (in >> key >> value) {
    std::getline(in, unit);
    const int64_t bytes = value * 1024;
    if (key == "MemTotal:")
      m.TotalPhys = bytes;
    else if (key == "MemAvailable:")
      m.AvailPhys = bytes;
    else if (key == "SwapTotal:")
      m.TotalSwap = bytes;
    else if (key == "SwapFree:")
      m.FreeSwap = bytes;
  }
  return m;
}

// Caps instead of wrapping: 8 GiB is reported as 0xFFFFFFFF, and a negative amount as 0.
uint32_t Clamp32(int64_t v) { return v > int64_t(0xFFFFFFFF) ? 0xFFFFFFFFu : uint32_t(v < 0 ? 0 : v); }

bool InGroupNamed(const char* name) {
  const struct group* g = ::getgrnam(name);
  if (!g) return false;
  // The effective group is tested separately because getgroups need not list it.
  if (::getegid() == g->gr_gid) return true;
  // The first call only asks for the count, the second fills the vector. If that fails, n is -1
  // and the loop does not run.
  std::vector<gid_t> groups(size_t(std::max(0, ::getgroups(0, nullptr))));
  const int n = ::getgroups(int(groups.size()), groups.data());
  for (int i = 0; i < n; ++i)
    if (groups[size_t(i)] == g->gr_gid) return true;
  return false;
}

}  // namespace

TssSystemInfo::TssSystemInfo() : fOsVer(std::make_unique<TssOSVer>()) {}

String TssSystemInfo::UserName() const {
  struct passwd pw;
  struct passwd* found = nullptr;
  std::vector<char> buf(16384);
  // A return of 0 with a null result means that the user has no entry. The strings of pw lie in
  // buf, which must therefore live until the name is converted.
  if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found) return String();
  const String name = FromUtf8(found->pw_name);
  return name.size() > 99 ? String() : name;
}

String TssSystemInfo::ComputerName() const {
  // The zeroed array and the size less one keep the name terminated even if it is cut.
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return String();
  String name = FromUtf8(host);
  // The domain part is dropped first, then a-z are raised and the rest cut:
  // "build-server-0012.lan" gives "BUILD-SERVER-00".
  name = name.substr(0, name.find(u'.'));
  for (Char& c : name)
    if (c >= u'a' && c <= u'z') c = Char(c - 32);
  return name.substr(0, 15);
}

String TssSystemInfo::SystemDir() const { return OsProfile::Get().SystemDirectory; }
String TssSystemInfo::WindowsDir() const { return OsProfile::Get().WindowsDirectory; }

String TssSystemInfo::TempDir() const {
  String dir = OsProfile::GetEnv(u"TEMP");
  if (dir.empty()) dir = OsProfile::GetEnv(u"TMP");
  if (dir.empty()) {
    dir = GetCommonFolder()->TempFolder().substr(0, 260);
    if (!dir.empty()) ::mkdir(PathMapper::ToHost(dir).c_str(), 0777);  // one level; failure ignored
  }
  return dir;
}

int32_t TssSystemInfo::NumOfProcessors() const {
  const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 on failure, so at least one processor is reported.
  return n > 0 ? int32_t(n) : 1;
}

int32_t TssSystemInfo::ProcessorType() const { return kProcessorIntelPentium; }

uint32_t TssSystemInfo::PhysicalMem() const { return Clamp32(ReadMemory().TotalPhys); }
uint32_t TssSystemInfo::TotalPageFile() const {
  const MemoryFacts m = ReadMemory();
  // The sum is made in 64 bits before the cap: 3 GiB of memory and 2 GiB of swap give 0xFFFFFFFF
  // rather than a wrapped 1 GiB.
  return Clamp32(m.TotalPhys + m.TotalSwap);
}
uint32_t TssSystemInfo::AvailPageFile() const {
  const MemoryFacts m = ReadMemory();
  return Clamp32(m.AvailPhys + m.FreeSwap);
}
int64_t TssSystemInfo::PhysicalMemEx() const { return ReadMemory().TotalPhys; }
int64_t TssSystemInfo::AvailPhysMemEx() const { return ReadMemory().AvailPhys; }
int64_t TssSystemInfo::TotalPageFileEx() const {
  const MemoryFacts m = ReadMemory();
  return m.TotalPhys + m.TotalSwap;
}
int64_t TssSystemInfo::AvailPageFileEx() const {
  const MemoryFacts m = ReadMemory();
  return m.AvailPhys + m.FreeSwap;
}

int32_t TssSystemInfo::ScreenWidth() const { return OsProfile::Get().ScreenWidth; }
int32_t TssSystemInfo::ScreenHeight() const { return OsProfile::Get().ScreenHeight; }

String TssSystemInfo::DefaultIme() const { return OsProfile::Get().ImePresent ? String(kProfileIme) : String(); }

const TStringList& TssSystemInfo::Imes() const {
  // The returned reference is to this one member, so a later call rewrites the list an earlier
  // caller still holds.
  fImes.Clear();
  if (OsProfile::Get().ImePresent) fImes.Add(kProfileIme);
  return fImes;
}

bool TssSystemInfo::UACEnabled() const {
  if (!fOsVer->isAboveWinVista()) return false;
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!reg.OpenKeyReadOnly(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System")) return true;
  if (!reg.ValueExists(u"EnableLUA")) return true;
  const TRegDataType type = reg.GetDataType(u"EnableLUA");
  // A value of a type other than integer or binary counts as not set, which means enabled.
  if (type != rdInteger && type != rdBinary) return true;
  return reg.ReadBool(u"EnableLUA");
}

bool TssSystemInfo::HasAuthority(int32_t checkAuthority) const {
  // Every process counts as a user; no group is looked up.
  if (checkAuthority == kUsers) return true;
  // Root, or membership in one of the customary administrator groups, stands for Administrators.
  if (checkAuthority == kAdministrators)
    return ::geteuid() == 0 || InGroupNamed("sudo") || InGroupNamed("wheel") || InGroupNamed("admin");
  return false;
}

}  // namespace wz
