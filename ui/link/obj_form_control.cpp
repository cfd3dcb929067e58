/*
 * Keeps one process-wide lookup object and finds the screen that owns a component by walking up
 * the owners.
 */
#include "ui/link/obj_form_control.h"

#include "platform/vcl/component.h"
#include "ui/link/thwd_001.h"

namespace wz {

namespace {

TObj_FormControl* gInstance = nullptr;

}  // namespace

TObj_FormControl::TObj_FormControl() {
  // Thrown before gInstance is touched, so the first instance stays registered.
  if (gInstance) throw Exception(u"Obj_FormControlを複数作成しようとした");
  gInstance = this;
}

TObj_FormControl::~TObj_FormControl() {
  if (gInstance == this) gInstance = nullptr;
}

TObj_FormControl* TObj_FormControl::Instance() { return gInstance; }

void TObj_FormControl::CreateInstance() {
  if (!gInstance) new TObj_FormControl();
}

// Harmless without an instance; the destructor clears gInstance, so CreateInstance works again.
void TObj_FormControl::FreeInstance() { delete gInstance; }

TFMTHWD_001* TObj_FormControl::GetOwnerForm(TComponent* Src) const { return OwnerScreenOf(Src); }

TFMTHWD_001* TObj_FormControl::OwnerScreenOf(TComponent* Src) {
  // Starts at the owner, so a screen passed in finds its opener, not itself.
  for (TComponent* c = Src ? Src->Owner() : nullptr; c; c = c->Owner())
    if (auto* form = dynamic_cast<TFMTHWD_001*>(c)) return form;
  return nullptr;
}

}  // namespace wz
