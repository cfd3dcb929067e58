#pragma once
#include "platform/rtl/object.h"
#include "wzeinfo/exception.h"

namespace wz {

class TComponent;
class TFMTHWD_001;

// Finds the link-system screen that owns a component. One instance per process, made when the
// library loads (CreateInstance) and freed when it unloads.
class TObj_FormControl : public TObject {
  WZ_CLASS(TObj_FormControl, TObject)
public:
  // Raises Exception "Obj_FormControlを複数作成しようとした" when the instance exists already.
  TObj_FormControl();
  ~TObj_FormControl() override;

  // The process-wide instance, or nullptr outside the library's load and unload.
  static TObj_FormControl* Instance();
  static void CreateInstance();
  static void FreeInstance();

  // The nearest component up Src's owner chain (Src itself not counted) that is a link-system
  // screen, or nullptr.
  TFMTHWD_001* GetOwnerForm(TComponent* Src) const;
  TFMTHWD_001* GetOwnerTHWD001(TComponent* Src) const { return GetOwnerForm(Src); }
  // The same lookup, for callers that run outside the library's load too.
  static TFMTHWD_001* OwnerScreenOf(TComponent* Src);
};

}  // namespace wz
