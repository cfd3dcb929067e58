// Departments through the exported functions, in this process so that the message boxes can be
// answered: a sample company made by the updater on real embedded Firebird files.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbaccess/wz_query.h"
#include "foundation/io/locked_ini_file.h"
#include "interface/departments/clss_proc.h"
#include "interface/link/kdn_files.h"
#include "platform/data/connection.h"
#include "platform/data/database_attachments.h"
#include "platform/data/database_hands_off.h"
#include "platform/data/query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/module_path.h"
#include "support/company_suite.h"
#include "interface/clss_link_rec.h"
#include "wzeinfo/clss_exports.h"
#include "wzeinfo/company_exports.h"

namespace wz::test {
namespace {

constexpr int32_t kCompany = 7;
constexpr int32_t MaxLong = 2147483647;
// Currency fields hold ten-thousandths in Raw, so 25 is 250000. This value marks an amount that is
// NULL in the database. INT32_MIN is widened before the multiplication because -21474836480000
// does not fit 32 bits.
constexpr int64_t kNoCurr = static_cast<int64_t>(INT32_MIN) * 10000;

// Clears the whole field first, then copies at most N - 1 units, so a terminator remains and
// longer text is cut without an error.
template <std::size_t N>
void SetText(char16_t (&field)[N], const std::u16string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1) * sizeof(char16_t));
}

// Each test prepares rows with direct SQL, then opens the company and calls the exports. The
// dialogs that the library shows are collected and answered through the two fields at the end.
class ClssExportsTest : public CompanySuiteTest {
protected:
  // The suite's files and the host's program name must stand before the library starts, and the
  // dialog hooks are set by then too. The company is not opened here: a test calls Open itself,
  // after it has changed the company's rows.
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{kCompany, u"見本商事", true}});
    // The message box keeps the suite's form width beside the host program: a host of this suite.
    SetProgramFileName(u"C:\\Apps\\Payroll.exe");
    // A box that refuses Alt+F4 is told again before it is closed: one dialog still.
    UiDriver::SetSink([this](const TDialogReport& r) {
      if (!r.Refused) FShown.push_back(r);
    });
    // The lambda reads FAnswer when a box appears, so a test can change the answer between two
    // calls without setting a new script.
    UiDriver::SetScript([this](const TDialogReport&) { return FAnswer; });
    StartLibraryHere();
  }
  // Undoes SetUp in reverse. The library goes first, then the hooks, which hold a pointer to this
  // fixture and must not outlive it.
  void TearDown() override {
    ReleaseLibrary();
    UiDriver::SetSink(nullptr);
    UiDriver::SetScript(nullptr);
    CompanySuiteTest::TearDown();
  }
  void Open() {
    WZ_OPENDB(kCompany, 0);
  }
  // Opens again, so that the company state takes the renew number and the defaults afresh.
  void Reopen() {
    WZ_CLOSEDB();
    WZ_OPENDB(kCompany, 0);
  }
  // Writes straight to the company file, past the exports, to make states such as closed rows or
  // duplicate codes that a test needs.
  static void Exec(const String& sql) { ExecOnDB(CompanyDB(kCompany), sql); }

  // Gives one text per row, with the columns joined by '|', NULL shown as <null> and an empty text
  // as nothing between the bars.
  static std::vector<String> Rows(const String& sql) { return RowTexts(CompanyDB(kCompany), sql); }
  // The columns of the current department rows: the sample's department dates from a closed
  // generation, so its first change keeps the old row beside them.
  static std::vector<String> Current(const String& columns) {
    return Rows(u"select " + columns + u" from BUKA where EXTRACTNO = 2147483647");
  }

  static String KdnDb(const String& section, const String& key) { return ReadKdnDbIni(kCompany, section, key); }

  // The record is filled with 0xCD beforehand, so that a byte the export did not write shows up as
  // rubbish instead of passing for zero.
  TWZ_CLSS_Rec Read(int32_t id) {
    TWZ_CLSS_Rec rec;
    std::memset(&rec, 0xCD, sizeof rec);
    EXPECT_TRUE(WZCLSS_GETCLSSREC(id, &rec));
    return rec;
  }

  // The sample's department as the link system hands it over, from the department's own reading.
  TKDNCLSS_Clss_Rec LinkRec(int32_t id) { return LinkRecOf(Read(id)); }

  // The dialogs in the order shown. Tests clear it before a step whose boxes they want to count
  // from zero.
  std::vector<TDialogReport> FShown;
  // The index of the button to press: 0 is the first (はい or ＯＫ), 1 is いいえ. Empty presses no
  // button, which a confirmation takes as a refusal.
  std::optional<int> FAnswer;
};

