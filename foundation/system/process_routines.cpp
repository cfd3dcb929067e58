/*
 * Collects helpers around the running process: floating-point state, waiting with message
 * handling, I/O error objects, privilege lookup, and tests on the module and on class names. They
 * share no changing state, and apart from WaitWithMessages, which builds on SleepMs and TickCount,
 * they don't depend on each other.
 */
#include "foundation/system/process_routines.h"

#include <dlfcn.h>

#include <cfenv>
#include <chrono>
#include <filesystem>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

#include "platform/rtl/format.h"
#include "platform/rtl/process_messages.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/os_profile.h"

namespace wz {

void ResetFPUControlWord() {
#if defined(__x86_64__) || defined(__i386__)
  fpu_control_t cw;
  _FPU_GETCW(cw);
  // _FPU_RC_ZERO and _FPU_EXTENDED have both bits of their fields set, so they serve as masks that
  // clear rounding and precision first. 0x3F then masks all six x87 exceptions: a word of 0x027F
  // becomes 0x037F.
  cw = static_cast<fpu_control_t>((cw & ~(_FPU_RC_ZERO | _FPU_EXTENDED)) | _FPU_EXTENDED | _FPU_RC_NEAREST | 0x3F);
  _FPU_SETCW(cw);
#endif
  // Covers the SSE unit too, whose rounding the x87 control word doesn't govern, and is the only
  // step on other processors.
  std::fesetround(FE_TONEAREST);
}

void SleepMs(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace {

// Milliseconds from a clock that changes of the system time don't move, cut to 32 bits, so the
// value wraps after about 49.7 days. Only differences between two values are meaningful.
uint32_t TickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void WaitWithMessages(int milliseconds) {
  // The unsigned subtraction below keeps the elapsed time right over a wrap: from 0xFFFFFFF0 to
  // 0x10 is 32 ms. A handler that runs long inside ProcessMessages extends the wait.
  uint32_t start = TickCount();
  do {
    SleepMs(1);
    ProcessMessages();
  } while (milliseconds >= static_cast<int32_t>(TickCount() - start));
}

EInOutError CreateInOutError(int errorCode) { return EInOutError(Format(u"I/Oエラー (%d)", errorCode), errorCode); }

namespace {

// The privilege names Windows knows.
constexpr const char16_t* PrivilegeNames[] = {u"SeCreateTokenPrivilege",
                                              u"SeAssignPrimaryTokenPrivilege",
                                              u"SeLockMemoryPrivilege",
                                              u"SeIncreaseQuotaPrivilege",
                                              u"SeMachineAccountPrivilege",
                                              u"SeTcbPrivilege",
                                              u"SeSecurityPrivilege",
                                              u"SeTakeOwnershipPrivilege",
                                              u"SeLoadDriverPrivilege",
                                              u"SeSystemProfilePrivilege",
                                              u"SeSystemtimePrivilege",
                                              u"SeProfileSingleProcessPrivilege",
                                              u"SeIncreaseBasePriorityPrivilege",
                                              u"SeCreatePagefilePrivilege",
                                              u"SeCreatePermanentPrivilege",
                                              u"SeBackupPrivilege",
                                              u"SeRestorePrivilege",
                                              u"SeShutdownPrivilege",
                                              u"SeDebugPrivilege",
                                              u"SeAuditPrivilege",
                                              u"SeSystemEnvironmentPrivilege",
                                              u"SeChangeNotifyPrivilege",
                                              u"SeRemoteShutdownPrivilege",
                                              u"SeUndockPrivilege",
                                              u"SeSyncAgentPrivilege",
                                              u"SeEnableDelegationPrivilege",
                                              u"SeManageVolumePrivilege",
                                              u"SeImpersonatePrivilege",
                                              u"SeCreateGlobalPrivilege",
                                              u"SeTrustedCredManAccessPrivilege",
                                              u"SeRelabelPrivilege",
                                              u"SeIncreaseWorkingSetPrivilege",
                                              u"SeTimeZonePrivilege",
                                              u"SeCreateSymbolicLinkPrivilege",
                                              u"SeDelegateSessionUserImpersonatePrivilege"};

}  // namespace

// Checks the name against the fixed list first, then looks for it among the privileges the profile
// lists for the token, both without regard to case.
bool SetTokenPrivilege(std::u16string_view privilegeName, uint32_t /*attributes*/) {
  bool known = false;
  for (const char16_t* n : PrivilegeNames) known = known || SameText(n, privilegeName);
  if (!known) return false;
  TOsProfile p = OsProfile::Get();
  for (const String& held : p.TokenPrivileges)
    if (SameText(held, privilegeName)) return true;
  return false;  // not all assigned
}

// dladdr finds the file that holds this function's own code, so the answer is for the module this
// is linked into. A path that can't be resolved gives false.
bool IsDllModule() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&IsDllModule), &info) || !info.dli_fname) return false;
  std::error_code ec;
  // Both paths are made canonical, since the loader may report a relative name or a link for the
  // same file.
  auto self = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return false;
  auto module = std::filesystem::canonical(info.dli_fname, ec);
  return !ec && module != self;
}

bool IsClassNameOf(const TObject* component, std::u16string_view className) {
  return component && component->InheritsFromName(className);
}

}  // namespace wz
