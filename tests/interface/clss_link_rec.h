#pragma once
// A department as the link system hands it over to the full update.
#include <cstring>

#include "wzeinfo/company_records.h"

namespace wz::test {

// The link system's record of a department read through WZCLSS_GETCLSSREC: code, names and every
// pay field the full update compares.
inline TKDNCLSS_Clss_Rec LinkRecOf(const TWZ_CLSS_Rec& r) {
  TKDNCLSS_Clss_Rec k;
  std::memset(&k, 0, sizeof k);
  k.WZ_ID = r.WZ_ID;
  k.WZ_CD = r.WZ_CD;
  std::memcpy(k.CLSS_NM, r.CLSS_NM, sizeof k.CLSS_NM);
  std::memcpy(k.CLSS_SNM, r.CLSS_SNM, sizeof k.CLSS_SNM);
  k.SYOTEIDAY = r.SYOTEIDAY;
  k.SYOTEITIME = r.SYOTEITIME;
  std::memcpy(k.TOVNAME, r.TOVNAME, sizeof k.TOVNAME);
  std::memcpy(k.TOVPER, r.TOVPER, sizeof k.TOVPER);
  std::memcpy(k.KAINAME, r.KAINAME, sizeof k.KAINAME);
  std::memcpy(k.KAIUNIT, r.KAIUNIT, sizeof k.KAIUNIT);
  k.SECCUSTOM = r.SECCUSTOM;
  k.KOYOUHOENTDIV = r.KOYOUHOENTDIV;
  k.KOYOUHOCALCWAY = r.KOYOUHOCALCWAY;
  k.KOYOUHOTASKDIV = r.KOYOUHOTASKDIV;
  k.ROUSAIHOENTDIV = r.ROUSAIHOENTDIV;
  k.KOYOUHOREST = r.KOYOUHOREST;
  k.ROUSAIHOPER = r.ROUSAIHOPER;
  k.ROUSAIHONEWPER = r.ROUSAIHONEWPER;
  k.KOYOUHOPERALL = r.KOYOUHOPERALL;
  k.KOYOUHOPERSTAFF = r.KOYOUHOPERSTAFF;
  k.GAISANHOKENRYO = r.GAISANHOKENRYO;
  k.ISHIWATAKYOPER = r.ISHIWATAKYOPER;
  k.KKENPOCUSTOM = r.KKENPOCUSTOM;
  k.KKENPOENTDIV = r.KKENPOENTDIV;
  return k;
}

}  // namespace wz::test