TEST_F(ClssExportsTest, ReadsFillWhatTheDepartmentTakesFromTheCompany) {
  // Department 1 gets values that differ from the company's, to show which side wins for each
  // column. Its own KAINAME1 is kept, while ROUHONOTODOFU 27 and ROUSAIHOPER 9 have to give way to
  // the company's 13 and 3.
  Exec(
      u"update BUKA set TOVPERA = 0, SYOTEITIME = 7.5, KAINAME1 = '手当', ROUHONOTODOFU = '27', "
      u"ROUSAIHOPER = 9 where ID = 1");
  Exec(
      u"update KANYO set KAINAME1 = '会社1', KAINAME3 = '出張', ROUHONOTODOFU = '13', ROUSAIHOPER = 3, "
      u"KAIUNIT2 = 2.5 where EXTRACTNO = 2147483647");
  // Department 2 has labour insurance of its own, leaves many columns NULL, and carries a
  // 30-character name to be cut. Its code 0 sorts before department 1, so that code order and ID
  // order differ.
  Exec(
      u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME, SECCUSTOM, ROUHONOTODOFU, ROUSAIHOPER, KKENPOCUSTOM) "
      u"values (2, 1, 2147483647, 0, '" +
      std::u16string(30, u'部') + u"', '1', '27', 9, '2')");
  Open();

  const TWZ_CLSS_Rec head = Read(1);
  EXPECT_EQ(head.WZ_CD, 1);
  EXPECT_EQ(std::u16string(head.CLSS_NM), u"本社");
  EXPECT_EQ(head.PARENTCD, -1);
  EXPECT_EQ(head.LEVELORDER, 0);
  EXPECT_EQ(head.DPORDER, 999999);
  // The column holds decimal hours, the record hours and minutes as 7.30: half an hour becomes 30
  // minutes, and 7.30 times 10000 is 73000.
  EXPECT_EQ(head.SYOTEITIME.Raw, 73000) << "7.5 hours read as 7:30";
  EXPECT_EQ(head.TOVPER[0].Raw, 0) << "a stored 0 is the department's own";
  EXPECT_EQ(head.TOVPER[1].Raw, 25 * 10000) << "NULL takes the company's rate";
  EXPECT_EQ(std::u16string(head.TOVNAME[0]), u"普通残業") << "names of the overtime kinds are the company's";
  EXPECT_EQ(std::u16string(head.KAINAME[0]), u"手当");
  EXPECT_EQ(std::u16string(head.KAINAME[2]), u"出張");
  EXPECT_EQ(head.KAIUNIT[1].Raw, 25000);
  // Following the company's labour insurance: the company's number and rates whatever the row holds.
  EXPECT_EQ(head.SECCUSTOM, 1);
  EXPECT_EQ(std::u16string(head.ROUHONOTODOUFU), u"13");
  EXPECT_EQ(head.ROUSAIHOPER.Raw, 3 * 10000);
  EXPECT_EQ(head.KKENPOCUSTOM, 0);
  EXPECT_EQ(head.KKENPOTODOFUCD, 13);
  EXPECT_EQ(head.WORK_WZ_UPDATE_FLG, 0);
  // The record is also checked as raw bytes, since hosts receive it as a block. Read filled it
  // with 0xCD, so a zero here was written by the export.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&head);
  EXPECT_EQ(bytes[585], 0) << "padding is zero";
  EXPECT_EQ(bytes[767], 0);

  const TWZ_CLSS_Rec own = Read(2);
  EXPECT_EQ(own.SECCUSTOM, 0);
  EXPECT_EQ(std::u16string(own.ROUHONOTODOUFU), u"27");
  EXPECT_EQ(own.ROUSAIHOPER.Raw, 9 * 10000);
  EXPECT_EQ(own.KOYOUHOREST, 5) << "NULL fraction kind";
  EXPECT_EQ(own.SYOTEITIME.Raw, kNoCurr);
  EXPECT_EQ(std::u16string(own.CLSS_NM), std::u16string(24, u'部'));

  // A list is added to in code order; an ID without a row leaves the record as it was.
  TKDN_List list(sizeof(TWZ_CLSS_Rec));
  // An item placed beforehand shows that the export appends instead of clearing. It stays at index
  // 0, and the two departments follow at 1 and 2.
  list.Add(&own);
  WZCLSS_GETCLSSLIST(WZ_CLSS_ALL, &list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(static_cast<TWZ_CLSS_Rec*>(list.Items(1))->WZ_ID, 2);
  EXPECT_EQ(static_cast<TWZ_CLSS_Rec*>(list.Items(2))->SYOTEITIME.Raw, 73000);
  // Zeros plus one amount set to the NULL mark make a pattern that a failed read would disturb if
  // it cleared or initialised the record before looking for the row.
  TWZ_CLSS_Rec missing;
  std::memset(&missing, 0, sizeof missing);
  missing.SYOTEITIME.Raw = kNoCurr;
  EXPECT_FALSE(WZCLSS_GETCLSSREC(9, &missing));
  EXPECT_EQ(missing.SYOTEITIME.Raw, kNoCurr);
  EXPECT_EQ(missing.WZ_ID, 0);
}

