#pragma once
// Exported functions of the statutory rate tables and the insurance premiums. Conventions as in
// wzeinfo/company_exports.h; Currency travels as TWzCurrency (the amount times 10,000); the
// insured category (TShahoAssort) and the way of commuting (0 unknown, 1 car, 2 train) as one byte.
// The table controllers and dates returned stay owned by the library: a controller until
// WZ_UNLOADTBL, WZ_LOADTBL or WZ_FINALKANYO, a department's controller and the dates until
// WZ_FINALKANYO. The host never frees them. A NULL date argument is the empty date (no table row or
// rate is found for it); other pointers as in wzeinfo/company_exports.h.
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstdint>

#include "wzeinfo/export.h"
#include "wzeinfo/record_types.h"
#include "wzeinfo/ss_date.h"

namespace wz {

// The company's table controller (withholding tax, insurance grades, rates and premiums); the host
// holds and passes it by pointer.
class TTblCtrl;

}  // namespace wz

extern "C" {

WZ_EXPORT void WZ_LOADTBL(void);
WZ_EXPORT void WZ_UNLOADTBL(void);
WZ_EXPORT wz::TTblCtrl* WZ_TBLCTRL(void);
WZ_EXPORT wz::TTblCtrl* WZ_SECTBLCTRL(int32_t secID);  // null for a department without own rates
WZ_EXPORT int32_t WZ_THIKAZEICTRL(uint8_t tw, wz::TssDate* TargetYMD, wz::TWzCurrency Kyori);
WZ_EXPORT wz::TWzCurrency WZ_KIKINPREMIUM(bool IsNewRate, bool IsNewTbl, int32_t Houshuu, uint8_t ShahoAssort,
                                          wz::TssDate* targetSIDate);
WZ_EXPORT wz::TWzCurrency WZ_KAIGOPREMIUM(bool IsNewRate, bool IsNewTbl, int32_t Houshuu, wz::TWzCurrency KenpoRate,
                                          int32_t AutoKenpoGaku, bool Is50c51u, wz::TssDate* targetSIDate);
WZ_EXPORT wz::TWzCurrency WZ_SECKKENPOPREMIUM(int32_t SecId, bool IsNewRate, bool IsNewTbl, int32_t pay,
                                              wz::TssDate* targetSIDate);
WZ_EXPORT bool WZ_ISNEWNOWRATE(void);
WZ_EXPORT wz::TssDate* WZ_SHAHOSEKOUDATENOW(void);
WZ_EXPORT wz::TssDate* WZ_TOSHAHOSEKOUDATENOW(wz::TssDate* NowSekouDt);
WZ_EXPORT bool WZ_ISDSPSECKKENPO(void);
WZ_EXPORT bool WZ_ISSHAHOADJUST(void);

}  // extern "C"
