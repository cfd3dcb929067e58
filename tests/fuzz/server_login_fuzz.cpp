// The server login settings file over any contents (a private file, as it must be): the passwords
// by version index and the driver settings, as the connection to SQL Server takes them.
#include <sys/stat.h>

#include "dbaccess/server_connection_params.h"
#include "dbaccess/server_login_settings.h"
#include "fuzz_support.h"
#include "platform/data/mssql_connection_text.h"
#include "platform/win/path_mapper.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  fuzz::EnsureSuiteRoot();
  const std::string path = ServerLoginSettings::DefaultPath();
  fuzz::WriteInput(PathMapper::FromHost(path), data, size);
  ::chmod(path.c_str(), 0600);
  try {
    ServerLoginSettings settings;
    for (int index : {-1, 0, 1, 7, 255}) settings.Password(index);
    TFDConnection connection;
    SetConnectParams(connection, u"host\\instance", u"WZ007", u"wz", u"secret");
    MssqlConnectionText(connection.Params());
  } catch (const Exception&) {}
  return 0;
}
