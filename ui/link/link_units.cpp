#include "ui/link/link_units.h"

#include "platform/vcl/resources.h"
#include "ui/link/obj_form_control.h"
#include "ui/link/thwd_001.h"
#include "ui/link/thwd_frm.h"

namespace wz {

void LoadLinkUnits() {
  RegisterLinkFormResources();
  // The link system's own string table is not part of the library; its exit button says so.
  if (TFMTHWD_001::CancelButtonCaption().empty()) TResourceModule::Library().AddString(921, u"終了");
  TObj_FormControl::CreateInstance();
}

void UnloadLinkUnits() { TObj_FormControl::FreeInstance(); }

}  // namespace wz
