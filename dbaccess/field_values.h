#pragma once
// Column values and the interface records' markers. Numbers without a value are -2147483648
// (money -2147483648.0000), dates are yyyymmdd integers with 0 for none, and the current row of a
// history table carries EXTRACTNO 2147483647. A NULL column is a missing value.
#include <cstdint>

#include "platform/rtl/currency.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"
#include "wzeinfo/record_types.h"

namespace wz {

class TField;
class TssDate;
class TWzNum;

inline constexpr int32_t NoValueInt = kNoValueInt;
inline constexpr int64_t NoValueCurrRaw = kNoValueCurr.Raw;
inline constexpr int32_t MaxLong = 2147483647;  // EXTRACTNO of the current row

// Column values to and from the nullable number and the date object; NULL is a cleared number or
// an empty date.
void NumToFieldInt(TField* field, const TWzNum& num);
void FieldIntToNum(TWzNum& num, const TField* field);
void NumToFieldCurr(TField* field, const TWzNum& num);
void FieldCurrToNum(TWzNum& num, const TField* field);
void DateToField(TField* field, const TssDate& date);
void FieldToDate(TssDate& date, const TField* field);

namespace WZInfo_Func {

// The date value of a valid date, else 0.
TDateTime EncodeYMDDate(Word year, Word month, Word day);
void DecodeYMDDate(TDateTime date, Word& year, Word& month, Word& day);
// yyyymmdd to a date (0 for 0 and for what is not a valid date) and back; yyyymm of a date.
TDateTime YMDToDate(int32_t ymd);
int32_t DateToYMD(TDateTime date);
int32_t DateToYM(TDateTime date);

// Column values with the no-value markers.
constexpr int32_t kNoInt = NoValueInt;
inline Currency NoCurr() { return Currency::FromRaw(NoValueCurrRaw); }
int32_t GetFieldInt(const TField* field);
Currency GetFieldCurr(const TField* field);
int32_t GetFieldYMD(const TField* field);
void SetFieldInt(TField* field, int32_t value);
void SetFieldCurr(TField* field, Currency value);
void SetFieldYMD(TField* field, int32_t ymd);

}  // namespace WZInfo_Func
}  // namespace wz
