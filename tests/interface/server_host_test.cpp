// A host of the server editions: the library copy loaded with dlopen opens a company on the
// PostgreSQL server standing in for SQL Server and answers the company state through the exports.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "interface/server_suite.h"
#include "interface/staff_host_fixture.h"
#include "platform/rtl/number_text.h"
#include "platform/win/file_system.h"
#include "wzeinfo/ss_date.h"
#include "wzeinfo/user_exports.h"

namespace wz::test {
namespace {

// The export gets the address of a pointer to the caller's buffer and writes the text there. The
// result is read from buffer, not from p, so it holds only what the export wrote in place. The
// buffer is zeroed and one element longer than WZ_PATH_CAPACITY, so a text of full length still
// ends in a null, and an export that writes nothing gives an empty string.
std::u16string PathOut(const StaffHost& lib, const char* name) {
  char16_t buffer[WZ_PATH_CAPACITY + 1] = {};
  char16_t* p = buffer;
  lib.Get<void (*)(char16_t**)>(name)(&p);
  return std::u16string(buffer);
}

// The list's element size has to be that of the TStr3 codes the export adds, as each item is read
// back as null-terminated text. The set drops order and duplicates, so a comparison with it shows
// which companies are listed, not their sequence or a code listed twice.
std::set<std::u16string> CompanyList(const StaffHost& lib) {
  TKDN_List codes(sizeof(TStr3));
  lib.Get<void (*)(TKDN_List*)>("WZ_GETKANYOLIST")(&codes);
  std::set<std::u16string> listed;
  for (int i = 0; i < codes.Count(); ++i) listed.insert(static_cast<const char16_t*>(codes.Items(i)));
  return listed;
}

class ServerHostTest : public ServerSuiteTest {};

TEST_F(ServerHostTest, OpensACompanyOnTheServerWithoutTheEmbeddedFiles) {
  MakeServerSuite({{1, u"第一商事", true}, {2, u"第二工業"}});
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  // The older name answers whether the upgrade check succeeded.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, 0));
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath"), u"WzKanyoDB");
  EXPECT_EQ(PathOut(lib, "WZ_ComDBPath"), u"WzKanyoDB");
  EXPECT_FALSE(FileExists(String(kProgramFolder) + u"\\DB\\WZCOM.QDB")) << "no embedded common file is made";
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_ISDBOPEN")());

  // The company state answers from the company database.
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_CANENTRYSTAFF")());
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_TREATASTIME60")());
  EXPECT_FALSE(lib.Get<bool (*)()>("WZ_GETISDEMOCOMPANY")());
  // The year comes from the company's own settings row, so the expected month follows the data: a
  // SYSTEMYEAR in 2024 gives 2024 * 100 + 12 = 202412.
  const int year = StrToInt(ServerText("TWZID001", u"SELECT CAST(EXTRACT(YEAR FROM SYSTEMYEAR) AS int) FROM KANYO"));
  EXPECT_EQ(lib.Get<int32_t (*)()>("WZ_GETLASTPROCYM")(), year * 100 + 12);
}

// Hosts list the companies before they open one. A company whose settings row has no processing
// year is not usable: not listed, its record without a name.
TEST_F(ServerHostTest, ListsTheUsableCompaniesOfTheCommonDatabase) {
  MakeServerSuite({{1, u"第一商事"}, {2, u"第二工業"}, {3, u"準備中"}});
  ExecOnServer("TWZID003", "UPDATE KANYO SET SYSTEMYEAR = NULL");
  // This is what makes WZ_GETISDEMOCOMPANY answer true once company 2 is open, at the end of the
  // test.
  ExecOnServer("TWZID002", "UPDATE KANYO SET MODEL = 'D'");
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  EXPECT_EQ(CompanyList(lib), (std::set<std::u16string>{u"001", u"002"}));
  // WZ_ISEXISTKANYO answers false both for company 3, which has no year, and for company 4, which
  // was never made. WZ_GETKANYOREC tells them apart: true with an empty name for 3, false for 4.
  auto exists = lib.Get<bool (*)(int32_t)>("WZ_ISEXISTKANYO");
  EXPECT_TRUE(exists(2));
  EXPECT_FALSE(exists(3));
  EXPECT_FALSE(exists(4));
  auto kanyoRec = lib.Get<bool (*)(int32_t, TWZ_Kanyo_Rec*)>("WZ_GETKANYOREC");
  TWZ_Kanyo_Rec rec;
  ASSERT_TRUE(kanyoRec(2, &rec));
  EXPECT_EQ(rec.Code, 2);
  EXPECT_EQ(std::u16string(rec.Name), u"第二工業");
  // The record still holds company 2's name from the call before, so the empty name below shows
  // that the export overwrote it.
  ASSERT_TRUE(kanyoRec(3, &rec));
  EXPECT_EQ(std::u16string(rec.Name), u"");
  EXPECT_FALSE(kanyoRec(4, &rec));

  // With a company open the list still reaches the others, and the open one keeps its connection.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(2, 0));
  EXPECT_EQ(CompanyList(lib), (std::set<std::u16string>{u"001", u"002"}));
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_GETISDEMOCOMPANY")()) << "the settings of company 2";
}

// The server tools keep the server's schemas: an older data version is no failure of the opening.
TEST_F(ServerHostTest, AnOlderDataVersionStillOpens) {
  MakeServerSuite({{1, u"第一商事"}});
  ExecOnServer("TWZID001", "UPDATE KANYO SET DATAVER = '201901A'");
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, 0));
  // The data version still reads as it was set, so the opening did not upgrade the company
  // database.
  EXPECT_EQ(ServerText("TWZID001", u"SELECT DATAVER FROM KANYO"), u"201901A");
  EXPECT_FALSE(FileExists(String(kProgramFolder) + u"\\DB\\WZCOM.QDB"));
}

