// The town search over the company's town master: TOWN.CSV as written, the residence and year-end
// towns of addresses, the prepared search, and two companies sharing the temporary folder.
#include "records/masters/town_search.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "records/masters/prefecture_list.h"
#include "support/company_suite.h"

// POSIX leaves it to the program to declare environ; it is handed to posix_spawn below so that
// each probe runs with this test's own environment.
extern char** environ;

namespace wz::test {
namespace {

// Keeps the order of the list and any town that occurs twice, so the comparisons below check order
// and repetition as well as content.
std::vector<int32_t> IDs(const TSearchedTownList& list) {
  std::vector<int32_t> ids;
  for (int i = 0; i < list.Count(); ++i) ids.push_back(list.GetObject(i)->ID.AsInteger());
  return ids;
}

class TownSearchTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    CreateCommonDB();
    CreateCompany(1, u"町");
    // TOWN.CSV is written here, and the control does not create the folder itself: MakeCsv throws
    // for a missing one, as the noFolder case below expects.
    MakeFolder(Tmp());
    // Real local-government codes; names as a company keeps them, some with their prefecture.
    const struct {
      int id;
      // Goes into the INSERT without quotes, so that digits arrive as a number and the text NULL
      // of town 9 as an SQL null, a town without a code.
      const char16_t* cd;
      const char16_t* name;
    } towns[] = {
        {1, u"13101", u"東京都千代田区"}, {2, u"13100", u"東京23区"}, {3, u"1100", u"札幌市"},
        {4, u"1101", u"札幌市中央区"},    {5, u"14207", u"茅ヶ崎市"}, {6, u"1231", u"北海道恵庭市"},
        {7, u"14151", u"相模原市緑区"},   {8, u"12238", u"いすみ市"}, {9, u"NULL", u"コードなし"},
        {10, u"13102", u"中央区"},        {11, u"14100", u"横浜市"},  {12, u"14113", u"横浜市緑区"},
    };
    for (const auto& t : towns)
      ExecOnDB(CompanyDB(1), Format(u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (%d, 1, "
                                    u"2147483647, %s, '%s')",
                                    {t.id, t.cd, t.name}));
    // A second row for ID 1 with the same code 13101 but the range 0 to 1 instead of 1 to
    // 2147483647. The expected TOWN.CSV has a single 13101 line, named 千代田区, so this row must not
    // reach it.
    ExecOnDB(CompanyDB(1), u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (1, 0, 1, 13101, '旧名')");
  }
  static String Common() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }
  static String Tmp() { return String(kProgramFolder) + u"\\Tmp"; }
};

TEST_F(TownSearchTest, PrefectureListFromTheCommonDatabase) {
  TPrefectureList prefs(Common());
  EXPECT_EQ(prefs.Count(), 47);
  EXPECT_EQ(prefs.Find(13).Name, u"東京都");
  EXPECT_EQ(prefs.IndexOf(1), 0);
  // An unknown code is answered with an entry whose Code is 0, not with an exception.
  EXPECT_EQ(prefs.Find(48).Code, 0);
  // With 47 entries the last index is 46, so 47 is one past the end and gives an entry with an
  // empty name.
  EXPECT_EQ(prefs.GetList(47).Name, u"");
  TTownSearchCtrl ctrl(CompanyDB(1), Common(), Tmp());
  EXPECT_EQ(ctrl.GetNameWithoutPrefecture(1231, u"北海道恵庭市"), u"恵庭市");
  EXPECT_EQ(ctrl.GetNameWithPrefecture(1231, u"恵庭市"), u"北海道恵庭市");
  // The thousands of a municipality code are its prefecture: 1231 belongs to 1, 北海道, while 99001
  // would belong to 99, which does not exist and gives an empty name.
  EXPECT_EQ(ctrl.GetPrefectureName(99001), u"");
  EXPECT_THROW(ctrl.GetPrefectureName(INT32_MIN), ERangeError);
}

TEST_F(TownSearchTest, TownCsvLinesAsOtherProgramsReadThem) {
  TTownSearchCtrl ctrl(CompanyDB(1), Common(), Tmp());
  EXPECT_TRUE(ctrl.MakeCsv());
  // The lines stand in numeric order of the code, not in order of ID or text: as text 12238 would
  // come before 1231. The prefecture has a column of its own and is therefore taken off the names
  // that carry it, such as 東京都千代田区.
  const String expected =
      u"1100,北海道,札幌市\r\n"
      u"1101,北海道,札幌市中央区\r\n"
      u"1231,北海道,惠庭市\r\n"  // 恵 as 惠, without the prefecture
      u"12238,千葉県,いすみ市\r\n"
      u"13100,東京都,特別区部\r\n"  // whatever the row's own name
      u"13101,東京都,千代田区\r\n"
      u"13102,東京都,中央区\r\n"
      u"14100,神奈川県,横浜市\r\n"
      u"14113,神奈川県,横浜市緑区\r\n"
      u"14151,神奈川県,相模原市緑区\r\n"
      u"14207,神奈川県,茅ヶ崎市\r\n";  // the town without a code has no line
  // Comparing bytes also fixes the encoding, the CRLF line ends and the absence of a byte order
  // mark.
  EXPECT_EQ(ReadFile(ctrl.CsvFileName()), ToAnsi(expected));

  // Written once per load; Reset rewrites it.
  WriteFile(ctrl.CsvFileName(), "x");
  ctrl.MakeCsv();
  EXPECT_EQ(ReadFile(ctrl.CsvFileName()), "x");
  ctrl.Reset();
  ctrl.MakeCsv();
  EXPECT_EQ(ReadFile(ctrl.CsvFileName()), ToAnsi(expected));

  TTownSearchCtrl noFolder(CompanyDB(1), Common(), Tmp() + u"\\none");
  EXPECT_THROW(noFolder.MakeCsv(), Exception);
}

TEST_F(TownSearchTest, ResidenceAndYearEndTownsOfAddresses) {
  const struct {
    String line1, line2;
    // The residence search keeps a designated city's ward, the year-end search puts its city in
    // its place. 札幌市中央区 is 1101, so residence gives ID 4 and year-end gives ID 3, the town with
    // code 1100. For 14151 the company has no town 14150, so the year-end list is empty.
    std::vector<int32_t> residence, yearEnd;
    const char* why;
  } cases[] = {
      {u"東京都", u"千代田区千代田1-1", {1}, {1}, "a special ward of 13100's area"},
      {u"北海道札幌市", u"中央区北1条西2丁目", {4}, {3}, "a designated city's ward and its city"},
      {u"神奈川県相模原市緑区　　", u"", {7}, {}, "the ward's city is not a town of the company"},
      {u"神奈川県横浜市緑区", u"", {12}, {11}, "Yokohama's 緑区, not Sagamihara's"},
      {u"神奈川県茅ケ崎市　", u"　本村", {5}, {5}, "ケ for ヶ, full-width spaces around the parts"},
      {u"北海道恵庭市", u"", {6}, {6}, "恵 in the address, 惠 in TOWN.CSV"},
      {u"千葉県イスミ市", u"", {8}, {8}, "katakana for hiragana"},
      {u"北海道", u"", {3}, {3}, "a bare prefecture: its smallest code in the town list"},
      {u"恵庭市から", u"札幌市中央区へ", {6}, {6}, "the earliest match"},
      {u"札幌市中央区", u"", {4}, {3}, "the longer name at the same place"},
      {u"中央区", u"", {4, 10}, {3, 10}, "two towns named alike"},
      {u"", u"", {}, {}, "an empty address"},
      {u"大阪府大阪市", u"", {}, {}, "a prefecture without towns"},
  };
  // One control serves all the cases, so a search must not be coloured by the one before it.
  TTownSearchCtrl ctrl(CompanyDB(1), Common(), Tmp());
  for (const auto& c : cases) {
    const String parts[] = {c.line1, c.line2};
    EXPECT_EQ(IDs(ctrl.GetSearchJyuushochiList(parts)), c.residence) << c.why;
    EXPECT_EQ(IDs(ctrl.GetSearchNenchoList(parts)), c.yearEnd) << c.why;
  }
  // A ward's code leads to its city's code, here 1101 to 1100. When the city is not in the list
  // the code form answers -1 and the object form null, so callers have to test for both.
  EXPECT_EQ(ctrl.CD2GovDesignatedParentCD(1101), 1100);
  EXPECT_EQ(ctrl.CD2GovDesignatedParentCD(14151), -1) << "a ward whose city is not in the list";
  EXPECT_EQ(ctrl.CD2GovDesignatedParent(14151), nullptr);
  EXPECT_EQ(ctrl.CD2GovDesignatedParentCD(13101), 13101) << "special wards report themselves";
  EXPECT_EQ(ctrl.CD2GovDesignatedParent(1101)->ID.AsInteger(), 3);
  EXPECT_TRUE(ctrl.IsGovDesignated(1101));
  EXPECT_TRUE(ctrl.IsGovDesignatedParent(1100));
  EXPECT_FALSE(ctrl.IsGovDesignated(13101));
}

TEST_F(TownSearchTest, APreparedSearchReportsWhetherTheAddressIsTheSame) {
  TTownSearchCtrl ctrl(CompanyDB(1), Common(), Tmp());
  // Two parts with a full-width space between them, against the same address in one piece: they
  // count as the same because the parts are trimmed and joined before they are compared.
  const String addr[] = {u"北海道札幌市　", u"中央区"};
  const String joined[] = {u"北海道札幌市中央区"};
  ctrl.InitSearchTown(addr, true);
  std::vector<bool> same;
  std::vector<int32_t> residence, yearEnd;
  // The lists arrive by reference, so the IDs are copied out during the call and no reference is
  // kept after it.
  auto event = [&](TSearchedTownList& j, TSearchedTownList& n, bool isSame) {
    same.push_back(isSame);
    residence = IDs(j);
    yearEnd = IDs(n);
  };
  ctrl.DoSearchTown(joined, event);
  ctrl.DoSearchTown(joined, event);
  // The second search has the same address and still reports false: a preparation serves one
  // search only.
  EXPECT_EQ(same, (std::vector<bool>{true, false}));
  EXPECT_EQ(residence, std::vector<int32_t>{4});
  EXPECT_EQ(yearEnd, std::vector<int32_t>{3});
}

// Another company's control writes TOWN.CSV over this one's between its write and its search: the
// search still answers this company's towns.
TEST_F(TownSearchTest, AnotherCompanysFileDoesNotAnswerThisSearch) {
  CreateCompany(2, u"別");
  ExecOnDB(CompanyDB(2),
           u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (50, 1, 2147483647, 13101, "
           u"'千代田区')");
  TTownSearchCtrl mine(CompanyDB(1), Common(), Tmp());
  TTownSearchCtrl other(CompanyDB(2), Common(), Tmp());
  // The order matters: company 2 writes last, so the shared file holds only its 13101 line when
  // company 1 searches for 1101.
  mine.MakeCsv();
  other.MakeCsv();
  const String addr[] = {u"北海道札幌市中央区"};
  EXPECT_EQ(IDs(mine.GetSearchJyuushochiList(addr)), std::vector<int32_t>{4});
  const String chiyoda[] = {u"東京都千代田区"};
  EXPECT_EQ(IDs(other.GetSearchJyuushochiList(chiyoda)), std::vector<int32_t>{50});
  // The same address gives ID 50 in one company and ID 1 in the other, so an answer from the wrong
  // file would show.
  EXPECT_EQ(IDs(mine.GetSearchJyuushochiList(chiyoda)), std::vector<int32_t>{1});
}

// Two processes of two companies search their towns again and again through one temporary folder.
TEST_F(TownSearchTest, TwoProcessesOfTwoCompaniesEachFindTheirOwnTowns) {
  CreateCompany(2, u"別");
  ExecOnDB(CompanyDB(2),
           u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (60, 1, 2147483647, 14207, "
           u"'茅ヶ崎市')");
  ExecOnDB(CompanyDB(2),
           u"INSERT INTO TOWN (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (61, 1, 2147483647, 1101, "
           u"'札幌市中央区')");
  // Company 1 has 札幌市中央区 as ID 4, company 2 as ID 61; each probe checks its own ID.
  struct Probe {
    int32_t company;
    const char* expectedId;
    pid_t pid = -1;
  } probes[] = {{1, "4"}, {2, "61"}};
  // The embedded engine opens a file for one process at a time: each probe reads the prefectures
  // from a copy of the common database of its own.
  for (Probe& p : probes) {
    const String commonCopy = String(kProgramFolder) + u"\\DB\\WZCOM" + IntToStr(p.company) + u".QDB";
    InstallHostFile(Host(Common()), commonCopy);
    const std::string db = ToUtf8(CompanyDB(p.company)), common = ToUtf8(commonCopy), tmp = ToUtf8(Tmp());
    // The order is the one the probe's main reads. With the program name there are eight entries;
    // any other number makes the probe exit with 2.
    std::vector<std::string> args = {WZ_TOWN_SEARCH_PROBE, Root(),       db,  common, tmp,
                                     "北海道札幌市中央区", p.expectedId, "40"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until posix_spawn
    // has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself, 0 for success. The probe is not waited for
    // here, so that both run at the same time.
    ASSERT_EQ(::posix_spawn(&p.pid, WZ_TOWN_SEARCH_PROBE, nullptr, nullptr, argv.data(), environ), 0);
  }
  for (Probe& p : probes) {
    int status = 0;
    ASSERT_EQ(::waitpid(p.pid, &status, 0), p.pid);
    // A probe ended by a signal has no exit status to read, so this is settled before WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "company " << p.company << " found another company's town";
  }
}

}  // namespace
}  // namespace wz::test
