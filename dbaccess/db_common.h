#pragma once
#include <cstdint>

#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace wz {

class TwzQuery;

enum TBonusDiv { bdSalary, bdBonus };
enum TTukinWay { twUnknown, twCar, twTrain };
enum TModel { mdlDemo, mdlMini, mdl1, mdl2, mdl3, mdl4, mdl5, mdlSaaS };

// The index of a code that is not in its list.
constexpr int32_t kCodeNotFound = INT32_MIN;

// Column values to and from the nullable number and the date object; NULL is a cleared number or
// an empty date.
void NumToFieldInt(TField* field, const TWzNum& num);
void FieldIntToNum(TWzNum& num, const TField* field);
void NumToFieldCurr(TField* field, const TWzNum& num);
void FieldCurrToNum(TWzNum& num, const TField* field);
void DateToField(TField* field, const TssDate& date);
void FieldToDate(TssDate& date, const TField* field);

String SelectWhereSql(const String& table, const String& where);
// The largest RECNO of the table plus 1 (1 for an empty table).
int32_t NextRecNo(const String& databaseName, const String& tableName);
bool LocateRecord(TwzQuery* query, const String& keyFields, const Variant& keyValues, TLocateOptions options);
// A file "AltIO" beside the host program; asked once.
bool IsAltIO();
bool UsesRateTable2016(const TssDate* date);
Currency KenpoStdBonus(bool byDate, const TssDate* date, Currency amount);
Currency KouseiStdBonus(Currency amount);

// Position of the first character of text ("#" for an empty text) in codes[0..high].
int32_t IndexOfCodeChar(const String& text, const Char* codes, int high);
int32_t IndexOfSmallInt(int16_t value, const int16_t* values, int high);
inline int BoolToFlagIndex(bool b) { return b ? 0 : 1; }

// Working time between decimal hours (7.5) and hours.minutes (7.30).
Currency Time100To60(Currency value);
Currency Time60To100(Currency value);

}  // namespace wz