TEST_F(ClssExportsTest, CompanyInfoOnlyAfterACompanyWasOpened) {
  TKDNCLSS_Company_Rec rec;
  // The fill pattern shows that a refused call leaves the host's buffer untouched.
  std::memset(&rec, 0x5A, sizeof rec);
  EXPECT_FALSE(WZCLSS_GETCOMPANYINFO(&rec));
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&rec)[0], 0x5A);
  Open();
  ASSERT_TRUE(WZCLSS_GETCOMPANYINFO(&rec));
  EXPECT_EQ(std::u16string(rec.TOVNAME[3]), u"休日深夜");
  EXPECT_EQ(rec.TOVPER[2].Raw, 135 * 10000);
  EXPECT_EQ(rec.TOVPER[5].Raw, kNoCurr);
}

TEST_F(ClssExportsTest, NewCodesAndIDs) {
  Open();
  struct Case {
    const char16_t* codes;  // current departments' codes
    // The next code is the highest plus one, so 1,2,3 gives 4. Once 999 is in use, the smallest
    // free code counted from 0 is taken instead: 0 for 5,999 and 3 for 0,1,2,999.
    int32_t expected;
  } cases[] = {{u"", 1}, {u"1,2,3", 4}, {u"5,999", 0}, {u"0,1,2,999", 3}};
  for (const Case& c : cases) {
    Exec(u"delete from BUKA");
    int32_t id = 1;
    // The lambda returns its texts by value because the string list ends with it. The loop keeps
    // the returned vector alive until its last pass.
    for (const String& code : [&] {
           TStringList l;
           l.SetCommaText(c.codes);
           std::vector<String> v;
           for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
           return v;
         }())
      Exec(u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD) values (" + Format(u"%d", id++) + u", 1, 2147483647, " +
           code + u")");
    EXPECT_EQ(WZCLSS_GETNEWCLSSCODE(), c.expected) << ToUtf8(c.codes);
  }
  // IDs count closed rows too; codes only current ones.
  Exec(u"delete from BUKA");
  EXPECT_EQ(WZCLSS_GETNEWCLSSID(), 1);
  // A closed row with ID 9 and code 40: the ID stays reserved, so the next is 10, but the code is
  // free again and numbering restarts at 1.
  Exec(u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD) values (9, 1, 3, 40)");
  EXPECT_EQ(WZCLSS_GETNEWCLSSID(), 10);
  EXPECT_EQ(WZCLSS_GETNEWCLSSCODE(), 1);
  // Starts at a value no lookup would give, to show that a failed lookup sets the result to 0 and
  // does not leave it alone.
  int32_t value = -5;
  EXPECT_FALSE(WZCLSS_CLSSIDTOCODE(9, &value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(WZCLSS_CLSSCODETOID(40, &value));
  EXPECT_EQ(value, 0);
}

TEST_F(ClssExportsTest, CodeLookupsHandEachIDOnceWhileARenumberingRuns) {
  // Departments 2 and 3 share code 5, as two departments may for a moment while their codes are
  // being swapped.
  Exec(u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD) values (2, 1, 2147483647, 5)");
  Exec(u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD) values (3, 1, 2147483647, 5)");
  Open();
  int32_t id = 0;
  ASSERT_TRUE(WZCLSS_CLSSCODETOID(5, &id));
  const int32_t first = id;
  ASSERT_TRUE(WZCLSS_CLSSCODETOID(5, &id));
  EXPECT_EQ(id, first) << "without the check list the first match every time";

  // From here each ID is handed out once. The two searches for code 5 give 2 and 3 in either
  // order, hence the sum of 5, and the third finds nothing. Ending the check list brings back the
  // plain search.
  DMWZInfo_ClssProc->ClssCodeToIDChkStart();
  ASSERT_TRUE(DMWZInfo_ClssProc->ClssCodeToID(5, id));
  const int32_t a = id;
  ASSERT_TRUE(DMWZInfo_ClssProc->ClssCodeToID(5, id));
  EXPECT_NE(id, a);
  EXPECT_EQ(a + id, 5);
  EXPECT_FALSE(DMWZInfo_ClssProc->ClssCodeToID(5, id));
  DMWZInfo_ClssProc->ClssCodeToIDChkEnd();
  EXPECT_TRUE(DMWZInfo_ClssProc->ClssCodeToID(5, id));

  int32_t code = 0;
  ASSERT_TRUE(WZCLSS_CLSSIDTOCODE(3, &code));
  EXPECT_EQ(code, 5);
}

TEST_F(ClssExportsTest, DeletionIsRefusedWhileEmployeesBelongOrWereMovedThere) {
  Exec(u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD) values (2, 1, 2147483647, 2)");
  Exec(u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD) values (3, 1, 2147483647, 3)");
  // Employee 1 belongs to department 1 now, and an STIDOU row ties the same employee to department
  // 2. Employee 2's row in department 3 is closed, so it does not block the deletion.
  Exec(u"insert into STKIHON (ID, BEGINNO, EXTRACTNO, MEMNO, BUKAID) values (1, 1, 2147483647, 1, 1)");
  Exec(u"insert into STKIHON (ID, BEGINNO, EXTRACTNO, MEMNO, BUKAID) values (2, 1, 3, 2, 3)");
  Exec(u"insert into STIDOU (MEMID, BUKAID) values (1, 2)");
  Open();
  struct Case {
    int32_t id;
    bool deletable;
  } cases[] = {{1, false}, {2, false}, {3, true}};
  for (const Case& c : cases) {
    char16_t buffer[40];
    // The message has 18 characters, so its terminator lands at index 18. The x at index 19 must
    // survive, although this buffer would have had room for more.
    std::fill(std::begin(buffer), std::end(buffer), u'x');
    char16_t* p = buffer;
    EXPECT_EQ(WZCLSS_CANDELETECLSS(c.id, &p), c.deletable) << c.id;
    EXPECT_EQ(std::u16string(buffer), c.deletable ? u"" : u"所属社員がいるため、削除できません。");
    EXPECT_EQ(buffer[19], u'x') << "nothing beyond the published capacity";
  }
}

TEST_F(ClssExportsTest, TheChangedFilterTakesTheMarkedDepartmentsOnly) {
  for (int id : {3, 7, 9})
    Exec(Format(u"insert into BUKA (ID, BEGINNO, EXTRACTNO, CD) values (%d, 1, 2147483647, %d)", id, 10 - id));
  Open();
  EXPECT_EQ(WZCLSS_GETCOUNTCLSS(WZ_CLSS_UPDATE), 4) << "nothing marked: every department";
  WriteKdnDbIni(kCompany, u"SECT_UPDATE", u"ID3", u"1");
  // A key with the value 0 counts as not marked, and the key IDX below holds no number, so only 3
  // and 9 pass the filter.
  WriteKdnDbIni(kCompany, u"SECT_UPDATE", u"ID7", u"0");
  WriteKdnDbIni(kCompany, u"SECT_UPDATE", u"ID9", u"1");
  WriteKdnDbIni(kCompany, u"SECT_UPDATE", u"IDX", u"1");
  EXPECT_EQ(WZCLSS_GETCOUNTCLSS(WZ_CLSS_UPDATE), 2);
  EXPECT_EQ(WZCLSS_GETCOUNTCLSS(WZ_CLSS_ALL), 4);
  TKDN_List list(sizeof(TWZ_CLSS_Rec));
  WZCLSS_GETCLSSLIST(WZ_CLSS_UPDATE, &list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(static_cast<TWZ_CLSS_Rec*>(list.Items(0))->WZ_ID, 9) << "code order";
  EXPECT_EQ(static_cast<TWZ_CLSS_Rec*>(list.Items(1))->WZ_ID, 3);
}

TEST_F(ClssExportsTest, PayrollSideUpdateWritesCodeAndNamesOnly) {
  Open();
  WriteKdnDbIni(kCompany, u"SECT_UPDATE", u"ID1", u"1");
  TWZ_CLSS_Rec rec = Read(1);
  rec.SYOTEIDAY.Raw = 21 * 10000;
  EXPECT_FALSE(WZCLSS_UPDATECLSSREC(&rec)) << "the working days are not the payroll side's to change here";
  EXPECT_EQ(Current(u"SYOTEIDAY"), std::vector<String>{u"20"});
  // The department's mark is cleared although nothing was written. AUTOSAVE, in contrast, is set
  // once a row really changes.
  EXPECT_EQ(KdnDb(u"SECT_UPDATE", u"ID1"), u"0");
  EXPECT_EQ(KdnDb(u"CONTROL", u"AUTOSAVE"), u"");

  SetText(rec.CLSS_NM, u"本店");
  // The working time in the record differs from the stored 160. It must be passed over, while the
  // new name in the same call is written.
  rec.SYOTEITIME.Raw = 73000;
  const TWZ_CLSS_Rec host = rec;
  EXPECT_TRUE(WZCLSS_UPDATECLSSREC(&rec));
  EXPECT_EQ(std::memcmp(&rec, &host, sizeof rec), 0) << "the host's record stays as it was";
  EXPECT_EQ(Current(u"NAME, SYOTEIDAY, SYOTEITIME"), std::vector<String>{u"本店|20|160"});
  EXPECT_EQ(KdnDb(u"CONTROL", u"AUTOSAVE"), u"1");

  // The export that refuses the new code returns false and writes nothing. The same record then
  // goes through the variant that may change codes.
  rec.WZ_CD = 8;
  EXPECT_FALSE(WZCLSS_UPDATECLSSREC(&rec)) << "a new code is refused on this path";
  EXPECT_EQ(Current(u"CD"), std::vector<String>{u"1"});
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECCHGCD(&rec));
  EXPECT_EQ(Current(u"CD"), std::vector<String>{u"8"});

  // A new department through the payroll side.
  TWZ_CLSS_Rec added;
  std::memset(&added, 0, sizeof added);
  // The ID is 2 and the code 9, one above the 8 just given to department 1. The apostrophe in the
  // name checks that texts reach the database unharmed.
  added.WZ_ID = WZCLSS_GETNEWCLSSID();
  added.WZ_CD = WZCLSS_GETNEWCLSSCODE();
  SetText(added.CLSS_NM, u"O'Brien 課");
  EXPECT_TRUE(WZCLSS_UPDATECLSSREC(&added));
  // A new department starts at generation 1, not at the current one, and columns this path does
  // not handle, such as SECCUSTOM, stay NULL.
  EXPECT_EQ(Rows(u"select ID, CD, NAME, BEGINNO, EXTRACTNO, LARGESTID, SECCUSTOM from BUKA where ID = 2"),
            std::vector<String>{u"2|9|O'Brien 課|1|2147483647|0|<null>"});
  EXPECT_TRUE(FShown.empty());
}

TEST_F(ClssExportsTest, FullUpdateAsksBeforeAPayRelevantChange) {
  Open();
  TKDNCLSS_Clss_Rec rec = LinkRec(1);
  // Labels only: written at once, no box.
  SetText(rec.KAINAME[1], u"出張");
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  EXPECT_TRUE(FShown.empty());
  EXPECT_EQ(Current(u"KAINAME2, TOVPERA"), std::vector<String>{u"出張|<null>"});
  // This path marks the department as changed, where the payroll side's update above clears the
  // mark.
  EXPECT_EQ(KdnDb(u"SECT_UPDATE", u"ID1"), u"1");

  // The company's own rate for a department that follows it: no change, and the column stays NULL.
  rec.TOVPER[0].Raw = 125 * 10000;
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  EXPECT_TRUE(FShown.empty());

  // A rate of its own: confirmation; "いいえ" writes nothing and answers False.
  rec.TOVPER[0].Raw = 130 * 10000;
  FAnswer = 1;
  EXPECT_FALSE(WZCLSS_UPDATECLSSRECALL(&rec));
  ASSERT_EQ(FShown.size(), 1u);
  EXPECT_EQ(FShown[0].Title, u"部門情報の確認・修正");
  EXPECT_EQ(FShown[0].Buttons, (std::vector<String>{u"はい", u"いいえ"}));
  EXPECT_EQ(FShown[0].Text.substr(0, 13), u"部門情報を更新しますか。\r");
  EXPECT_EQ(Current(u"TOVPERA"), std::vector<String>{u"<null>"});

  // Closing the box is no "はい" either.
  FAnswer.reset();
  EXPECT_FALSE(WZCLSS_UPDATECLSSRECALL(&rec));

  FAnswer = 0;
  FShown.clear();
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  ASSERT_EQ(FShown.size(), 1u) << "no employee to reset: no reset box";
  EXPECT_EQ(Current(u"TOVPERA"), std::vector<String>{u"130"});

  // From the payroll side itself: told, not asked, and nothing is reset.
  FShown.clear();
  FAnswer.reset();
  // With this flag the row is written without a question and the box merely reports it. The result
  // is true even though FAnswer is empty and no button is pressed.
  rec.WORK_WZ_UPDATE_FLG = 1;
  rec.SYOTEIDAY.Raw = 22 * 10000;
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  ASSERT_EQ(FShown.size(), 1u);
  EXPECT_EQ(FShown[0].Buttons, std::vector<String>{u"ＯＫ"});
  EXPECT_EQ(FShown[0].Text.substr(0, 12), u"部門情報を更新しました。");
  EXPECT_EQ(Current(u"SYOTEIDAY"), std::vector<String>{u"22"});
}

// The confirmation waits with the call's transaction ended and the files let go; another program
// may change the department meanwhile, so the rows are read again after the answer.
TEST_F(ClssExportsTest, TheConfirmationIsAskedAgainWhenItsRowsChangedMeanwhile) {
  struct Case {
    const char* name;
    const char16_t* meanwhile;     // run while the first confirmation is open
    std::vector<int> answers;      // per confirmation
    bool result;
    size_t confirmations;
    std::vector<String> stored;    // TOVPERA, SYOTEIDAY afterwards
  };
  const Case cases[] = {
      {"nothing changed: one question", nullptr, {0}, true, 1, {u"130|20"}},
      {"another pay item changed: asked again", u"update BUKA set SYOTEIDAY = 21", {0, 0}, true, 2, {u"130|20"}},
      {"asked again and refused", u"update BUKA set SYOTEIDAY = 21", {0, 1}, false, 2, {u"<null>|21"}},
      {"the same change made meanwhile: nothing left to ask", u"update BUKA set TOVPERA = 130", {0}, true, 1,
       {u"130|20"}},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same values, and the record is read after this so that it carries
    // SYOTEIDAY 20.
    Exec(u"update BUKA set TOVPERA = null, SYOTEIDAY = 20");
    TKDNCLSS_Clss_Rec rec = LinkRec(1);
    rec.TOVPER[0].Raw = 130 * 10000;
    size_t asked = 0;
    std::vector<bool> handsOff;
    UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
      // Noted before the other program's statement runs, so it tells the state in which the box
      // was opened. One entry per box also exposes a box beyond the expected number, which asked
      // does not count.
      handsOff.push_back(DatabaseHandsOff::Waiting() && DatabaseAttachments::KeptCount() == 0);
      // asked is still 0 during the first box alone, so the statement runs once, and a second
      // question meets settled rows.
      if (asked == 0 && c.meanwhile != nullptr) Exec(c.meanwhile);
      // An unexpected further box gets no answer and so counts as a refusal, which keeps the
      // library from asking without end.
      return asked < c.answers.size() ? std::optional<int>(c.answers[asked++]) : std::nullopt;
    });
    EXPECT_EQ(WZCLSS_UPDATECLSSRECALL(&rec), c.result);
    EXPECT_EQ(asked, c.confirmations);
    EXPECT_EQ(handsOff, std::vector<bool>(c.confirmations, true)) << "every box waits with the files let go";
    EXPECT_EQ(Current(u"TOVPERA, SYOTEIDAY"), c.stored);
  }
}

