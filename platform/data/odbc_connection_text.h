#pragma once
#include "platform/data/connection.h"

namespace wz {

// The ODBC connection text of a connection definition of driver "ODBC": "ODBCDriver" (a driver
// name of the driver manager or the path of a driver library), "Server", "Port", "Database",
// "User_Name", "Password" become DRIVER, SERVER, PORT, DATABASE, UID and PWD; "ODBCAdvanced"
// ("KEY=value;..." of the driver's own) follows as it stands. Given values cannot add
// attributes: each is braced where it must be.
String OdbcConnectionText(const TFDConnectionDefParams& params);

}  // namespace wz
