#include "records/personal_number/pno_rights.h"

#include "foundation/environment/office_management_link.h"
#include "foundation/environment/product_context.h"
#include "foundation/system/common_folder.h"
#include "support/company_suite.h"

namespace wz {
namespace {

class PNoRightsTest : public test::CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCompany(1, u"権利");
    // User 1: refer and output of its own, role 6 grants refer only; user 3's role has no row.
    ExecOnDB(CompanyDB(1),
             u"INSERT INTO USERINF (ID, USERNAME, ROLEID, IS_REFERENCE_PNO_AUTH, IS_UPDATE_PNO_AUTH, "
             u"IS_OUTPUT_PNO_AUTH) VALUES (1, 'suzuki', 6, '1', '0', '1')");
    ExecOnDB(CompanyDB(1),
             u"UPDATE ROLE SET IS_REFERENCE_PNO_AUTH = '1', IS_UPDATE_PNO_AUTH = '0', IS_OUTPUT_PNO_AUTH = '0' "
             u"WHERE ID = 6");
    ExecOnDB(CompanyDB(1),
             u"INSERT INTO USERINF (ID, USERNAME, ROLEID, IS_REFERENCE_PNO_AUTH) VALUES (3, 'sato', 99, '1')");
  }
  void Edition(uint8_t kind) {
    HoldEditionKind(kind);
    InitProductContext();
  }
  void PasswordDiv(const char* div) {
    ExecOnDB(CompanyDB(1), String(u"UPDATE KANYO SET PASSWORDDIV = '") + AsciiToString(div) + u"'");
  }
  static void StartFlag(bool on) {
    WriteFile(GetDataDir() + u"JTPSTART", on ? "[JTPSTART]\r\nJTPFLG=1\r\n" : "[JTPSTART]\r\nJTPFLG=0\r\n");
  }
  static void OfficeManagement(const char* loginTanto) {
    InstallHostFile(WZ_HLTAPI, TWzJtpDllLink::LibraryPath());
    WriteFile(GetHltDir() + u"HltApi\\LoginTantoInf.json", loginTanto);
  }
};

TEST_F(PNoRightsTest, RightsByEditionAndFlags) {
  struct Case {
    uint8_t kind;
    const char* passwordDiv;
    int32_t user;
    TPNoRights expected;
  } const cases[] = {
      {4, "1", 99, pnrAll},  // all rights, even for no user
      {1, "1", 1, pnrAll},
      {12, "1", 1, pnrAll},
      {13, "1", 1, pnrAll},
      {15, "1", 1, pnrAll},
      {16, "1", 1, pnrAll},
      {2, "1", 1, pnrAll},                    // office edition without the start flag
      {0, "0", 1, pnrAll},                    // embedded edition, company without passwords
      {0, "1", 1, pnrReference | pnrOutput},  // the user's own flags
      {0, "1", 99, 0},                        // no such user
      {11, "1", 1, pnrReference | pnrOutput},
      {3, "0", 1, pnrReference | pnrOutput},  // server edition: flags whatever PASSWORDDIV says
      {7, "0", 1, pnrReference},              // WZ4 edition: the role's flags, not the user's
      {18, "1", 1, pnrReference},
      {7, "0", 3, 0},  // a role without a row
      {7, "0", 99, 0},
  };
  for (const Case& c : cases) {
    Edition(c.kind);
    PasswordDiv(c.passwordDiv);
    EXPECT_EQ(GetPNoRights(c.user, CompanyDB(1)), c.expected) << "kind " << int(c.kind) << " user " << c.user;
    EXPECT_EQ(CanReferencePNo(c.user, CompanyDB(1)), (c.expected & pnrReference) != 0);
    EXPECT_EQ(CanUpdatePNo(c.user, CompanyDB(1)), (c.expected & pnrUpdate) != 0);
  }
  EXPECT_FALSE(IsKanyoPasswordDiv(CompanyDB(1)));
  PasswordDiv("1");
  EXPECT_TRUE(IsKanyoPasswordDiv(CompanyDB(1)));
}

// The editions of all rights answer without a look at the database: a missing one does not matter,
// where the others fail on it.
TEST_F(PNoRightsTest, AllRightsNeedNoDatabase) {
  const String missing = u"C:\\NoSuchFolder\\NONE.QDB";
  for (uint8_t kind : {1, 2, 4, 12, 13, 15, 16}) {
    Edition(kind);
    EXPECT_EQ(GetPNoRights(99, missing), pnrAll) << "kind " << int(kind);
  }
  Edition(0);
  EXPECT_ANY_THROW(GetPNoRights(1, missing));
}

TEST_F(PNoRightsTest, OfficeEditionAsksTheOfficeManagementLibrary) {
  Edition(2);
  StartFlag(true);
  EXPECT_EQ(GetPNoRights(1, CompanyDB(1)), 0);  // no library: nothing
  struct Case {
    const char* reply;
    TPNoRights expected;
  } const cases[] = {
      {R"({"LoginTantoInf":{"IndividualNumberRights":{"accessibility":true,"updatability":"true",)"
       R"("outputability":true}}})",
       pnrReference | pnrOutput},
      {R"({"LoginTantoInf":{"IndividualNumberRights":{"updatability":true}}})", pnrUpdate},
      {R"({"LoginTantoInf":{"IndividualNumberRights":{"accessibility":false}}})", 0},
      {R"({"LoginTantoInf":{}})", 0},
      {R"({"IndividualNumberRights":{"accessibility":true}})", 0},
      {"not json", 0},
  };
  for (const Case& c : cases) {
    OfficeManagement(c.reply);
    EXPECT_EQ(GetHltPNoRights(), c.expected) << c.reply;
    EXPECT_EQ(GetPNoRights(99, CompanyDB(1)), c.expected) << c.reply;
  }
  StartFlag(false);
  EXPECT_EQ(GetPNoRights(99, CompanyDB(1)), pnrAll);
}

}  // namespace
}  // namespace wz
