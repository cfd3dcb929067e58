#pragma once
// The department object: the database of the departments and the company's defaults in
// department form. The department reads and updates come with their own units.
#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"
#include "wzeinfo/company_records.h"

namespace wz {

class TDMWZInfo_ClssProc : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_ClssProc, TWzClassBase)

public:
  TDMWZInfo_ClssProc();

  // FDBpath := NowDBPath of the company-state object.
  void SetDBname();
  const String& DBpath() const { return FDBpath; }
  // Loads the company defaults from the company's current settings row; no row changes nothing.
  void GetKanyoInfo();
  // False before any company was opened; else the company's overtime and count-item defaults.
  bool GetCompanyInfo(TKDNCLSS_Company_Rec& rec) const;
  const TWZ_CLSS_Rec& KanyoClssRec() const { return FKanyoClssRec; }
  int32_t KanyoAdjustCnt() const { return FKanyoAdjustCnt; }
  // Another company was selected: its defaults are not the previous company's.
  void ForgetCompanyDefaults();

private:
  String FDBpath;
  TWZ_CLSS_Rec FKanyoClssRec{};
  int32_t FKanyoAdjustCnt = 0;
};

extern TDMWZInfo_ClssProc* DMWZInfo_ClssProc;

}  // namespace wz