TEST_F(ClssExportsTest, OwnLabourInsuranceIsWrittenAndSwitchingBackClearsIt) {
  Open();
  TKDNCLSS_Clss_Rec rec = LinkRec(1);
  rec.SECCUSTOM = 0;
  SetText(rec.ROUHONOTODOUFU, u"27");
  rec.HOKENDATE = 20200401;
  rec.KOYOUHOREST = 9;  // outside the list
  rec.KOYOUHOTASKDIV = 2;
  rec.ROUSAIHOPER.Raw = 45000;
  FAnswer = 0;
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  // Both kinds are stored one higher than in the record: 2 becomes 3, and 9, being outside the
  // list, falls back to 5 and is stored as 6. Reading gives 5 again, the same as for NULL.
  EXPECT_EQ(Current(u"SECCUSTOM, ROUHONOTODOFU, HOKENDATE, KOYOUHOREST, KOYOUHOTASKDIV, ROUSAIHOPER"),
            std::vector<String>{u"1|27|2020/04/01|6|3|4.5"});
  const TWZ_CLSS_Rec read = Read(1);
  EXPECT_EQ(read.SECCUSTOM, 0);
  EXPECT_EQ(read.HOKENDATE, 20200401);
  EXPECT_EQ(read.KOYOUHOREST, 5);

  // Following the company again empties the number, the date and the rate, so that stale values
  // cannot return. The fraction kind keeps its stored default of 6.
  rec.SECCUSTOM = 1;
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  EXPECT_EQ(Current(u"SECCUSTOM, ROUHONOTODOFU, HOKENDATE, KOYOUHOREST, ROUSAIHOPER"),
            std::vector<String>{u"2||<null>|6|<null>"});
}

