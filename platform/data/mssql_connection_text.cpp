/*
 * Builds a FreeTDS connection text attribute by attribute, looking for the driver library on disk
 * only when the definition names none.
 */
#include "platform/data/mssql_connection_text.h"

#include <glob.h>

#include "platform/data/odbc_driver.h"
#include "platform/rtl/string_utils.h"

namespace wz {

String FreeTdsDriverPath() {
  glob_t g{};
  String found;
  // glob sorts its matches, so with several architecture folders the first by name is taken.
  if (glob("/usr/lib/*/odbc/libtdsodbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0) found = FromUtf8(g.gl_pathv[0]);
  globfree(&g);
  return found;
}

String MssqlConnectionText(const TFDConnectionDefParams& params) {
  String driver = params.Values(u"ODBCDriver");
  if (driver.empty()) driver = FreeTdsDriverPath();
  String text = OdbcAttribute(u"DRIVER", driver) + OdbcAttribute(u"SERVER", params.Values(u"Server")) +
                OdbcAttribute(u"DATABASE", params.Values(u"Database")) +
                OdbcAttribute(u"UID", params.Values(u"User_Name")) + OdbcAttribute(u"PWD", params.Values(u"PASSWORD")) +
                u"ClientCharset=UTF-8;";
  if (SameText(params.Values(u"MARS"), u"Yes")) text += u"MARS_Connection=Yes;";
  String advanced = params.Values(u"ODBCAdvanced");
  // The closing semicolon is added only where it is lacking, so "A=1" and "A=1;" give the same
  // text.
  if (!advanced.empty()) text += advanced.back() == u';' ? advanced : advanced + u";";
  return text;
}

}  // namespace wz
