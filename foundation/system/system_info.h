#pragma once
#include <cstdint>
#include <memory>

#include "foundation/system/os_version.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "platform/rtl/string_list.h"

namespace wz {

// Facts about the computer and the session, read anew on every property: the real user, host and
// memory of the machine; the screen, input methods and Windows folders of the OS profile.
class TssSystemInfo : public TObject {
  WZ_CLASS(TssSystemInfo, TObject)
public:
  TssSystemInfo();

  String UserName() const;      // empty when longer than the system's 99 characters
  String ComputerName() const;  // the NetBIOS form: upper case, at most 15 characters
  String SystemDir() const;
  String WindowsDir() const;
  // TEMP, else TMP, else the common temporary folder (created, one level).
  String TempDir() const;
  int32_t NumOfProcessors() const;
  int32_t ProcessorType() const;
  uint32_t PhysicalMem() const;
  uint32_t TotalPageFile() const;
  uint32_t AvailPageFile() const;
  int64_t PhysicalMemEx() const;
  int64_t AvailPhysMemEx() const;
  int64_t TotalPageFileEx() const;
  int64_t AvailPageFileEx() const;
  int32_t ScreenWidth() const;
  int32_t ScreenHeight() const;
  String DefaultIme() const;
  const TStringList& Imes() const;
  const TssOSVer& OSVer() const { return *fOsVer; }
  // Below Vista false; else the EnableLUA policy (true when it is not set). A binary value raises
  // the registry's data-type error.
  bool UACEnabled() const;
  // The process belongs to the built-in group of that relative identifier (544 Administrators,
  // 545 Users).
  bool HasAuthority(int32_t checkAuthority) const;

private:
  std::unique_ptr<TssOSVer> fOsVer;
  mutable TStringList fImes;
};

}  // namespace wz
