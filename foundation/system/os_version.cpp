/*
 * Fills the version object from one OsProfile snapshot, so later changes to the profile don't
 * reach an existing object, and answers the product type questions.
 */
#include "foundation/system/os_version.h"

#include "platform/rtl/string_utils.h"
#include "platform/win/os_profile.h"

namespace wz {

TssOSVer::TssOSVer() {
  TOsProfile p = OsProfile::Get();
  FPlatformId = p.PlatformId;
  FMajor = p.MajorVersion;
  FMinor = p.MinorVersion;
  FBuild = p.BuildNumber;
  FCSDVersion = p.CSDVersion.substr(0, 128);
  bool nt = p.PlatformId == 2;  // the extended record is filled on NT only
  FServicePackMajor = nt ? p.ServicePackMajor : 0;
  FServicePackMinor = nt ? p.ServicePackMinor : 0;
  FProductType = p.ProductType;
  FHomeEdition = p.HomeEdition;
  FWow64 = p.Wow64Process;
}

// Both the plain server and the domain controller type count as a server.
bool TssOSVer::isNTServer() const { return SameText(FProductType, u"SERVERNT") || SameText(FProductType, u"LANMANNT"); }
bool TssOSVer::isNTWorkstation() const { return SameText(FProductType, u"WINNT"); }

}  // namespace wz