TEST_F(ClssExportsTest, OwnHealthInsuranceRatesRoundTripThroughTheRateRows) {
  Open();
  TKDNCLSS_Clss_Rec rec = LinkRec(1);
  rec.KKENPOCUSTOM = 1;
  rec.KKENPOENTDIV = 1;
  SetText(rec.KKENPOL, u"ｱｲｳ");
  rec.KKENPOTODOFUCD = 27;
  rec.SECKKENPOCOPER.Raw = 101000;
  rec.SECKKENPOJYUPER.Raw = 50500;
  // One current and one old rate are left without a value, to show that the NULL mark survives the
  // way through the rate rows and does not come back as 0.
  rec.SECKKENPOTOKCOPER.Raw = kNoCurr;
  rec.SECKKENPOTOKJYUPER.Raw = 12345;
  rec.OLDKKENPOTODOFUCD = 27;
  rec.OLDSECKKENPOCOPER.Raw = 99000;
  rec.OLDSECKKENPOJYUPER.Raw = 49500;
  rec.OLDSECKKENPOTOKCOPER.Raw = 1000;
  rec.OLDSECKKENPOTOKJYUPER.Raw = kNoCurr;
  FAnswer = 0;
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  // One rate row per enforcement date of the rate table.
  EXPECT_EQ(Rows(u"select count(*) from SECOLDRT where SECID = 1"), Rows(u"select count(*) from OLDRATE"));
  EXPECT_EQ(Current(u"KKENPOCUSTOM, KKENPOENTDIV, KKENPOL"), std::vector<String>{u"1|1|ｱｲｳ"});

  const TWZ_CLSS_Rec read = Read(1);
  EXPECT_EQ(read.KKENPOCUSTOM, 1);
  EXPECT_EQ(read.KKENPOENTDIV, 1);
  EXPECT_EQ(read.KKENPOTODOFUCD, 27);
  EXPECT_EQ(read.SECKKENPOCOPER.Raw, 101000);
  EXPECT_EQ(read.SECKKENPOJYUPER.Raw, 50500);
  EXPECT_EQ(read.SECKKENPOTOKCOPER.Raw, kNoCurr);
  EXPECT_EQ(read.SECKKENPOTOKJYUPER.Raw, 12345);
  EXPECT_EQ(read.OLDKKENPOTODOFUCD, 27);
  EXPECT_EQ(read.OLDSECKKENPOCOPER.Raw, 99000);
  EXPECT_EQ(read.OLDSECKKENPOTOKCOPER.Raw, 1000);
  EXPECT_EQ(read.OLDSECKKENPOTOKJYUPER.Raw, kNoCurr);
  // The test gives no enforcement date for the old rates. Reading has to supply it from the rate
  // rows, and its value depends on the rate table.
  EXPECT_NE(read.OLDKKENPOSEKOUDATE, 0);

  // The same rates again are no change; back to the company's: the department's rates go.
  FShown.clear();
  // The repeated call works on a copy, so rec still holds the test's own values for the switch
  // back to the company.
  TKDNCLSS_Clss_Rec again = rec;
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&again));
  EXPECT_TRUE(FShown.empty());
  rec.KKENPOCUSTOM = 0;
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  EXPECT_TRUE(Rows(u"select * from SECOLDRT").empty());
  EXPECT_EQ(Current(u"KKENPOCUSTOM, KKENPOENTDIV, KKENPOL, KKENPOCOPER"), std::vector<String>{u"2|2||<null>"});
}

