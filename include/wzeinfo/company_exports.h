#pragma once
// Exported functions of the company family, the company list, paths and settings, and the payroll
// state. Plain C calling convention of the platform with fixed-width types; Boolean is one byte.
// Exceptions of the library pass to the host unchanged (wzeinfo/exception.h and the classes there).
// Text out: the host passes the address of its pointer to a buffer of at least the capacity given
// (terminator included); a longer text is cut and always terminated.
// Pointer arguments may not be NULL (EArgumentNilException, before anything is read or written)
// unless the comment of the export says what NULL means.
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstdint>

#include "wzeinfo/company_records.h"
#include "wzeinfo/export.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/ss_date.h"

namespace wz {}

inline constexpr int32_t WZ_PATH_CAPACITY = 260;

extern "C" {

// Company family.
WZ_EXPORT void WZ_INITKANYO(int32_t KanyoCD, int32_t GroupCD);
WZ_EXPORT void WZ_FINALKANYO(void);
WZ_EXPORT void WZ_OPENDB(int32_t KanyoCD, int32_t GroupCD);
WZ_EXPORT void WZ_CLOSEDB(void);
WZ_EXPORT bool WZ_ISDBOPEN(void);
WZ_EXPORT bool WZ_LEVELUPDB(int32_t KanyoCD);
WZ_EXPORT void WZ_STARTTRAN(void);
WZ_EXPORT void WZ_COMMITTRAN(void);
WZ_EXPORT void WZ_ROLLBACKTRAN(void);
WZ_EXPORT bool WZ_ISINTRANSACTION(void);
WZ_EXPORT void WZ_DECLARESYSKIND(int32_t SysKind);
WZ_EXPORT bool OPENDB(int32_t KanyoCD, int32_t GroupCD);
WZ_EXPORT void CLOSEDB(void);
WZ_EXPORT void GETKANYOLIST(wz::TKDN_List* CodeList);
WZ_EXPORT bool GETKANYOREC(int32_t KanyoCD, wz::TWZ_Kanyo_Rec* Rec);
WZ_EXPORT int32_t GETLINKVERSION(void);
WZ_EXPORT void Shutdown(void);

// Company list, paths and settings. Path buffers: WZ_PATH_CAPACITY characters.
WZ_EXPORT void WZ_GETKANYOLIST(wz::TKDN_List* CodeList);  // items: TStr3
WZ_EXPORT bool WZ_ISEXISTKANYO(int32_t KanyoCD);
WZ_EXPORT bool WZ_GETKANYOREC(int32_t KanyoCD, wz::TWZ_Kanyo_Rec* KanyoRec);
WZ_EXPORT int32_t WZ_GETLINKVERSION(void);
WZ_EXPORT bool WZ_ISNEEDUPDATE(int32_t KanyoCD);
WZ_EXPORT void WZ_SETNEEDUPDATE(int32_t KanyoCD);
WZ_EXPORT void WZ_RESETNEEDUPDATE(int32_t KanyoCD);
WZ_EXPORT void WZ_GETDBPATH(int32_t KanyoCD, char16_t** Path);
WZ_EXPORT void WZ_EXEPATH(char16_t** Path);
WZ_EXPORT void WZ_ComDBPath(char16_t** Path);
WZ_EXPORT void WZ_NowDBPath(char16_t** Path);
WZ_EXPORT bool WZ_INSTALLED(void);
WZ_EXPORT bool WZ_TREATASTIME60(void);
WZ_EXPORT bool WZ_CANENTRYSTAFF(void);
WZ_EXPORT bool WZ_GETISDEMOCOMPANY(void);

// Payroll state. Dates returned stay owned by the library until WZ_FINALKANYO.
WZ_EXPORT int32_t WZ_GETLASTPROCYM(void);
WZ_EXPORT bool WZ_NENCHOISPAYDATEBASE(void);
WZ_EXPORT wz::TssDate* WZ_CURRENTYEAR(void);
WZ_EXPORT wz::TssDate* WZ_CURRENTPAYMONTH(void);
WZ_EXPORT wz::TssDate* WZ_CURRENTBOPAYMONTH(void);
WZ_EXPORT void WZ_LATESTSAPAYDATE(wz::TWz_StfRelDate_Rec* Rec, int32_t SysID);
WZ_EXPORT void WZ_LATESTBOPAYDATE(wz::TWz_StfRelDate_Rec* Rec, int32_t SysID);
WZ_EXPORT bool WZ_ISSACALCNOW(int32_t SaSysID);
WZ_EXPORT bool WZ_ISBOCALCNOW(int32_t BoSysID);
WZ_EXPORT bool WZ_EXISTSAREC(int32_t MemID);
WZ_EXPORT bool WZ_EXISTBOREC(int32_t MemID);
WZ_EXPORT bool WZ_SACALCED(int32_t MemID);
WZ_EXPORT bool WZ_BOCALCED(int32_t MemID);
WZ_EXPORT bool WZ_ISNENCHOKIKAN(void);
WZ_EXPORT bool WZ_NENCHOPRGISINSTALLED(void);
WZ_EXPORT bool WZ_ISEXISTREINREC(int32_t MemID, wz::TssDate* RetireDate);  // NULL or empty date: False
WZ_EXPORT double WZ_ROUSAIHOSTNEW(void);                                   // TDateTime

}  // extern "C"
