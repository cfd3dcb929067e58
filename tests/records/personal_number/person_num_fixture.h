/*
 * Sets up a new company 45 for a test, places the vault library where the code under test looks
 * for it, and offers short forms for running SQL, changing the vault's settings and reading PNOLOG
 * back. The edition, the clock source and the loaded vault belong to the process and outlive a
 * test, so TearDown resets them before the base class cleans up.
 */
#pragma once
// A company database with the vault stand-in beside this library, and readers of the access log.
#include <string>
#include <vector>

#include "dbaccess/wz_query.h"
#include "foundation/environment/product_context.h"
#include "platform/win/clock.h"
#include "platform/win/file_names.h"
#include "platform/win/module_path.h"
#include "records/personal_number/person_num_common.h"
#include "records/personal_number/vault_library.h"
#include "support/company_suite.h"

namespace wz::test {

class PersonNumTest : public CompanySuiteTest {
protected:
  static constexpr int32_t kOffice = 123;
  static constexpr int32_t kCompany = 45;

  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCompany(kCompany, u"個人番号");
    SetLibraryFileName(String(kProgramFolder) + u"\\libwzeinfo.so");
    SetProgramFileName(String(kProgramFolder) + u"\\WZ2W.exe");
    InstallHostFile(WZ_VORNRV, String(kProgramFolder) + u"\\VORNRV.dll");
    Edition(0);
  }
  void TearDown() override {
    UnloadVault();
    Clock::SetSource(nullptr);
    Edition(0);  // the edition is the process's: a later test of another fixture finds the default
    CompanySuiteTest::TearDown();
  }
  // The kind has to be held first, since the product context is then set up anew from it.
  void Edition(uint8_t kind) {
    HoldEditionKind(kind);
    InitProductContext();
  }
  // Replaces the whole settings file, so an empty text takes back what an earlier call in the same
  // test had set.
  static void VaultSettings(const std::string& text) { WriteFile(String(kProgramFolder) + u"\\VORNRV.ini", text); }
  static String DB() { return CompanyDB(kCompany); }
  static String Dir() { return ExtractFileDir(CompanyDB(kCompany)); }
  static void Exec(const String& sql) { ExecOnDB(DB(), sql); }

  // The codes are the unpadded texts of kOffice and kCompany. A test about user rights has to
  // insert its USERINF row with ID 1 to match UserId.
  static TPNoAccessInfo Info() {
    TPNoAccessInfo info;
    info.AOCode = u"123";
    info.CompanyCode = u"45";
    info.UserId = 1;
    info.UserName = u"suzuki";
    info.MenuId = 5;
    info.MenuNo = 126;
    info.MenuName = u"社員情報";
    info.PNoName = u"山田太郎";
    return info;
  }

  struct LogRow {
    int32_t seq;
    int32_t userId;
    String userName;
    int32_t category;
    String name;
  };
  // Sorted by SEQ_LOG, so an index into the result follows the order of numbering.
  static std::vector<LogRow> LogRows() {
    TwzQuery q;
    q.SetDatabaseName(DB());
    q.SQL().Add(u"SELECT SEQ_LOG, ID_USER, NM_USER, CAT_PNOPROC, NAME FROM PNOLOG ORDER BY SEQ_LOG");
    q.Open();
    std::vector<LogRow> rows;
    for (q.First(); !q.Eof(); q.Next()) {
      rows.push_back({q.FieldByName(u"SEQ_LOG")->AsInteger(), q.FieldByName(u"ID_USER")->AsInteger(),
                      q.FieldByName(u"NM_USER")->AsString(), q.FieldByName(u"CAT_PNOPROC")->AsInteger(),
                      q.FieldByName(u"NAME")->AsString()});
    }
    return rows;
  }
};

}  // namespace wz::test