TEST_F(ServerHostTest, OpensACompanyOfTheHostedEdition) {
  MakeHostedSuite({1, u"見本商事", true});
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  // The second argument is the company's group. The SQL Server edition's tests pass 0 there.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, kGroup));
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath"), u"WzKanyoDB");
  EXPECT_EQ(PathOut(lib, "WZ_ComDBPath"), u"WzKanyoDB");
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_CANENTRYSTAFF")());
  EXPECT_EQ(CompanyList(lib), (std::set<std::u16string>{u"001"}));
  TWZ_Kanyo_Rec rec;
  ASSERT_TRUE(lib.Get<bool (*)(int32_t, TWZ_Kanyo_Rec*)>("WZ_GETKANYOREC")(1, &rec));
  EXPECT_EQ(std::u16string(rec.Name), u"見本商事");
  // Opening it again with another group does nothing: the company is open.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, 4321));
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath"), u"WzKanyoDB");
}

// The company state of an open company, the same on both server editions.
struct TServerKind {
  const char* name;
  uint8_t edition;
  // Decides which suite is built, which database the direct statements go to, which group OPENDB
  // gets and how the logins and memory blocks are named.
  bool hosted() const { return edition == 17 || edition == 18; }
};

// Each test runs once per edition of its instantiation. SetUp builds the databases and adds the
// employee before it loads the library and opens the company. The tests then change rows through
// ExecOnServer, beside the library, and ask the exports again, so they also show that an answer
// follows the current rows.
class ServerStateTest : public ServerSuiteTest, public ::testing::WithParamInterface<TServerKind> {
protected:
  void SetUp() override {
    ServerSuiteTest::SetUp();
    if (GetParam().hosted())
      MakeHostedSuite({1, u"見本商事", true});
    else
      MakeServerSuite({{1, u"見本商事", true}}, GetParam().edition);
    // The name has to be that of the database the suite just built for company 1, as ExecOnServer
    // and ServerText use it directly.
    db = GetParam().hosted() ? "kanyo_a" : "TWZID001";
    // Employee 100 of the sample's department and pay systems; the sample's open pay dates are
    // December's (salary 12, bonus 14).
    ExecOnServer(db,
                 "INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, SYSTEMID, BONUSSYSID, BUKAID, SAADJUSTCOUNT) "
                 "VALUES (100, 1, 2147483647, 1, 1, 1, 0)");
    year = StrToInt(ServerText(db, u"SELECT CAST(EXTRACT(YEAR FROM SYSTEMYEAR) AS int) FROM KANYO"));
    lib = std::make_unique<StaffHost>(LibraryCopy());
    ASSERT_TRUE(lib->Loaded()) << ::dlerror();
    ASSERT_TRUE(lib->Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, GetParam().hosted() ? kGroup : 0));
  }
  // The library is released before the base fixture tears down, the reverse of SetUp; left to the
  // member's destructor, it would go afterwards. This also runs when an assertion in SetUp failed,
  // and resetting an empty pointer does nothing.
  void TearDown() override {
    lib.reset();
    ServerSuiteTest::TearDown();
  }
  // The export's signature is deduced from the arguments exactly as passed, and nothing checks it
  // against the real one. Callers therefore spell out the types, as in int32_t{1}, a cast to a
  // const record pointer or a typed null; a bare nullptr would deduce std::nullptr_t.
  template <class R, class... A>
  R Call(const char* name, A... args) {
    return lib->Get<R (*)(A...)>(name)(args...);
  }
  // The record starts zeroed, so a RelDateID of -1 can only come from the export.
  TWz_StfRelDate_Rec PayDate(const char* name, int32_t sysID) {
    TWz_StfRelDate_Rec rec{};
    Call<void>(name, &rec, sysID);
    return rec;
  }
  std::string db;
  int year = 0;
  std::unique_ptr<StaffHost> lib;
};

