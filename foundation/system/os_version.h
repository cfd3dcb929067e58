/*
 * Answers questions about the running Windows from the platform id, version numbers, product type
 * and flags that the constructor stores. From 6.0 on, a workstation and a server release share a
 * version number and are told apart by the product type. The isAbove tests include the release
 * they name and look at the version numbers alone.
 */
#pragma once
#include <cstdint>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// Which Windows runs, read once when the object is made.
class TssOSVer : public TObject {
  WZ_CLASS(TssOSVer, TObject)

public:
  TssOSVer();

  int MajorVersion() const { return static_cast<int>(FMajor); }
  int MinorVersion() const { return static_cast<int>(FMinor); }
  int BuildNumber() const { return static_cast<int>(FBuild); }
  const String& CSDVersion() const { return FCSDVersion; }
  int ServicePackMajor() const { return FServicePackMajor; }
  int ServicePackMinor() const { return FServicePackMinor; }
  int GetMajorVersion() const { return MajorVersion(); }
  int GetMinorVersion() const { return MinorVersion(); }
  int GetBuildNumber() const { return BuildNumber(); }
  const String& GetCSDVersion() const { return CSDVersion(); }
  int GetServicePackMajor() const { return ServicePackMajor(); }
  int GetServicePackMinor() const { return ServicePackMinor(); }

  bool isWinNT() const { return FPlatformId == 2; }
  bool isWin9x() const { return FPlatformId == 1; }
  bool isWin95() const { return isWin9x() && FMajor == 4 && FMinor < 10; }
  // The minor number has no upper bound: version 4.90 answers true here and in isWinME, so test
  // isWinME first to tell the two apart.
  bool isWin98() const { return isWin9x() && FMajor >= 4 && FMinor >= 10; }
  bool isWinME() const { return isWin9x() && FMajor >= 4 && FMinor >= 90; }
  // The 5.x tests ignore the product type, unlike those from 6.0 on.
  bool isWin2000() const { return isWinNT() && Is(5, 0); }
  bool isWinXP() const { return isWinNT() && Is(5, 1); }
  bool isWin2003() const { return isWinNT() && Is(5, 2); }
  bool isWinVista() const { return Workstation(6, 0); }
  bool isWin2008() const { return Server(6, 0); }
  bool isWin7() const { return Workstation(6, 1); }
  bool isWin2008R2() const { return Server(6, 1); }
  bool isWin8() const { return Workstation(6, 2); }
  bool isWin2012() const { return Server(6, 2); }
  bool isWin8_1() const { return Workstation(6, 3); }
  bool isWin2012R2() const { return Server(6, 3); }
  bool isWin10() const { return Workstation(10, 0); }
  bool isWin2016() const { return Server(10, 0); }
  // Looks at the low 16 bits only, because Windows 9x keeps version numbers in the high word of
  // the build number.
  bool isOSR2() const { return isWin95() && (FBuild & 0xFFFF) > 1000; }
  bool isNTServer() const;
  bool isNTWorkstation() const;
  // Version 5.1 itself passes, 5.0 doesn't.
  bool isAboveWinXP() const { return FMajor > 5 || (FMajor == 5 && FMinor > 0); }
  bool isAboveWinVista() const { return FMajor > 5; }
  bool isAboveWin7() const { return FMajor > 6 || (FMajor == 6 && FMinor > 0); }
  // 6.2 passes and 6.1 doesn't, since the minor number must exceed 1.
  bool isAboveWin8() const { return FMajor > 6 || (FMajor == 6 && FMinor > 1); }
  bool isAboveWin8_1() const { return FMajor > 6 || (FMajor == 6 && FMinor > 2); }
  bool isAboveWin10() const { return FMajor >= 10; }
  bool isWinXPHome() const { return isWinXP() && isHomeEdition(); }
  // The flag counts from 5.1 on; for older versions the answer is false whatever the profile
  // holds.
  bool isHomeEdition() const { return isAboveWinXP() && FHomeEdition; }
  // Rests on the WOW64 flag, which Windows sets for a 32-bit process on a 64-bit system.
  bool is64bitOS() const { return FWow64; }

private:
  bool Is(uint32_t major, uint32_t minor) const { return FMajor == major && FMinor == minor; }
  bool Workstation(uint32_t major, uint32_t minor) const { return isWinNT() && isNTWorkstation() && Is(major, minor); }
  bool Server(uint32_t major, uint32_t minor) const { return isWinNT() && isNTServer() && Is(major, minor); }

  uint32_t FPlatformId;
  uint32_t FMajor;
  uint32_t FMinor;
  uint32_t FBuild;
  String FCSDVersion;
  uint16_t FServicePackMajor;
  uint16_t FServicePackMinor;
  String FProductType;
  bool FHomeEdition;
  bool FWow64;
};

}  // namespace wz
