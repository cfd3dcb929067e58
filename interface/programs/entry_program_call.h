#pragma once
// Starting the suite's insurance entry programs for one department: the department's values go
// to the program in a named shared-memory block, the library waits while it runs, reads the block
// back and copies the returned values into the host's department record. Meanwhile a small modal
// form of the library, placed off the screen, keeps the host's windows disabled; its activation
// starts the program and closes it again when the program has ended.
#include <cstdint>
#include <memory>

#include "platform/vcl/form.h"
#include "wzeinfo/company_records.h"

namespace wz {

class TssExternalCmd;
class TssSharedMemory;

// The wait form, read from its form resource "TFMWZINFO_CALLEXE" (192 x 73, system menu only).
class TFMWZInfo_CallExe : public TForm {
  WZ_CLASS(TFMWZInfo_CallExe, TForm)
public:
  explicit TFMWZInfo_CallExe(TComponent* AOwner);
  ~TFMWZInfo_CallExe() override;

  // Labour insurance ("WzRouho.EXE", block "WZMEMORY_ENTROU") and health insurance ("WzKKenpo.EXE",
  // block "WZMEMORY_ENTKKENPO"), both in the library's folder. With CallSide 2 the department's
  // values are handed over and the program's changes land in ClssRec; otherwise ClssRec is not
  // touched. The answer the program wrote into the block; 0 when it could not be started (the
  // launcher has shown its message then). Raises the shared-memory error when the block cannot be
  // locked within a second, and the INI errors of the position file before anything is started.
  uint16_t CallEntRouho(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                        TKDNCLSS_Clss_Rec& ClssRec);
  uint16_t CallEntKKenpo(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                         TKDNCLSS_Clss_Rec& ClssRec);

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormDestroy(TObject* Sender);

private:
  template <class Block>
  uint16_t Call(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                TKDNCLSS_Clss_Rec& ClssRec);

  std::unique_ptr<TssExternalCmd> extCMD;  // the entry program, while one call runs
  std::unique_ptr<TssSharedMemory> FShareMem_EntRou;
  std::unique_ptr<TssSharedMemory> FShareMem_EntKKenpo;
};

}  // namespace wz