TEST_P(ServerStateTest, PayrollCalendar) {
  // SeirekiINT gives a date as year, month and day digits: for 2024, 2024 * 10000 + 101 is
  // 20240101, the first of January.
  EXPECT_EQ(Call<TssDate*>("WZ_CURRENTYEAR")->SeirekiINT(), year * 10000 + 101);
  EXPECT_EQ(Call<TssDate*>("WZ_CURRENTBOPAYMONTH")->SeirekiINT(), year * 10000 + 1201);
  EXPECT_EQ(Call<int32_t>("WZ_GETLASTPROCYM"), year * 100 + 12);
  EXPECT_TRUE(Call<bool>("WZ_NENCHOISPAYDATEBASE"));
  EXPECT_TRUE(Call<bool>("WZ_ISNENCHOKIKAN"));
  EXPECT_TRUE(Call<bool>("WZ_NENCHOPRGISINSTALLED")) << "the version row of the company database's year";

  TWz_StfRelDate_Rec rec = PayDate("WZ_LATESTSAPAYDATE", -1);
  EXPECT_EQ(rec.RelDate, year * 10000 + 1225);
  EXPECT_EQ(rec.RelDateID, 12);
  rec = PayDate("WZ_LATESTSAPAYDATE", 3);
  EXPECT_EQ(rec.RelDate, 0) << "pay system 3 has no pay date";
  EXPECT_EQ(rec.RelDateID, -1);
  rec = PayDate("WZ_LATESTBOPAYDATE", 1);
  EXPECT_EQ(rec.RelDate, year * 10000 + 1210);
  EXPECT_EQ(rec.RelDateID, 14);

  EXPECT_TRUE(Call<bool>("WZ_ISSACALCNOW", int32_t{1}));
  EXPECT_FALSE(Call<bool>("WZ_ISSACALCNOW", int32_t{-5}));
  EXPECT_FALSE(Call<bool>("WZ_ISBOCALCNOW", int32_t{2}));
}

