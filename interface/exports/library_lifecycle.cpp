#include "interface/exports/library_lifecycle.h"

#include "foundation/environment/product_context.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/process_routines.h"
#include "interface/code_change/change_code.h"
#include "interface/company/company_opener.h"
#include "interface/company/company_state.h"
#include "interface/company/company_state_context.h"
#include "interface/departments/clss_proc.h"
#include "interface/exports/fpu_mask.h"
#include "interface/link/link_system.h"
#include "interface/manuals/help_control.h"
#include "records/masters/master_proc.h"
#include "records/personal_number/vault_library.h"
#include "records/staff/staff_proc.h"
#include "ui/dialogs/file_control_screens.h"
#include "ui/dialogs/library_dialogs.h"
#include "ui/link/link_units.h"

namespace wz {
namespace {

int gLoadCount = 0;
TCompanyStateContext gCompanyContext;  // the readers' view of the company state

template <class T>
void Free(T*& singleton) noexcept {
  delete singleton;
  singleton = nullptr;
}

}  // namespace

void LibraryLoad() {
  if (gLoadCount++ > 0) return;
  ResetFPUControlWord();
  TaaCommonFolder::CreateObject();  // the suite's folders with the registry overrides
  DMWZInfo_ClssProc = new TDMWZInfo_ClssProc();
  DMWZInfo_MainDB = new TDMWZInfo_MainDB();
  DMWZInfo_StaffProc = new TDMWZInfo_StaffProc();
  DMWZInfo_MasterProc = new TDMWZInfo_MasterProc();
  DMWZInfo_ChangeCode = new TDMWZInfo_ChangeCode();
  MaskFPUExceptions();
  DMWZInfo_Main = new TDMWZInfo_Main();
  int32_t sysKind = GetEditionGroup();
  DMWZInfo_Main->DeclareSysKind(sysKind >= 1 && sysKind <= 5 ? sysKind : 0);
  DMWZInfo_Main->DeclareIsItlCtrlSys(IsWz4Edition());
  DMWZInfo_ETC = new TDMWZInfo_ETC();
  RegisterCompanyContext(&gCompanyContext);
  RegisterLibraryDialogs();
  TssFileControlScreens::Register();
  LoadLinkUnits();
}

void LibraryUnload() {
  if (gLoadCount == 0 || --gLoadCount > 0) return;
  try {
    TWzHelpControl::CloseViewer();
  } catch (...) {
    // The viewer's window is the viewer's; nothing at unload may fail.
  }
  UnloadLinkUnits();
  TssFileControlScreens::Unregister();
  RegisterCompanyContext(nullptr);
  UnregisterLibraryDialogs();
  Free(DMWZInfo_ETC);
  Free(DMWZInfo_Main);
  Free(DMWZInfo_ChangeCode);
  Free(DMWZInfo_MasterProc);
  Free(DMWZInfo_StaffProc);
  Free(DMWZInfo_MainDB);
  Free(DMWZInfo_ClssProc);
  UnloadVault();
  // The common folders, the manual-browser holder and a conversion mutex still held are released by
  // their own units when the library is unloaded.
}

}  // namespace wz
