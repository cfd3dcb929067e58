#pragma once
// Exported functions that renumber department codes (0 to 999) and employee codes (0 to 999999)
// of the open company. A pair list is a TKDN_List of 8-byte items: old code, new code (Integers).
// On the Firebird editions each call runs in one transaction: a pair that fails leaves every code
// as it was before the call. On the server editions the host's transaction decides.
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstdint>

#include "wzeinfo/export.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

// The host's progress step: Code(Data) is called once per pair; a NULL Code is no step.
struct TWZ_ChangeCodeIncPos {
  void (*Code)(void* Data);
  void* Data;
};
static_assert(sizeof(TWZ_ChangeCodeIncPos) == 16);

}  // namespace wz

extern "C" {

// The link system's reserved code changes of the company, applied with its wait dialog.
WZ_EXPORT void WZ_CHANGECODE(int32_t KanyoCD);
WZ_EXPORT void WZ_CHANGECODECLSS(int32_t OldCode, int32_t NewCode);
// Does nothing before WZ_CHANGECODEINITSTAFF.
WZ_EXPORT void WZ_CHANGECODESTAFF(int32_t OldCode, int32_t NewCode);
// Either list may be null; neither is changed.
WZ_EXPORT void WZ_CHANGECODEMULTI(const wz::TKDN_List* AClssList, const wz::TKDN_List* AStaffList,
                                  wz::TWZ_ChangeCodeIncPos OnIncPos);
// The progress maximum: the items of both lists plus 1.
WZ_EXPORT int32_t WZ_CHANGECODEMAX(const wz::TKDN_List* AClssList, const wz::TKDN_List* AStaffList);
// One step of the link system's wait dialog.
WZ_EXPORT void WZ_CHANGECODEINCPOS(void);
// Loads the employee codes that WZ_CHANGECODESTAFF renumbers.
WZ_EXPORT void WZ_CHANGECODEINITSTAFF(void);

}  // extern "C"
