#pragma once
// One statement on one database: the query object is made for the call and freed on every path.
#include <initializer_list>
#include <memory>

#include "dbaccess/wz_query.h"
#include "platform/rtl/string.h"

namespace wz {

std::unique_ptr<TwzQuery> NewQuery(const String& dbName, std::initializer_list<String> lines);
// NewQuery, then Open.
std::unique_ptr<TwzQuery> OpenQuery(const String& dbName, std::initializer_list<String> lines);

// Column of the first row: empty text, or the given default, when there is no row or it is NULL.
String FirstString(TwzQuery& q, const String& field);
bool FirstIsNull(TwzQuery& q, const String& field);
int32_t FirstInt(TwzQuery& q, const String& field, int32_t whenNull);

}  // namespace wz