TEST_F(ClssExportsTest, AnUpdateAfterAClosedPayDateKeepsTheOldRowAsHistory) {
  // The sample's department dates from the first generation; its November pay date closed the 13th.
  Open();
  TWZ_CLSS_Rec rec = Read(1);
  SetText(rec.CLSS_NM, u"本店");
  EXPECT_TRUE(WZCLSS_UPDATECLSSREC(&rec));
  // The old row now ends at 13, where its successor begins. Columns the payroll side does not
  // write, such as SYOTEIDAY, are carried over into the new row.
  EXPECT_EQ(Rows(u"select BEGINNO, EXTRACTNO, NAME, SYOTEIDAY from BUKA order by BEGINNO"),
            (std::vector<String>{u"1|13|本社|20", u"13|2147483647|本店|20"}));
  // Within the generation the current row changes in place.
  SetText(rec.CLSS_NM, u"本部");
  EXPECT_TRUE(WZCLSS_UPDATECLSSREC(&rec));
  EXPECT_EQ(Rows(u"select BEGINNO, EXTRACTNO, NAME from BUKA order by BEGINNO"),
            (std::vector<String>{u"1|13|本社", u"13|2147483647|本部"}));

  // The delete closes the current row at the renew number.
  Exec(u"insert into BUKANISU (BUKAID) values (1)");
  Exec(u"insert into SECOLDRT (SECID, SEKOUDATE) values (1, '2024-03-01')");
  EXPECT_TRUE(WZCLSS_DELETECLSSREC(1));
  // The current row began at 13 and is closed at 13. It remains in the table, but no row has the
  // EXTRACTNO of a current one, so a second delete finds nothing.
  EXPECT_EQ(Rows(u"select BEGINNO, EXTRACTNO from BUKA order by BEGINNO"), (std::vector<String>{u"1|13", u"13|13"}));
  EXPECT_TRUE(Rows(u"select * from BUKANISU").empty());
  EXPECT_TRUE(Rows(u"select * from SECOLDRT").empty());
  EXPECT_FALSE(WZCLSS_DELETECLSSREC(1)) << "no current row any more";
}

