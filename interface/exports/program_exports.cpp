// Exported functions of the support service, the manuals, the entry programs and the auto-save flag.
#include "wzeinfo/program_exports.h"

#include <memory>

#include "interface/company/company_state.h"
#include "interface/exports/export_arguments.h"
#include "interface/link/link_system.h"
#include "interface/manuals/manual_browser_holder.h"
#include "interface/programs/entry_program_call.h"
#include "records/base/record_fields.h"

using namespace wz;

namespace {

// The entry programs' wait form lives for one call, without an owner, and is released and freed
// however the call ends.
struct ReleaseAndFree {
  void operator()(TFMWZInfo_CallExe* form) const {
    // Release needs the living form, so it comes before delete. The unique_ptr calls this only for
    // a form that was built, on return as well as on an exception.
    form->Release();
    delete form;
  }
};
using CallExeForm = std::unique_ptr<TFMWZInfo_CallExe, ReleaseAndFree>;
// No owner is passed, so the unique_ptr alone frees the form.
CallExeForm NewCallExeForm() { return CallExeForm(new TFMWZInfo_CallExe(nullptr)); }

}  // namespace

int32_t WZ_GETCAREDESKTYPE(int32_t kanyoCD) { return DMWZInfo_Main->GetCareDeskType(kanyoCD); }

void WZ_EXECCAREDESKMENU(int32_t kanyoCD, const char16_t* kanyoName) {
  DMWZInfo_Main->ExecCareDeskMenu(kanyoCD, TextIn(kanyoName));
}

void WZ_OPENHERONROLE(const char16_t* SubID) { DMWZInfo_Main->OpenHeronRole(TextIn(SubID)); }

void WZ_OPENPDFHELP(int32_t PDFKind) { DMWZInfo_Main->OpenPDFHelp(PDFKind); }

void WZ_CLOSEHERONROLEBROWSE(void) { FreeManualBrowser(); }

// Called on the class, so neither this export nor its reader below goes through the DMWZInfo_ETC
// object.
void WZ_WRITEAUTOSAVEFLG(bool b) { TDMWZInfo_ETC::WriteAutoSaveFlg(b); }

bool WZ_READAUTOSAVEFLG(void) { return TDMWZInfo_ETC::ReadAutoSaveFlg(); }

uint16_t WZ_CALLENTROUHO(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                         TKDNCLSS_Clss_Rec* ClssRec) {
  // Checked before the form is built, so a null record raises with nothing to release.
  TKDNCLSS_Clss_Rec& rec = Required(ClssRec, "ClssRec");
  const CallExeForm form = NewCallExeForm();
  // The return value is taken before `form` is released. The call works on the host's own record
  // through `rec`, not on a copy.
  return form->CallEntRouho(OwnerTop, OwnerLeft, CallSide, KanyoCD, FormSize, rec);
}

uint16_t WZ_CALLENTKKENPO(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD, int32_t FormSize,
                          TKDNCLSS_Clss_Rec* ClssRec) {
  // Same order as in WZ_CALLENTROUHO: check, build, call, release.
  TKDNCLSS_Clss_Rec& rec = Required(ClssRec, "ClssRec");
  const CallExeForm form = NewCallExeForm();
  return form->CallEntKKenpo(OwnerTop, OwnerLeft, CallSide, KanyoCD, FormSize, rec);
}