// Each step changes one condition. Statement 11 lies on a closed pay date and does not count;
// statement 12 on the open one exists even with condition 2, but counts as calculated only with
// condition 3. Last, the department's counter goes to 5 while the employee's SAADJUSTCOUNT is 0,
// so the finished calculation is out of date.
TEST_P(ServerStateTest, AnEmployeesStatementsAndCalculation) {
  EXPECT_FALSE(Call<bool>("WZ_EXISTSAREC", int32_t{100}));
  ExecOnServer(db, "INSERT INTO SALARY (MEMID, SHIKYUBIID, CALCCOND) VALUES (100, 11, '3')");
  EXPECT_FALSE(Call<bool>("WZ_EXISTSAREC", int32_t{100})) << "a statement of a closed pay date";
  ExecOnServer(db, "INSERT INTO SALARY (MEMID, SHIKYUBIID, CALCCOND) VALUES (100, 12, '2')");
  EXPECT_TRUE(Call<bool>("WZ_EXISTSAREC", int32_t{100}));
  EXPECT_FALSE(Call<bool>("WZ_EXISTBOREC", int32_t{100}));
  EXPECT_FALSE(Call<bool>("WZ_BOCALCED", int32_t{100})) << "no bonus statement";
  EXPECT_FALSE(Call<bool>("WZ_SACALCED", int32_t{100})) << "calculation condition 2 is not finished";
  ExecOnServer(db, "UPDATE SALARY SET CALCCOND = '3' WHERE SHIKYUBIID = 12");
  EXPECT_TRUE(Call<bool>("WZ_SACALCED", int32_t{100}));
  ExecOnServer(db, "UPDATE BUKA SET ADJUSTCOUNT = 5");
  EXPECT_FALSE(Call<bool>("WZ_SACALCED", int32_t{100})) << "the department changed after the calculation";

  TssDate retired = TssDate::CreateFromSeireki(year, 3, 31);
  // Both calls pass the same employee and date, so the inserted row alone turns the answer.
  EXPECT_FALSE(Call<bool>("WZ_ISEXISTREINREC", int32_t{100}, &retired));
  ExecOnServer(db, "INSERT INTO REINCOME (MEMID, RETIREDATE) VALUES (100, '" + std::to_string(year) + "-03-31')");
  EXPECT_TRUE(Call<bool>("WZ_ISEXISTREINREC", int32_t{100}, &retired));
}

// A user with the role of an operator: without internal control stored as role 3, with it as the
// first of the system's own roles (ID 5) and reported as an owner.
TEST_P(ServerStateTest, UsersAndTheirLogin) {
  // Internal control starts at edition 6: of the editions run here, 3 is without it and 17 has it.
  const bool itl = GetParam().edition >= 6;
  TKDNUserRec rec{};
  // The apostrophe would end a quoted SQL text early, so saving, finding and deleting this user
  // also covers how the name reaches the statements.
  SetText(rec.UserID, u"O'Brien");
  SetText(rec.Password_Hash, u"0123456789abcdef");
  rec.AuthSeq = 0;
  EXPECT_TRUE(Call<bool>("USER_UPDATEUSERREC", static_cast<const TKDNUserRec*>(&rec)));
  EXPECT_EQ(ServerText(db, u"SELECT CAST(ID AS varchar) || '/' || CAST(ROLEID AS varchar) FROM USERINF"),
            itl ? u"0/5" : u"0/3");

  TKDNUserRec found{};
  ASSERT_TRUE(Call<bool>("USER_GETUSERREC", u"O'BRIEN", &found)) << "user names compare without case";
  EXPECT_EQ(std::u16string(found.Password_Hash), u"0123456789abcdef");
  EXPECT_EQ(found.AuthSeq, itl ? 2 : 0);
  // The second save finds the row by its user name and keeps ID 0. Without internal control the
  // role moves from 3 to 2; with it the role stays 5.
  rec.AuthSeq = 1;  // an administrator now
  EXPECT_TRUE(Call<bool>("USER_UPDATEUSERREC", static_cast<const TKDNUserRec*>(&rec)));
  EXPECT_EQ(ServerText(db, u"SELECT CAST(ID AS varchar) || '/' || CAST(ROLEID AS varchar) FROM USERINF"),
            itl ? u"0/5" : u"0/2");
  TKDN_List users(sizeof(TStr64));
  Call<void>("USER_GETUSERLIST", &users);
  ASSERT_EQ(users.Count(), 1);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(users.Items(0))), u"O'Brien");

  // Where the personal numbers are kept: a setting of the company database, read on its connection.
  EXPECT_FALSE(Call<bool>("USER_PNOBRAQSAVEDIV"));
  ExecOnServer(db, "UPDATE WEBINFO SET IS_USE_PNOBRAQSTRAGE = '1'");
  EXPECT_TRUE(Call<bool>("USER_PNOBRAQSAVEDIV"));

  EXPECT_FALSE(Call<bool>("USER_GETUSERKIND", int32_t{1}));
  EXPECT_TRUE(Call<bool>("USER_UPDATEUSERKIND", int32_t{1}, true));
  EXPECT_TRUE(Call<bool>("USER_GETUSERKIND", int32_t{1}));

  // The logged-in user works on the company database with a login of its own.
  Call<void>("WZ_SETWZ4USERID", kUser);
  // The login joins the group (hosted only, six digits), the company 001 and the user in four
  // digits. User 12 becomes WZ0010012, and in a group 1234 WZ0012340010012.
  const String login = GetParam().hosted() ? Format(u"WZ%.6d001%.4d", kGroup, kUser) : Format(u"WZ001%.4d", kUser);
  // pg_stat_activity has one row per server session, so 1 means exactly one session runs under
  // this login.
  EXPECT_EQ(ServerText(db, u"SELECT CAST(COUNT(*) AS varchar) FROM pg_stat_activity WHERE usename = '" + login + u"'"),
            u"1");

  // Row 0 belongs to the user saved above, whose ID is 0; row 1 belongs to another ID and has to
  // outlive the deletion.
  ExecOnServer(db, "INSERT INTO MENUCTRL VALUES (0), (1)");
  EXPECT_TRUE(Call<bool>("USER_DELETEUSERREC", static_cast<const TKDNUserRec*>(&rec)));
  EXPECT_EQ(ServerText(db, u"SELECT CAST(COUNT(*) AS varchar) FROM USERINF"), u"0");
  EXPECT_EQ(ServerText(db, u"SELECT CAST(USERID AS varchar) FROM MENUCTRL"), u"1") << "only the user's rows go";
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Editions, ServerStateTest,
                         ::testing::Values(TServerKind{"SqlServer", 3}, TServerKind{"Hosted", 17}),
                         [](const auto& info) { return std::string(info.param.name); });

