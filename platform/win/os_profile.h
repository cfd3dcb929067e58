#pragma once
#include <cstdint>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// What the system asks of the Windows it runs on, set rather than detected: one process-wide
// profile that tests change. The default is a 64-bit Windows 10 workstation (the library runs as a
// 32-bit module on it), 96 dpi, 1920 x 1080, an input method, no visual themes.
struct TOsProfile {
  struct EnvVar {
    String Name;
    String Value;
  };

  // Version as Windows reports it to the process.
  uint32_t PlatformId = 2;  // VER_PLATFORM_WIN32_NT
  uint32_t MajorVersion = 10;
  uint32_t MinorVersion = 0;
  uint32_t BuildNumber = 19045;
  String CSDVersion;
  uint16_t ServicePackMajor = 0;
  uint16_t ServicePackMinor = 0;
  // The registry's ProductType: "WinNT" on workstations, "ServerNT"/"LanmanNT" on servers, empty
  // when unreadable.
  String ProductType = u"WinNT";
  bool HomeEdition = false;  // the suite mask holds VER_SUITE_PERSONAL
  bool Wow64Process = true;  // a 32-bit process on 64-bit Windows

  int ScreenWidth = 1920;
  int ScreenHeight = 1080;
  int PixelsPerInch = 96;
  bool ImePresent = true;
  bool ThemesActive = false;

  String ComputerName = u"WZPC";
  String UserName = u"User";
  String WindowsDirectory = u"C:\\Windows";
  String SystemDirectory = u"C:\\Windows\\system32";

  // Privileges the process token holds (a standard user's by default).
  std::vector<String> TokenPrivileges = {u"SeShutdownPrivilege", u"SeChangeNotifyPrivilege", u"SeUndockPrivilege",
                                         u"SeIncreaseWorkingSetPrivilege", u"SeTimeZonePrivilege"};

  // The Windows-form environment; names compare without case.
  std::vector<EnvVar> Environment = {
      {u"COMSPEC", u"C:\\Windows\\system32\\cmd.exe"},
      {u"SystemDrive", u"C:"},
      {u"TEMP", u"C:\\Windows\\Temp"},
      {u"TMP", u"C:\\Windows\\Temp"},
      {u"PATH", u"C:\\Windows\\system32;C:\\Windows;C:\\Windows\\System32\\Wbem"},
      {u"ProgramW6432", u"C:\\Program Files"},
  };
};

class OsProfile {
public:
  // A copy of the current profile.
  static TOsProfile Get();
  static void Set(const TOsProfile& profile);
  // Back to the default profile.
  static void Reset();

  // Empty when the variable is not set.
  static String GetEnv(std::u16string_view name);
  // An empty value removes the variable.
  static void SetEnv(std::u16string_view name, const String& value);
};

}  // namespace wz
