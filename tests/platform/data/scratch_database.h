#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/data/connection.h"

namespace wz::test {

// A folder of its own per test with helpers to make database files in it.
class ScratchDatabase {
public:
  ScratchDatabase() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wzdata-XXXXXX").string();
    FDir = mkdtemp(tmpl.data());
  }
  ~ScratchDatabase() {
    std::error_code ec;
    std::filesystem::remove_all(FDir, ec);
  }
  String Path(const std::string& name) const { return FromUtf8((std::filesystem::path(FDir) / name).string()); }
  // Creates the file and runs the statements on it.
  String Create(const std::string& name, std::initializer_list<const char16_t*> ddl) const {
    TFDConnection c;
    c.SetDriverName(u"FB");
    c.Params().Add(u"Database=" + Path(name));
    c.Params().Add(u"CreateDatabase=Yes");
    c.Open();
    for (const char16_t* s : ddl) c.ExecSQL(s);
    return Path(name);
  }
  static void Setup(TFDConnection& c, const String& path) {
    c.SetDriverName(u"FB");
    c.Params().Clear();
    c.Params().Add(u"Database=" + path);
    c.Params().Add(u"CharacterSet=UTF8");
    c.Params().Add(u"User_Name=SYSDBA");
  }

private:
  std::string FDir;
};

}  // namespace wz::test
