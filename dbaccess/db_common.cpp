/*
 * Holds the small helpers shared by the query and field code: building a select, numbering a new
 * record, locating a row and finding a code's position.
 */
#include "dbaccess/db_common.h"

#include "dbaccess/wz_query.h"
#include "platform/data/database_path.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/win/file_system.h"

namespace wz {

// Both arguments go into the text as they are, so the caller must quote any values inside where.
String SelectWhereSql(const String& table, const String& where) {
  return Format(u"select * from %s where %s", table, where);
}

int32_t NextRecNo(const String& databaseName, const String& tableName) {
  TwzQuery q;
  q.SetDatabaseName(databaseName);
  q.SQL().Add(Format(u"select max(%s) ValueOfMax from %s", String(u"RECNO"), tableName));
  q.Open();
  q.First();
  if (q.IsEmpty()) return 1;
  // An aggregate returns a row even for an empty table, with NULL in it; the result 1 then comes
  // from NULL being read as 0.
  int32_t max = q.FieldByName(u"ValueOfMax")->AsInteger();
  if (max == INT32_MAX) throw EIntOverflow(u"Integer overflow");
  return max + 1;
}

bool IsAltIO() {
  static const bool answer = FileExists(HostProgramFolder() + u"AltIO");
  return answer;
}

bool LocateRecord(TwzQuery* query, const String& keyFields, const Variant& keyValues, TLocateOptions options) {
  if (!query) return false;
  // Otherwise the cached-updates setting is saved, switched on for the search if RecNo is below
  // -1, and put back afterwards.
  if (!IsAltIO() && query->ParamCount() == 0) return query->Locate(keyFields, keyValues, options);
  bool cached = query->CachedUpdates();
  if (query->RecNo() < -1) query->SetCachedUpdates(true);
  bool found = query->Locate(keyFields, keyValues, options);
  query->SetCachedUpdates(cached);
  return found;
}

int32_t IndexOfCodeChar(const String& text, const Char* codes, int high) {
  Char c = text.empty() ? u'#' : text[0];
  for (int i = 0; i <= high; ++i)
    if (codes[i] == c) return i;
  return kCodeNotFound;
}

// high is the last valid index, so -1 means an empty list.
int32_t IndexOfSmallInt(int16_t value, const int16_t* values, int high) {
  for (int i = 0; i <= high; ++i)
    if (values[i] == value) return i;
  return kCodeNotFound;
}

}  // namespace wz
