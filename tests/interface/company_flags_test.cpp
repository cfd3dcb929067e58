// The company's switches through the exports, on a company made by the updater.
#include "foundation/environment/vorusr_inf.h"
#include "foundation/system/common_folder.h"
#include "interface/company/company_state.h"
#include "user_host.h"
#include "wzeinfo/user_exports.h"

namespace wz::test {
namespace {

// Calls exported functions by name in a started host and checks how their answers follow rows the
// tests write into the company's database. StartHost takes the edition kind and comes first in
// each test of this class. Settings then rewrites the company's row in KANYO between calls, which
// tells an answer kept since the first call from one read anew. PnoJcodeTest works on
// DMWZInfo_Main directly instead, after creating its company and starting the library in the
// test's own process.
class CompanyFlagsTest : public UserHostTest {
protected:
  bool Flag(const char* name) { return Call<bool (*)()>(name); }
  String PhoneNo() {
    char16_t buffer[WZ_PHONENO_CAPACITY + 4];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    char16_t* p = buffer;
    Call<void (*)(char16_t**)>("WZ_GETPHONENOFORVORQA", &p);
    EXPECT_EQ(buffer[WZ_PHONENO_CAPACITY], u'#') << "nothing beyond the capacity";
    return String(buffer);
  }
  static void Settings(const String& assignments) {
    Exec(u"UPDATE KANYO SET " + assignments + u" WHERE EXTRACTNO = 2147483647");
  }
};

TEST_F(CompanyFlagsTest, CachedFlagsAnswerForTheLoadAndTheOthersReadEachTime) {
  StartHost(0);
  Settings(u"GQSHIWAKERENDO = NULL, SWKSECUSEDIV = '2', YUKYUGIVEDIV = '1'");
  Exec(u"DELETE FROM WEBINFO");
  EXPECT_TRUE(Flag("WZ_ISSWKRENDO")) << "no setting: linked on the embedded editions";
  EXPECT_FALSE(Flag("WZ_ISSWKWZSECUSE"));
  EXPECT_FALSE(Flag("WZ_ISWEBMEISAIUSE")) << "no web payslip row";
  EXPECT_TRUE(Flag("WZ_ISYUKYUGIVECARRY"));
  EXPECT_FALSE(Flag("WZ_GETISUSEVORQA")) << "no row";

  // The data changes within one load. WZ_ISSWKRENDO, WZ_ISSWKWZSECUSE and WZ_ISWEBMEISAIUSE repeat
  // their first answers although WEBINFO now has a row, while YUKYUGIVEDIV and USEVORQA are read
  // again and turn their answers round.
  Settings(u"GQSHIWAKERENDO = '2', SWKSECUSEDIV = NULL, YUKYUGIVEDIV = '3'");
  Exec(u"INSERT INTO WEBINFO (RECNO, INSPECTIONDIV) VALUES (1, '1')");
  Exec(u"INSERT INTO USEVORQA (IS_USEVORQA) VALUES ('1')");
  EXPECT_TRUE(Flag("WZ_ISSWKRENDO"));
  EXPECT_FALSE(Flag("WZ_ISSWKWZSECUSE"));
  EXPECT_FALSE(Flag("WZ_ISWEBMEISAIUSE"));
  EXPECT_FALSE(Flag("WZ_ISYUKYUGIVECARRY"));
  EXPECT_TRUE(Flag("WZ_GETISUSEVORQA"));
  Settings(u"YUKYUGIVEDIV = NULL");
  EXPECT_FALSE(Flag("WZ_ISYUKYUGIVECARRY"));

  Call<void (*)(int32_t)>("WZ_DECLARESYSKIND", 1);
  EXPECT_FALSE(Flag("WZ_GETISUSEVORQA")) << "not offered on system kind 1";
}

TEST_F(CompanyFlagsTest, JournalLinkAndDepartmentsOfACompanyWithoutSettingsOnAServerEdition) {
  StartHost(6);
  // GQSHIWAKERENDO is null as at the start of the test before, yet edition kind 6 answers false
  // where kind 0 answered true: the default for a missing setting depends on the edition.
  Settings(u"GQSHIWAKERENDO = NULL, SWKSECUSEDIV = NULL");
  EXPECT_FALSE(Flag("WZ_ISSWKRENDO"));
  EXPECT_TRUE(Flag("WZ_ISSWKWZSECUSE"));
}

TEST_F(CompanyFlagsTest, PhoneNumberForTheQuestionServiceOnlyWhenEveryPartIsValid) {
  StartHost(0);
  struct Case {
    const char16_t* tel1;
    const char16_t* tel2;
    const char16_t* tel3;
    // A refused number comes back as one space, not as an empty string. One digit is too short for
    // the first part, five are too long for the second, and the third takes four or five but
    // neither two nor six. -1 fits the second part in length but is refused for its sign.
    const char16_t* expected;
  } cases[] = {
      {u"03", u"1234", u"5678", u"03-1234-5678"},
      {u"0120", u"1", u"12345", u"0120-1-12345"},
      {u"3", u"1234", u"5678", u" "},
      {u"03", u"1234", u"12", u" "},
      {u"03", u"12-3", u"5678", u" "},
      {u"03", u"12345", u"5678", u" "},
      {u"03", u"1234", u"123456", u" "},
      {u"03", u"-1", u"5678", u" "},
      {u"03", u"1234", nullptr, u" "},
  };
  for (const Case& c : cases) {
    auto literal = [](const char16_t* s) { return s == nullptr ? String(u"NULL") : u"'" + String(s) + u"'"; };
    Settings(u"TELNO1 = " + literal(c.tel1) + u", TELNO2 = " + literal(c.tel2) + u", TELNO3 = " + literal(c.tel3));
    EXPECT_EQ(PhoneNo(), c.expected) << ToUtf8(c.tel1) << " " << ToUtf8(c.tel2);
  }
  Exec(u"DELETE FROM KANYO");
  EXPECT_EQ(PhoneNo(), u" ");
}

TEST_F(CompanyFlagsTest, WebPayslipStaffDetachedAndFamilyKeysStored) {
  StartHost(0);
  Exec(u"INSERT INTO WEBSTFID (RECNO, STFID, WEBSTFID) VALUES (1, 5, 'A1')");
  Exec(u"INSERT INTO WEBSTFID (RECNO, STFID, WEBSTFID) VALUES (2, 6, 'A2')");
  Call<void (*)(int32_t)>("WZ_DELETEWEBSTFID", 5);
  EXPECT_EQ(Texts(u"SELECT STFID FROM WEBSTFID ORDER BY RECNO"), (std::vector<String>{u"-1", u"6"}));

  Exec(u"INSERT INTO NENSTKZK (MEMID, ID, NENCHOYEAR) VALUES (5, 1, 2026)");
  Exec(u"INSERT INTO NENSTKZK (MEMID, ID, NENCHOYEAR) VALUES (5, 1, 2025)");
  // An apostrophe would end a quoted SQL literal early, so finding GUID'1 stored whole shows that
  // the value reaches the row intact. The 2025 row stays null.
  Call<void (*)(int32_t, int32_t, int32_t, const char16_t*)>("WZ_UPDATEPNOGUID2NENSTKZK", 5, 1, 2026, u"GUID'1");
  EXPECT_EQ(Texts(u"SELECT GUID_PERSONNO FROM NENSTKZK ORDER BY NENCHOYEAR"),
            (std::vector<String>{u"<null>", u"GUID'1"}));
}

TEST_F(CompanyFlagsTest, ThisPCBelongsToTheOfficeAsTheDownloadToolSaysForTheWholeLoad) {
  StartHost(0);
  InstallEditionProgram(u"VORDQR21");
  const String conf = String(kProgramFolder) + u"\\lufa\\bin\\LuFaConf.ini";
  MakeFolder(String(kProgramFolder) + u"\\lufa\\bin");
  WriteFile(conf, "[Settings]\r\nIsJimusyo=1\r\n");
  EXPECT_TRUE(Flag("WZ_GETLUFACONFISPCASAO"));
  WriteFile(conf, "[Settings]\r\nIsJimusyo=0\r\n");
  EXPECT_TRUE(Flag("WZ_GETLUFACONFISPCASAO"));
}

// The office-code checks are not exported: in this process.
class PnoJcodeTest : public UserHostTest {
protected:
  void Start(uint8_t editionKind) {
    HoldEditionKind(editionKind);
    CreateCompany(kCompany, u"見本商事");
    StartLibraryHere();
  }
};

TEST_F(PnoJcodeTest, TheCompanysOfficeCodeAgainstThisInstallationsOffice) {
  Start(0);
  DMWZInfo_Main->InitKanyo(kCompany, 0);
  // The two answers part on a null code: without a row both are true, with a null PNOJCD only
  // CheckPnoJcode is true, and with 4321 the row counts as existing while the check needs the same
  // code in the office file.
  Exec(u"DELETE FROM PNOJCODE");
  EXPECT_TRUE(DMWZInfo_Main->CheckPnoJcode());
  EXPECT_TRUE(DMWZInfo_Main->IsExistPnoJcode()) << "no row";
  Exec(u"INSERT INTO PNOJCODE (RECNO, PNOJCD) VALUES (1, NULL)");
  EXPECT_TRUE(DMWZInfo_Main->CheckPnoJcode());
  EXPECT_FALSE(DMWZInfo_Main->IsExistPnoJcode());

  Exec(u"UPDATE PNOJCODE SET PNOJCD = 4321");
  EXPECT_TRUE(DMWZInfo_Main->IsExistPnoJcode());
  EXPECT_FALSE(DMWZInfo_Main->CheckPnoJcode()) << "no office information file";
  // The same object turns to true without another InitKanyo, so its earlier false was not kept.
  TaaVorusrInf office(GetCommonFolder()->DataFolder());
  office.SetJimsyoCode(4321);
  ASSERT_TRUE(office.Write(false));
  EXPECT_TRUE(DMWZInfo_Main->CheckPnoJcode());
}

TEST_F(PnoJcodeTest, ServerEditionsAnswerTrueWithoutReading) {
  Start(6);
  EXPECT_TRUE(DMWZInfo_Main->CheckPnoJcode());
  EXPECT_TRUE(DMWZInfo_Main->IsExistPnoJcode());
}

}  // namespace
}  // namespace wz::test
