/*
 * Builds queries from SQL lines and reads a column of the first row, with a fallback for no row or
 * NULL.
 */
#include "interface/company/company_sql.h"

namespace wz {

// Left unopened so that the caller can set parameters first.
std::unique_ptr<TwzQuery> NewQuery(const String& dbName, std::initializer_list<String> lines) {
  auto q = std::make_unique<TwzQuery>();
  q->SetDatabaseName(dbName);
  for (const String& line : lines) q->SQL().Add(line);
  return q;
}

std::unique_ptr<TwzQuery> OpenQuery(const String& dbName, std::initializer_list<String> lines) {
  auto q = NewQuery(dbName, lines);
  q->Open();
  return q;
}

// Also moves to the first row, which FirstString and FirstInt rely on when they read the field
// afterwards.
bool FirstIsNull(TwzQuery& q, const String& field) {
  if (q.IsEmpty()) return true;
  q.First();
  return q.FieldByName(field)->IsNull();
}

String FirstString(TwzQuery& q, const String& field) {
  return FirstIsNull(q, field) ? String() : q.FieldByName(field)->AsString();
}

int32_t FirstInt(TwzQuery& q, const String& field, int32_t whenNull) {
  return FirstIsNull(q, field) ? whenNull : q.FieldByName(field)->AsInteger();
}

}  // namespace wz
