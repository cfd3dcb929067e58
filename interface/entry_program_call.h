#pragma once
// Starting the suite's insurance entry programs for one department: the department's values go
// to the program in a named shared-memory block, the library waits while it runs, reads the block
// back and copies the returned values into the host's department record. The host's window stays
// blocked through the launcher's wait for the program.
#include <cstdint>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"
#include "wzeinfo/company_records.h"

namespace wz {

class TFMWZInfo_CallExe : public TWzClassBase {
  WZ_CLASS(TFMWZInfo_CallExe, TWzClassBase)

public:
  // Labour insurance ("WzRouho.EXE", block "WZMEMORY_ENTROU") and health insurance ("WzKKenpo.EXE",
  // block "WZMEMORY_ENTKKENPO"), both in the library's folder. With CallSide 2 the department's
  // values are handed over and the program's changes land in ClssRec; otherwise ClssRec is not
  // touched. The answer the program wrote into the block; 0 when it could not be started.
  uint16_t CallEntRouho(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                        TKDNCLSS_Clss_Rec& ClssRec);
  uint16_t CallEntKKenpo(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                         TKDNCLSS_Clss_Rec& ClssRec);

  const String& Caption() const { return FCaption; }

private:
  template <class Block>
  uint16_t Call(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                TKDNCLSS_Clss_Rec& ClssRec);

  String FCaption;  // the wait form's caption while the program runs
};

}  // namespace wz
