// Exported functions of the code renumbering. Each call is one write call: on the Firebird files
// every pair it applies commits together, or none does.
#include "wzeinfo/change_code_exports.h"

#include "interface/code_change/change_code.h"
#include "records/staff/staff_proc.h"

using namespace wz;

void WZ_CHANGECODE(int32_t KanyoCD) {
  RunWriteCall([&] { DMWZInfo_ChangeCode->ChangeCode(KanyoCD); });
}

void WZ_CHANGECODECLSS(int32_t OldCode, int32_t NewCode) {
  RunWriteCall([&] { DMWZInfo_ChangeCode->ChangeCodeClss(OldCode, NewCode); });
}

void WZ_CHANGECODESTAFF(int32_t OldCode, int32_t NewCode) {
  RunWriteCall([&] { DMWZInfo_ChangeCode->ChangeCodeStaff(OldCode, NewCode); });
}

void WZ_CHANGECODEMULTI(const TKDN_List* AClssList, const TKDN_List* AStaffList, TWZ_ChangeCodeIncPos OnIncPos) {
  RunWriteCall([&] { DMWZInfo_ChangeCode->ChangeCodeMulti(AClssList, AStaffList, OnIncPos); });
}

int32_t WZ_CHANGECODEMAX(const TKDN_List* AClssList, const TKDN_List* AStaffList) {
  return TDMWZInfo_ChangeCode::GetChangeCodeMax(AClssList, AStaffList);
}

void WZ_CHANGECODEINCPOS(void) { TDMWZInfo_ChangeCode::ChangeCodeIncPos(); }

void WZ_CHANGECODEINITSTAFF(void) { DMWZInfo_ChangeCode->ChangeCodeInitStaff(); }
