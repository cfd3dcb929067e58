#pragma once
#include "platform/data/connection.h"

namespace wz {

// Fills a connection for a database on SQL Server: the parameter list is cleared; driver
// "MSSQL"; "MetaDefCatalog=*", "MetaDefSchema=*", "MARS=Yes", then Database, Server, User_Name
// and PASSWORD; then the ODBC driver and options of the installation's server-login settings
// when it names them (ServerLoginSettings).
void SetConnectParams(TFDConnection& connection, const String& server, const String& database, const String& user,
                      const String& password);

}  // namespace wz
