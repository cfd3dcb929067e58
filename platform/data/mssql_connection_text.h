#pragma once
#include "platform/data/connection.h"

namespace wz {

// The ODBC connection text of a connection definition of driver "MSSQL", for FreeTDS's ODBC
// driver: "Server" (a host, "host\instance" or "host,port", as the driver takes them),
// "Database", "User_Name", "PASSWORD" and "MARS=Yes" become SERVER, DATABASE, UID, PWD and
// MARS_Connection; text is exchanged as UTF-8 (ClientCharset). "ODBCDriver" names another
// driver (a name of the driver manager or a library path; FreeTDS's library by default) and
// "ODBCAdvanced" adds attributes of the driver's own. The catalog and schema settings of the
// definition ("MetaDefCatalog", "MetaDefSchema") are the data-access layer's and do not go to
// the driver. Given values cannot add attributes: each is braced where it must be.
String MssqlConnectionText(const TFDConnectionDefParams& params);

// FreeTDS's ODBC driver library, found where Debian installs it (empty when it is not).
String FreeTdsDriverPath();

}  // namespace wz