// The operation log of the internal-control editions: entries numbered by the server, its clock.
class ServerLogTest : public ServerStateTest {};

TEST_P(ServerLogTest, EntriesOfTheLoggedInUser) {
  // Menu 132 and process 10 get names to look up. Menu 92, which the second entry uses, gets none,
  // so its name stays empty in the log.
  ExecOnServer(db,
               "INSERT INTO ROLEMENU (ID, NAME) VALUES (132, '部門情報');"
               "INSERT INTO KPROCDIV (PROC_UNIQ_CD, PROC_NAME) VALUES (10, '登録・更新')");
  // The block's name ends in the company in three digits and the user in eight, 00100000012 for
  // user 12, with the six-digit group in front when hosted. The user name in the log comes from
  // this block, as the test adds no USERINF row.
  const String suffix = GetParam().hosted() ? Format(u"%.6d%.3d%.8d", kGroup, 1, kUser) : Format(u"%.3d%.8d", 1, kUser);
  PublishBlock(u"WZLOG_MEMORY" + suffix, 184, 0, kUser, 4, u"山田太郎");
  Call<void>("WZ_SETWZ4USERID", kUser);
  Call<void>("WZ_SECTION_LOGWRITE", u"部門を変更");
  Call<void>("WZ_STFNEW_LOGWRITE", static_cast<const char16_t*>(nullptr));
  // concat_ws leaves out NULLs, so the empty places in the second entry show that its menu name
  // and note are stored as empty texts. A NULL would make a field vanish and shift the rest.
  EXPECT_EQ(ServerText(db,
                       u"SELECT string_agg(concat_ws('|', LOG_UNIQ_ID, ID_USER, NM_USER, ID_MENU, NM_MENU, "
                       u"CAT_PROC, NM_PROC, NOTE, NO_MENU), ';' ORDER BY LOG_UNIQ_ID) FROM KANYOLOG"),
            u"1|12|山田太郎|132|部門情報|10|登録・更新|部門を変更|4;2|12|山田太郎|92||10|登録・更新||11");
  // The difference is taken without its sign, so the entries may lie up to ten minutes either side
  // of the server's local time.
  EXPECT_EQ(ServerText(db,
                       u"SELECT CAST(COUNT(*) AS varchar) FROM KANYOLOG "
                       u"WHERE abs(extract(epoch FROM LOG_DATE - localtimestamp)) < 600"),
            u"2")
      << "the server's time";
}

// Both editions are 6 or higher and so keep the log. The tests of ServerStateTest are not run
// again here, since they are registered under that suite's name.
INSTANTIATE_TEST_SUITE_P(Editions, ServerLogTest,
                         ::testing::Values(TServerKind{"InternalControl", 6}, TServerKind{"Hosted", 17}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wz::test
