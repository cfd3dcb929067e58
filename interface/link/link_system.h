#pragma once
// The library's one object for talking to the link system at run time. Every call fetches its
// entry point afresh; a missing library or entry point skips the call and answers False or 0.
#include <cstdint>

#include "foundation/containers/wz_class_base.h"
#include "interface/link/kdn_files.h"
#include "platform/rtl/string.h"

namespace wz {

class TDMWZInfo_ETC : public TWzClassBase {
  WZ_CLASS(TDMWZInfo_ETC, TWzClassBase)

public:
  static void ShowWaitMsg(const String& caption, const String& msg);
  static void CloseWaitMsg();
  static void SetWaitMax(int32_t max);
  static void SetWaitPos(int32_t pos);
  static void IncWaitPos();
  static bool IsLinkStart(int32_t kanyoCD, TKDN_SystemType systemType);
  static int32_t GetCodeKind(int32_t kanyoCD, TKDN_MasterType masterType);
  static bool IsUseLink(int32_t kanyoCD, TKDN_SystemType systemType);
  // The auto-save flag of the company opened last.
  static void WriteAutoSaveFlg(bool b);
  static bool ReadAutoSaveFlg();
};

extern TDMWZInfo_ETC* DMWZInfo_ETC;

}  // namespace wz
