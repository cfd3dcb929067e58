#pragma once
// A BUKA row as the department record sees it, and the groups of fields that a department takes
// from the company as a whole.
#include <cstring>

#include "platform/rtl/string.h"
#include "wzeinfo/company_records.h"

namespace wz {

class TwzQuery;

// Every column of the current row with the converters' defaults and the no-value markers; the
// company's defaults take no part. The health-insurance rates of SECOLDRT are not read.
void DecodeClssRow(TwzQuery& q, TWZ_CLSS_Rec& rec);

// The eight overtime and five allowance columns.
void DecodeTovKai(TwzQuery& q, TWZ_CLSS_Rec& rec);
// The labour- and employment-insurance group; BUKA and KANYO name the two dates apart.
void DecodeLabourGroup(TwzQuery& q, TWZ_CLSS_Rec& rec, const char16_t* hokenDateColumn,
                       const char16_t* rousaiDateColumn);

// The labour- and employment-insurance group (SECCUSTOM decides whose it is). From is a department
// record of either side: the fields share names and sizes.
template <class From>
void CopyLabourGroup(const From& from, TWZ_CLSS_Rec& to) {
  to.KOYOUHOENTDIV = from.KOYOUHOENTDIV;
  std::memcpy(to.ROUHONOTODOUFU, from.ROUHONOTODOUFU, sizeof to.ROUHONOTODOUFU);
  std::memcpy(to.ROUHONOSYOSYO, from.ROUHONOSYOSYO, sizeof to.ROUHONOSYOSYO);
  std::memcpy(to.ROUHONOKANKATU, from.ROUHONOKANKATU, sizeof to.ROUHONOKANKATU);
  std::memcpy(to.ROUHONOKIKAN, from.ROUHONOKIKAN, sizeof to.ROUHONOKIKAN);
  std::memcpy(to.ROUHONOEDABAN, from.ROUHONOEDABAN, sizeof to.ROUHONOEDABAN);
  to.HOKENDATE = from.HOKENDATE;
  std::memcpy(to.KOYOUHONO1, from.KOYOUHONO1, sizeof to.KOYOUHONO1);
  std::memcpy(to.KOYOUHONO2, from.KOYOUHONO2, sizeof to.KOYOUHONO2);
  std::memcpy(to.KOYOUHONO3, from.KOYOUHONO3, sizeof to.KOYOUHONO3);
  to.KOYOUHOCALCWAY = from.KOYOUHOCALCWAY;
  to.KOYOUHOTASKDIV = from.KOYOUHOTASKDIV;
  to.KOYOUHOUSE200210 = from.KOYOUHOUSE200210;
  to.KOYOUHOREST = from.KOYOUHOREST;
  to.ROUSAIHOENTDIV = from.ROUSAIHOENTDIV;
  to.ROUSAIHOPER = from.ROUSAIHOPER;
  to.ROUSAIHONEWPER = from.ROUSAIHONEWPER;
  to.KOYOUHOPERALL = from.KOYOUHOPERALL;
  to.KOYOUHOPERSTAFF = from.KOYOUHOPERSTAFF;
  to.ROUSAIHOKENDATE = from.ROUSAIHOKENDATE;
  to.GAISANHOKENRYO = from.GAISANHOKENRYO;
  to.ISHIWATAKYOPER = from.ISHIWATAKYOPER;
}

// The health-insurance office (KKENPOCUSTOM decides whose it is).
template <class From>
void CopyHealthIdentity(const From& from, TWZ_CLSS_Rec& to) {
  to.KKENPOENTDIV = from.KKENPOENTDIV;
  std::memcpy(to.KKENPOL, from.KKENPOL, sizeof to.KKENPOL);
  std::memcpy(to.KKENPOR, from.KKENPOR, sizeof to.KKENPOR);
  std::memcpy(to.KKENPONO, from.KKENPONO, sizeof to.KKENPONO);
}

void CopyHealthRates(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to);

// Column names of the arrays: TOVNAMEA..H, TOVPERA..H, KAINAME1..5, KAIUNIT1..5.
String TovColumn(const char16_t* stem, int i);
String KaiColumn(const char16_t* stem, int i);

inline bool SameCurr(TWzCurrency a, TWzCurrency b) { return a.Raw == b.Raw; }

}  // namespace wz
