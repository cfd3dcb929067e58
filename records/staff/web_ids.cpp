/*
 * Draws identifiers and looks each one up in the database until one has no row; there is no limit
 * on the rounds.
 */
#include "records/staff/web_ids.h"

#include "dbaccess/wz_query.h"

namespace wz {

// The identifier is only checked, not reserved; storing it is left to the caller.
String UnusedWebID(const String& dbName, const String& checkSql, const String& param,
                   const std::function<String()>& makeID) {
  for (;;) {
    String id = makeID();
    TwzQuery check;
    check.SetDatabaseName(dbName);
    check.SQL().Add(checkSql);
    check.ParamByName(param).SetAsString(id);
    check.Open();
    const bool taken = !check.Eof();
    check.Close();
    if (!taken) return id;
  }
}

}  // namespace wz
