#pragma once
// A host of the users, log and flag exports: the library copy loaded with dlopen over a company
// made by the updater on real embedded Firebird files.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dbaccess/wz_query.h"
#include "foundation/environment/product_context.h"
#include "foundation/io/shared_memory.h"
#include "foundation/system/common_folder.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "support/company_suite.h"

namespace wz::test {

class UserHostTest : public CompanySuiteTest {
protected:
  static constexpr int32_t kCompany = 7;

  template <class F, class... A>
  auto Call(const char* name, A... args) const {
    return Get<F>(name)(args...);
  }
  template <class F>
  F Get(const char* name) const {
    auto f = reinterpret_cast<F>(::dlsym(FHandle, name));
    if (f == nullptr) ADD_FAILURE() << "missing export " << name;
    return f;
  }

  // The edition is fixed before the library loads; a server edition is run on the embedded
  // company file by declaring system kind 0.
  void StartHost(uint8_t editionKind) {
    HoldEditionKind(editionKind);
    if (editionKind != 0) InstallEditionProgram(GetEditionCode(editionKind));
    CreateCompany(kCompany, u"見本商事");
    FHandle = ::dlopen(LibraryCopy().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(FHandle, nullptr) << ::dlerror();
    Call<void (*)(int32_t)>("WZ_DECLARESYSKIND", 0);
    Call<void (*)(int32_t, int32_t)>("WZ_OPENDB", kCompany, 0);
  }
  // The installed-program list names the edition's program in the same folder.
  void InstallEditionProgram(const String& code) {
    const String entry = u"[" + code + u"]\r\nVersion=202008A\r\nAppDir=" + kProgramFolder + u"\r\nExeName=" +
                         kProgramFolder + u"\\WZ2W.exe\r\n";
    const String list = GetCommonFolder()->SharedFolder() + u"\\tovra.ini";
    WriteFile(list, ReadFile(list) + ToAnsi(entry));
  }
  void TearDown() override {
    if (FHandle != nullptr) {
      Call<void (*)()>("WZ_CLOSEDB");
      Call<void (*)()>("Shutdown");
      ::dlclose(FHandle);
    }
    FHandle = nullptr;
    CompanySuiteTest::TearDown();
  }

  static void Exec(const String& sql) { ExecOnDB(CompanyDB(kCompany), sql); }

  // The first column of every row as text; NULL as "<null>".
  static std::vector<String> Texts(const String& sql) { return ColumnTexts(CompanyDB(kCompany), sql); }

  void* FHandle = nullptr;
};

}  // namespace wz::test
