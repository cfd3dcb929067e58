#pragma once
// A BUKA row as the department record sees it, and the groups of fields that a department takes
// from the company as a whole.
#include "platform/rtl/string.h"
#include "wzeinfo/company_records.h"

namespace wz {

class TwzQuery;

// Every column of the current row with the converters' defaults and the no-value markers; the
// company's defaults take no part. The health-insurance rates of SECOLDRT are not read.
void DecodeClssRow(TwzQuery& q, TWZ_CLSS_Rec& rec);

// The labour- and employment-insurance group (SECCUSTOM decides whose it is).
void CopyLabourGroup(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to);
// The health-insurance office and the rate block (KKENPOCUSTOM decides whose it is).
void CopyHealthIdentity(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to);
void CopyHealthRates(const TWZ_CLSS_Rec& from, TWZ_CLSS_Rec& to);

// Column names of the arrays: TOVNAMEA..H, TOVPERA..H, KAINAME1..5, KAIUNIT1..5.
String TovColumn(const char16_t* stem, int i);
String KaiColumn(const char16_t* stem, int i);

inline bool SameCurr(TWzCurrency a, TWzCurrency b) { return a.Raw == b.Raw; }

}  // namespace wz

