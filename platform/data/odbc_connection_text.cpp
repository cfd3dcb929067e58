/*
 * Turns the definition's parameters into ODBC attributes in table order, then appends the advanced
 * ones.
 */
#include "platform/data/odbc_connection_text.h"

#include "platform/data/odbc_driver.h"

namespace wz {

String OdbcConnectionText(const TFDConnectionDefParams& params) {
  static constexpr struct {
    const char16_t* Param;
    const char16_t* Key;
  } kKeys[] = {{u"ODBCDriver", u"DRIVER"}, {u"Server", u"SERVER"}, {u"Port", u"PORT"},
               {u"Database", u"DATABASE"}, {u"User_Name", u"UID"}, {u"Password", u"PWD"}};
  String text;
  for (const auto& k : kKeys) {
    String value = params.Values(k.Param);
    // Empty values are left out except the password: comparing key pointers singles out the last
    // row, so "PWD=;" is written even when empty.
    if (!value.empty() || k.Key == kKeys[5].Key) text += OdbcAttribute(k.Key, value);
  }
  String advanced = params.Values(u"ODBCAdvanced");
  if (!advanced.empty()) text += advanced.back() == u';' ? advanced : advanced + u";";
  return text;
}

}  // namespace wz
