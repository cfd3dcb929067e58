#pragma once
// Exported functions of the department family. Plain C calling convention of the platform with
// fixed-width types; Boolean is one byte, TWZ_ClssAP one byte holding its ordinal. A const record
// is copied by the library and never written; lists are created by the host with the item size
// named here. SYOTEITIME crosses in hours.minutes when the company counts time so. Exceptions of
// the library pass to the host unchanged.
// Pointer arguments may not be NULL (EArgumentNilException, before anything is read or written)
// unless the comment of the export says what NULL means.
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstdint>

#include "wzeinfo/company_records.h"
#include "wzeinfo/export.h"
#include "wzeinfo/kdn_list.h"

extern "C" {

WZ_EXPORT int32_t WZCLSS_GETNEWCLSSCODE(void);
WZ_EXPORT int32_t WZCLSS_GETNEWCLSSID(void);
WZ_EXPORT bool WZCLSS_CLSSCODETOID(int32_t ACode, int32_t* ID);
WZ_EXPORT bool WZCLSS_CLSSIDTOCODE(int32_t ID, int32_t* ACode);
// *ErrMsg points to the host's buffer of at least 19 UTF-16 units (terminator included): the empty
// text, or the refusal.
WZ_EXPORT bool WZCLSS_CANDELETECLSS(int32_t ID, char16_t** ErrMsg);
WZ_EXPORT int32_t WZCLSS_GETCOUNTCLSS(wz::TWZ_ClssAP AP);
// AList: items of TWZ_CLSS_Rec (768 bytes), added in code order without clearing the list.
WZ_EXPORT void WZCLSS_GETCLSSLIST(wz::TWZ_ClssAP AP, wz::TKDN_List* AList);
WZ_EXPORT bool WZCLSS_GETCLSSREC(int32_t ID, wz::TWZ_CLSS_Rec* ClssRec);
// The payroll side's update of code and names; a new code is refused here.
WZ_EXPORT bool WZCLSS_UPDATECLSSREC(const wz::TWZ_CLSS_Rec* ClssRec);
// The link system's full update; False only when the user refused the confirmation.
WZ_EXPORT bool WZCLSS_UPDATECLSSRECALL(const wz::TKDNCLSS_Clss_Rec* ClssRec);
// The payroll side's update that may change the code.
WZ_EXPORT bool WZCLSS_UPDATECLSSRECCHGCD(const wz::TWZ_CLSS_Rec* ClssRec);
WZ_EXPORT bool WZCLSS_DELETECLSSREC(int32_t ID);
WZ_EXPORT bool WZCLSS_GETCOMPANYINFO(wz::TKDNCLSS_Company_Rec* rec);

}  // extern "C"
