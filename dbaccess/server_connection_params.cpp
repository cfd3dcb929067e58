/*
 * Builds the SQL Server parameter list of a connection from the caller's login data and the
 * installation's settings.
 */
#include "dbaccess/server_connection_params.h"

#include "dbaccess/server_login_settings.h"

namespace wz {

void SetConnectParams(TFDConnection& connection, const String& server, const String& database, const String& user,
                      const String& password) {
  TFDConnectionDefParams& p = connection.Params();
  // Drops what was set before, so a caller's own parameters must be added after this call.
  p.Clear();
  connection.SetDriverName(u"MSSQL");
  p.Add(u"MetaDefCatalog=*");
  p.Add(u"MetaDefSchema=*");
  p.Add(u"MARS=Yes");
  p.Add(u"Database=" + database);
  p.Add(u"Server=" + server);
  p.Add(u"User_Name=" + user);
  p.Add(u"PASSWORD=" + password);
  // Reads the settings file on each call and raises if its permissions are too wide.
  ServerLoginSettings settings;
  if (!settings.Driver().empty()) p.Add(u"ODBCDriver=" + settings.Driver());
  if (!settings.Options().empty()) p.Add(u"ODBCAdvanced=" + settings.Options());
}

}  // namespace wz
