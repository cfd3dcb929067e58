#pragma once
#include <cstdint>

#include "platform/data/field.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string.h"

namespace wz::WZInfo_Func {

// Rounds half away from zero (Round) or cuts toward zero (Trunc) at a digit position: -n is the
// n-th digit after the point (n - 1 decimals remain), +n the n-th before it (a multiple of 10^n).
// 0 counts as -1. Both work on the value's decimal text.
Extended RoundAtDigit(int digits, Extended value);
Extended TruncAtDigit(int digits, Extended value);

// The date value of a valid date, else 0.
TDateTime EncodeYMDDate(Word year, Word month, Word day);
void DecodeYMDDate(TDateTime date, Word& year, Word& month, Word& day);
// yyyymmdd to a date (0 for 0 and for what is not a valid date) and back; yyyymm of a date.
TDateTime YMDToDate(int32_t ymd);
int32_t DateToYMD(TDateTime date);
int32_t DateToYM(TDateTime date);
int32_t StrToIntOrZero(const String& s);
void CutTrailingYen(String& s);

// Column values with the interface records' no-value markers: -2147483648 for numbers, 0 for dates.
constexpr int32_t kNoInt = INT32_MIN;
inline Currency NoCurr() { return Currency(INT32_MIN); }
int32_t GetFieldInt(const TField* field);
Currency GetFieldCurr(const TField* field);
int32_t GetFieldYMD(const TField* field);
void SetFieldInt(TField* field, int32_t value);
void SetFieldCurr(TField* field, Currency value);
void SetFieldYMD(TField* field, int32_t ymd);

}  // namespace wz::WZInfo_Func
