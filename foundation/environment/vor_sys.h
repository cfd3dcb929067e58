#pragma once
#include <cstdint>
#include <memory>

#include "foundation/environment/program_version.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// The office's facts, each read anew from the office information file in the common data folder,
// and the swap of that file for the menu system's placeholder office.
class TaaVorSys : public TObject {
  WZ_CLASS(TaaVorSys, TObject)
public:
  static constexpr int32_t kPlaceholderOffice = 99999;

  explicit TaaVorSys(TObject* owner = nullptr);

  const String& VorUsr2_Dir() const { return FVorUsr2_Dir; }
  const String& VorUsr2_path() const { return FVorUsr2_path; }

  // -1 without the file.
  int32_t JimsyoCode() const;
  int32_t ZaimuCode() const;
  int32_t SupplyCode() const;
  int32_t AccessPointCode() const;
  // Empty without the file.
  String JimsyoName() const;
  String JimsyoName16() const;
  String BossName() const;
  String AccessPointTel() const;
  String AccessPointTel_GRW() const;
  String AccessPointTel_NUF() const;
  String AccessPointTel_ASYNC() const;
  bool IsJimsyoName30() const;
  String JimsyoCodeStr() const;  // five blanks without the file

  std::unique_ptr<TaaVersion> GetYourVersion(const String& programID) const;
  String GetYourExeName(const String& programID) const;
  bool IsInstalledYourSystem(const String& programID) const;

  // Mode 0 keeps the real file as "vorusr2.$MM" and puts the placeholder office in; mode 1 brings
  // the real file back. The office code now in the file, or -1.
  int32_t JtpRenameVorusr2(int mode);

private:
  bool HasFile() const;

  String FVorUsr2_Dir;
  String FVorUsr2_path;
};

}  // namespace wz
