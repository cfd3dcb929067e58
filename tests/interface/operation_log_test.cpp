// The operation log: menu table, user block and the KANYOLOG writer on real embedded Firebird files.
#include <map>
#include <set>

#include "foundation/environment/product_context.h"
#include "interface/company/company_state.h"
#include "interface/company/operation_log.h"
#include "user_host.h"
#include "wzeinfo/user_exports.h"

namespace wz::test {
namespace {

// Tests the operation log from two sides: a host calls the log exports and the KANYOLOG rows are
// read back with SQL, while the menu, division and block-name routines are called directly under
// an edition held in this process. For the writing tests the edition given to StartHost decides
// whether anything is logged. Where it is, ISNULL has to be added before the first entry, and the
// user's details come from a shared block found through the user ID.
class OperationLogTest : public UserHostTest {
protected:
  // The server's ISNULL, which the embedded database lacks, as a function of this database.
  static void AddServerIsNull() {
    Exec(u"CREATE FUNCTION ISNULL(A INTEGER, B INTEGER) RETURNS INTEGER AS BEGIN RETURN COALESCE(A, B); END");
  }
  void Write(const char* exportName, const char16_t* note) { Call<void (*)(const char16_t*)>(exportName, note); }
};

TEST_F(OperationLogTest, EditionsOutsideTheInternalControlLineWriteNothing) {
  StartHost(0);
  // No ISNULL is defined in this test, and the export still returns normally with nothing written.
  Write("WZ_SECTION_LOGWRITE", u"部門を変更");
  EXPECT_EQ(Texts(u"SELECT COUNT(*) FROM KANYOLOG"), std::vector<String>{u"0"});
}

TEST_F(OperationLogTest, EntriesCarryTheLoggedInUserMenuAndDivisionWithIDsTakenInTurn) {
  StartHost(6);
  AddServerIsNull();
  // Only menu 132 gets a name; the second entry uses menu 92 and so shows the row written when no
  // name is found.
  Exec(u"INSERT INTO ROLEMENU (ID, NAME) VALUES (132, '部門情報')");
  Exec(u"INSERT INTO KPROCDIV (PROC_UNIQ_CD, PROC_NAME) VALUES (10, '登録・更新')");
  // The block name ends in company 7 as three digits and user 12 as eight. The ID set on the next
  // line has to be the same 12 for the block to be found.
  PublishBlock(u"WZLOG_MEMORY00700000012", 184, 0, 12, 4, u"山田太郎");
  Call<void (*)(int32_t)>("WZ_SETWZ4USERID", 12);

  Write("WZ_SECTION_LOGWRITE", u"部門を変更");
  Write("WZ_STFNEW_LOGWRITE", nullptr);
  // Joining a NULL would make the whole text NULL, so the columns that may be empty go through
  // COALESCE.
  const String row =
      u"SELECT LOG_UNIQ_ID || '|' || ID_USER || '|' || NM_USER || '|' || ID_MENU || '|' || COALESCE(NM_MENU, '') || "
      u"'|' || CAT_PROC || '|' || NM_PROC || '|' || COALESCE(NOTE, '') || '|' || NO_MENU FROM KANYOLOG ORDER BY 1";
  EXPECT_EQ(Texts(row), (std::vector<String>{u"1|12|山田太郎|132|部門情報|10|登録・更新|部門を変更|4",
                                             u"2|12|山田太郎|92||10|登録・更新||11"}));
  EXPECT_EQ(Texts(u"SELECT COUNT(*) FROM KANYOLOG WHERE LOG_DATE IS NOT NULL AND NM_COMPUTER <> ''"),
            std::vector<String>{u"2"});
}

TEST_F(OperationLogTest, ANoteLongerThanTheColumnRaisesAndWritesNothing) {
  StartHost(6);
  AddServerIsNull();
  Call<void (*)(int32_t)>("WZ_SETWZ4USERID", 12);
  const std::u16string note(1001, u'x');
  EXPECT_ANY_THROW(Write("WZ_STFEDT_LOGWRITE", note.c_str()));
  EXPECT_EQ(Texts(u"SELECT COUNT(*) FROM KANYOLOG"), std::vector<String>{u"0"});
}

// Menu table, divisions and block names answer for the edition held in this process.
class LogRoutinesTest : public CompanySuiteTest {
protected:
  // The context is initialised again after each change, so that the routines answer for the
  // edition just held.
  void Edition(uint8_t kind) {
    HoldEditionKind(kind);
    InitProductContext();
  }
};

TEST_F(LogRoutinesTest, MenuCodesOfTheHostedEditionAndBlockNamesPerEdition) {
  struct Case {
    uint8_t edition;
    int32_t secPolCode;
    int32_t webMeisaiCode;
    const char16_t* blockName;
  } cases[] = {{0, 2, 99, u"WZLOG_MEMORY"},
               {6, 2, 99, u"WZLOG_MEMORY00700000012"},
               {17, 99, 8, u"WZLOG_MEMORY00123400700000012"}};
  for (const Case& c : cases) {
    Edition(c.edition);
    EXPECT_EQ(GetLogMenuID(mnOASecPol), 163);
    EXPECT_EQ(GetLogMenuCode(mnOASecPol), c.secPolCode) << int(c.edition);
    EXPECT_EQ(GetLogMenuCode(mnOAUseWebMeisai), c.webMeisaiCode) << int(c.edition);
    // Edition 17 puts 1234 in front as six digits: 001234, 007, 00000012. Edition 6 leaves that
    // part out, and edition 0 uses the plain name whatever the arguments.
    EXPECT_EQ(GetLogMemoryName(7, 12, 1234), c.blockName) << int(c.edition);
  }
  EXPECT_EQ(GetLogMenuID(mnSectionInf), 132);
  EXPECT_EQ(GetLogMenuCode(mnSectionInf), 4);
  EXPECT_EQ(GetLogMenuID(mnFullMenu), 2);
  // A menu can have an ID without a code; -1 stands for the missing code.
  EXPECT_EQ(GetLogMenuCode(mnSVMenu), -1);
  EXPECT_EQ(GetLogMenuID(mnSVMenu), 171);
}

TEST_F(LogRoutinesTest, TheHostedEditionRenumbersOnlyItsOfficeToolMenus) {
  // Edition 0 provides the baseline. Under edition 18 each ID must stay the same, and a code may
  // differ only at the nine positions listed in the map.
  Edition(0);
  std::vector<int32_t> ids, codes;
  for (int32_t i = 0; i < kAllMenuNoCount; ++i) {
    ids.push_back(GetLogMenuID(static_cast<TAllMenuNo>(i)));
    codes.push_back(GetLogMenuCode(static_cast<TAllMenuNo>(i)));
  }
  Edition(18);
  const std::map<int32_t, int32_t> hosted = {{195, 99}, {196, 2}, {197, 3}, {198, 4}, {199, 5},
                                             {202, 6},  {203, 7}, {204, 8}, {206, 9}};
  for (int32_t i = 0; i < kAllMenuNoCount; ++i) {
    const auto menu = static_cast<TAllMenuNo>(i);
    EXPECT_EQ(GetLogMenuID(menu), ids[i]) << i;
    const auto it = hosted.find(i);
    EXPECT_EQ(GetLogMenuCode(menu), it == hosted.end() ? codes[i] : it->second) << i;
  }
  // A set drops duplicates, so two menus sharing an ID would bring the size below 230.
  EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 230u) << "every menu has its own ID";
}

TEST_F(LogRoutinesTest, ProcessDivisionsAndTheUserBeforeAnyCompany) {
  EXPECT_EQ(GetProcDivCode(0), 1);
  // Codes run one ahead of the index, so 0 to 17 give 1 to 18, and an index on either side of that
  // range throws.
  EXPECT_EQ(GetProcDivCode(17), 18);
  EXPECT_THROW(GetProcDivCode(18), EProcDivError);
  EXPECT_THROW(GetProcDivCode(-1), EProcDivError);

  HoldEditionKind(0);
  StartLibraryHere();
  // Both start with values that are not the expected answer, so an output left unwritten fails the
  // checks. Without a user the ID is INT32_MIN and the name empty.
  int32_t id = 5;
  String name = u"x";
  DMWZInfo_Main->SetLogUser(id, name);
  EXPECT_EQ(id, INT32_MIN);
  EXPECT_EQ(name, u"");
}

}  // namespace
}  // namespace wz::test