TEST_F(ClssExportsTest, DeletingWithoutAClosedPayDateRemovesTheRow) {
  Exec(u"delete from SHIKYUBI where RENEWNO <> 2147483647");  // the company's first generation
  Open();
  // With no closed pay date there is no history to keep, so the row is removed instead of being
  // closed as in the test before.
  EXPECT_TRUE(WZCLSS_DELETECLSSREC(1));
  EXPECT_TRUE(Rows(u"select * from BUKA").empty());
  EXPECT_EQ(KdnDb(u"CONTROL", u"AUTOSAVE"), u"1");
}

TEST_F(ClssExportsTest, APayRelevantChangeResetsTheCalculationOfPayDatesToCome) {
  // The open salary pay date is still to come.
  Exec(u"update SHIKYUBI set SUPM = '2099-01-01', SUPDATE = '2099-01-25' where ID = 12");
  // The company's count of 4 differs from the 11 in STAIKEI, so the result tells which of them
  // reaches the employee.
  Exec(u"update KANYO set ADJUSTCOUNT = 4 where EXTRACTNO = 2147483647");
  Exec(u"update STAIKEI set ADJUSTCOUNT = 11");
  // Employee 1 has a calculated statement on a current pay date, employee 2 has none.
  for (int id : {1, 2})
    Exec(
        Format(u"insert into STKIHON (ID, BEGINNO, EXTRACTNO, MEMNO, BUKAID, SYSTEMID, BONUSSYSID, SAADJUSTCOUNT, "
               u"BOADJUSTCOUNT) values (%d, 1, 2147483647, %d, 1, 1, 1, 7, 7)",
               id, id));
  Exec(u"insert into SALARY (MEMID, SHIKYUBIID, CALCCOND) values (1, 12, '5')");
  Open();
  TKDNCLSS_Clss_Rec rec = LinkRec(1);
  rec.SYOTEIDAY.Raw = 19 * 10000;
  std::vector<String> whileTold;
  UiDriver::SetScript([&](const TDialogReport& r) -> std::optional<int> {
    // The reset box comes once the call has committed: another connection sees the reset.
    if (r.Buttons.size() == 1) whileTold = Rows(u"select ID, SAADJUSTCOUNT from STKIHON order by ID");
    return 0;
  });
  EXPECT_TRUE(WZCLSS_UPDATECLSSRECALL(&rec));
  EXPECT_EQ(whileTold, (std::vector<String>{u"1|11", u"2|0"}));
  ASSERT_EQ(FShown.size(), 2u);
  EXPECT_EQ(FShown[1].Text,
            u"%U%Bデータが修正されたため、給与(賞与)を未計算の\r状態に戻しました。\r\r"
            u"%b%u入力終了後、給与(賞与)を再計算してください。\r(再計算は修正後の情報に基づいて行います。)\r");
  EXPECT_EQ(Rows(u"select ID, SAADJUSTCOUNT, BOADJUSTCOUNT from STKIHON order by ID"),
            (std::vector<String>{u"1|11|7", u"2|0|7"}));
}

TEST_F(ClssExportsTest, AFailedWriteLeavesTheDepartmentAsBefore) {
  Exec(u"alter table BUKA add constraint CK_TEST check (NAME <> 'x')");
  Open();
  TWZ_CLSS_Rec rec = Read(1);
  SetText(rec.CLSS_NM, u"x");
  EXPECT_ANY_THROW(WZCLSS_UPDATECLSSREC(&rec));
  // Closing the old row and adding the new one must fail together: the single row is still
  // current, with no half-made history beside it.
  EXPECT_EQ(Rows(u"select BEGINNO, EXTRACTNO, NAME from BUKA"), std::vector<String>{u"1|2147483647|本社"});
  SetText(rec.CLSS_NM, u"y");
  EXPECT_TRUE(WZCLSS_UPDATECLSSREC(&rec));
  // The update after the failure succeeds and leaves two rows, the closed one and its successor,
  // so the exception did not block later calls.
  EXPECT_EQ(Rows(u"select count(*) from BUKA"), std::vector<String>{u"2"});
}

}  // namespace
}  // namespace wz::test
