#pragma once
#include <cstdint>

#include "platform/data/field.h"
#include "platform/data/query.h"

namespace wz {

class TwzQuery;

// The index of a code that is not in its list.
constexpr int32_t kCodeNotFound = INT32_MIN;

String SelectWhereSql(const String& table, const String& where);
// The largest RECNO of the table plus 1 (1 for an empty table).
int32_t NextRecNo(const String& databaseName, const String& tableName);
bool LocateRecord(TwzQuery* query, const String& keyFields, const Variant& keyValues, TLocateOptions options);
// A file "AltIO" beside the host program; asked once.
bool IsAltIO();

// Position of the first character of text ("#" for an empty text) in codes[0..high].
int32_t IndexOfCodeChar(const String& text, const Char* codes, int high);
int32_t IndexOfSmallInt(int16_t value, const int16_t* values, int high);
inline int BoolToFlagIndex(bool b) { return b ? 0 : 1; }

}  // namespace wz
