#pragma once
#include <initializer_list>

#include "platform/data/connection.h"
#include "support/suite_root.h"

namespace wz::test {

// A private suite root with helpers to make database files in "C:\VOR\DB".
class DatabaseTest : public SuiteRootTest {
protected:
  static String DbPath(const String& name) { return u"C:\\VOR\\DB\\" + name; }
  // Creates the file and runs the statements on it; gives its Windows-form path.
  static String CreateDb(const String& name, std::initializer_list<const char16_t*> ddl) {
    MakeFolder(u"C:\\VOR\\DB");
    TFDConnection c;
    Setup(c, DbPath(name));
    c.Params().Add(u"CreateDatabase=Yes");
    c.Open();
    for (const char16_t* s : ddl) c.ExecSQL(s);
    return DbPath(name);
  }
  static void Setup(TFDConnection& c, const String& path) {
    c.SetDriverName(u"FB");
    c.Params().Clear();
    c.Params().Add(u"Database=" + path);
    c.Params().Add(u"CharacterSet=UTF8");
    c.Params().Add(u"User_Name=SYSDBA");
  }
};

}  // namespace wz::test
