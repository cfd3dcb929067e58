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

  // The look of the windows: metrics (SM_) and system colours (COLOR_) follow it.
  enum class Look { Windows10, Windows7Classic, Windows2000 };
  Look WindowsLook = Look::Windows10;
  // The taskbar on the primary monitor: its edge, its thickness in pixels, auto-hide. An
  // auto-hidden taskbar leaves the work area whole.
  enum class Edge { Left, Top, Right, Bottom };
  Edge TaskbarEdge = Edge::Bottom;
  int TaskbarSize = 40;
  bool TaskbarAutoHide = false;
  // Monitors beside the primary one (which is ScreenWidth x ScreenHeight at 0, 0), in order;
  // their work area is their whole area.
  struct Monitor {
    int Left, Top, Width, Height;
  };
  std::vector<Monitor> SecondaryMonitors;
  bool ImePresent = true;
  // The system's default language (a LANGID: primary language in the low ten bits), Japanese.
  uint16_t SystemLanguage = 0x0411;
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
  // Only the look, without copying the profile (asked for every colour that is drawn).
  static TOsProfile::Look WindowsLook();
  static void Set(const TOsProfile& profile);
  // Back to the default profile.
  static void Reset();
  // The profiles of the older Windows the system has branches for: Windows 7 (6.1 SP1) with the
  // classic look, and Windows 2000 (5.0 SP4) at 640 x 480.
  static TOsProfile Windows7Classic();
  static TOsProfile Windows2000();

  // Empty when the variable is not set.
  static String GetEnv(std::u16string_view name);
  // An empty value removes the variable.
  static void SetEnv(std::u16string_view name, const String& value);
};

}  // namespace wz
