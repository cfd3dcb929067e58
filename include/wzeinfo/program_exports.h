#pragma once
// Exported functions that start the suite's other programs for the host: the support service,
// the manuals in the help viewer, and the insurance entry programs of a department; and the link
// system's auto-save flag of the company opened last.
// Pointer arguments may not be NULL (EArgumentNilException, before anything is read or written)
// unless the comment of the export says what NULL means.
#include <cstdint>

#include "wzeinfo/company_records.h"
#include "wzeinfo/export.h"

extern "C" {

// 1: the support service is available and agreed to; 2: the company uses the question service;
// 3: neither (also on the editions without the service). Fixed by the first call of a load.
WZ_EXPORT int32_t WZ_GETCAREDESKTYPE(int32_t kanyoCD);
// Starts the support menu without waiting; failures are swallowed. kanyoName: null = empty.
WZ_EXPORT void WZ_EXECCAREDESKMENU(int32_t kanyoCD, const char16_t* kanyoName);
// The staff manual at the topic SubID (null = empty); a missing manual shows the error box.
WZ_EXPORT void WZ_OPENHERONROLE(const char16_t* SubID);
// Topic manuals: 0 commuting, 1 non-resident relatives, 2 special provisions, 3 dependant
// divisions; other kinds show nothing. A missing file shows the error box.
WZ_EXPORT void WZ_OPENPDFHELP(int32_t PDFKind);
// Releases the manual browser; nothing when none is held.
WZ_EXPORT void WZ_CLOSEHERONROLEBROWSE(void);

WZ_EXPORT void WZ_WRITEAUTOSAVEFLG(bool b);
WZ_EXPORT bool WZ_READAUTOSAVEFLG(void);

// The labour-insurance and health-insurance entry programs for one department. With CallSide 2
// the department's values go to the program and its changes come back into ClssRec (its prescribed
// working time and every field outside the block stay); otherwise ClssRec is not touched. The
// program's answer; 0 when it could not be started.
WZ_EXPORT uint16_t WZ_CALLENTROUHO(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD,
                                   int32_t FormSize, wz::TKDNCLSS_Clss_Rec* ClssRec);
WZ_EXPORT uint16_t WZ_CALLENTKKENPO(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD,
                                    int32_t FormSize, wz::TKDNCLSS_Clss_Rec* ClssRec);

}  // extern "C"
