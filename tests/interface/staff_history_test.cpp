// The history rule of the employee writers as one table of cases, run through the exports on both
// back ends: a company file of the embedded edition, and a company database of the SQL Server
// edition on the PostgreSQL server standing in for SQL Server.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "dbaccess/server_fixture.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_utils.h"
#include "record_columns.h"
#include "server_suite.h"
#include "staff_host_fixture.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/master_exports.h"
#include "wzeinfo/staff_exports.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz::test {
namespace {

// Runs one table of history cases on both back ends and compares the rows left in the tables with
// an expected text. A row carries BEGINNO, the renew number it starts at, and EXTRACTNO, the
// number it ends before, where 2147483647 means still current. Each case gets a newly opened
// company with its master rows, writes through the exports, closes pay dates where needed, and is
// then judged by its query. Two further fixtures reuse that opening: one round-trips a whole
// employee record, the other checks writes inside the host's own transaction.
enum class BackEnd { Embedded, Server };

// The no-value marker of a currency field. Currency counts ten-thousandths, so INT32_MIN units
// become -21474836480000; the cast comes before the multiplication because the product does not
// fit 32 bits.
constexpr int64_t kNoCurrency = static_cast<int64_t>(INT32_MIN) * 10000;

// The text becomes part of the generated test names, so it may hold only letters, digits and
// underscores.
std::string BackEndName(BackEnd b) { return b == BackEnd::Embedded ? "Embedded" : "Server"; }

// One company open in this process on either back end, with one department, the pay systems and
// one open salary pay date (renew number 1), and what a case does to it.
class HistoryCompany {
public:
  static constexpr int32_t kCode = 1;

  // ddl runs statements as the owner of the tables.
  HistoryCompany(String database, std::function<void(const String&)> ddl)
      : FDB(std::move(database)), FDdl(std::move(ddl)) {}
  // The three rows have ID 1 because SampleEmployee points at department 1 and pay systems 1. The
  // head list joins the department and pay system, so an employee without them would not appear
  // there.
  void AddRows() const {
    for (const char16_t* sql :
         {u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (1, 1, 2147483647, 1, '本社')",
          u"INSERT INTO STAIKEI (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (1, 1, 2147483647, 1, '月給')",
          u"INSERT INTO BTAIKEI (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (1, 1, 2147483647, 1, '賞与')"})
      Exec(sql);
    OpenPayDate(1);
  }

  // Runs SQL beside the exports, so a case can set up a state directly, such as an employee row
  // closed without a successor.
  void Exec(const String& sql) const {
    TwzQuery q;
    q.SetDatabaseName(FDB);
    q.SQL().Add(sql);
    q.ExecSQL();
  }
  void Ddl(const String& sql) const { FDdl(sql); }
  // Every row of a query, its columns as text joined by "/" (NULL as "-"), rows joined by " ".
  String Rows(const String& sql) const {
    // A query without rows gives an empty string, which the rollback test relies on. The row order
    // comes from the SQL alone, so a query expecting several rows needs an ORDER BY.
    TwzQuery q;
    q.SetDatabaseName(FDB);
    q.SQL().Add(sql);
    q.Open();
    String out;
    for (q.First(); !q.Eof(); q.Next()) {
      if (!out.empty()) out += u" ";
      for (int i = 0; i < q.FieldCount(); ++i) {
        TField* f = q.Fields().Fields(i);
        if (i > 0) out += u"/";
        out += f->IsNull() ? String(u"-") : f->AsString();
      }
    }
    return out;
  }
  // Closes the open pay date and opens the next month's, as the monthly update does: the renew
  // number grows by one.
  void ClosePayDate() {
    // On the first call FClosed becomes 1, pay date 1 gets RENEWNO 2 and pay date 2 is opened, so
    // later writes belong to generation 2.
    ++FClosed;
    Exec(Format(u"UPDATE SHIKYUBI SET RENEWNO = %d WHERE ID = %d", {FClosed + 1, FClosed}));
    OpenPayDate(FClosed + 1);
  }
  // Salary pay date ID id of the pay system, open: the 25th of month 3 + id of 2020.
  void OpenPayDate(int32_t id) const {
    // ID 1 gives "04", ID 6 gives "09" and ID 7 gives "10" without the added zero. ID 10 would
    // give month 13, so a case can close at most eight pay dates.
    const String month = (id < 7 ? u"0" : u"") + IntToStr(id + 3);
    Exec(u"INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO) VALUES (" + IntToStr(id) + u", '2020-" +
         month + u"-01', '2020-" + month + u"-25', '1', 1, 2147483647)");
  }

  // A new employee with telephone "03", through the exports; its ID.
  int32_t Hire(int32_t code = 1) {
    // The record starts with ID 0, which asks for a new employee, and the writer puts the ID it
    // gave back into rec. The check below is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    TWZ_STAFF_Rec rec = Employee(code);
    EXPECT_TRUE(WZSTAFF_UPDATESTFKIHON(&rec));
    return rec.ID;
  }
  static TWZ_STAFF_Rec Employee(int32_t code) { return SampleEmployee(u"山田 太郎", code); }
  // The employee as the exports read it, with another telephone, written by the whole-row writer
  // (or the head writer).
  void ChangeTel(int32_t id, const char16_t* tel, bool head = false) {
    TWZ_STAFF_Rec rec;
    ASSERT_TRUE(WZSTAFF_GETSTAFFREC(id, &rec));
    // The whole field is cleared first because the copy brings no terminator. A shorter number
    // would otherwise keep the tail of the old one; tel itself must be shorter than the field.
    std::memset(rec.Tel1, 0, sizeof rec.Tel1);
    std::memcpy(rec.Tel1, tel, std::char_traits<char16_t>::length(tel) * sizeof(char16_t));
    ASSERT_TRUE(head ? WZSTAFF_UPDATESTAFFREC(&rec) : WZSTAFF_UPDATESTFKIHON(&rec));
  }
  void ChangeCode(int32_t id, int32_t code) {
    // Just the ID and the code are filled. The code change case still finds telephone "03" in the
    // new generation, so the rest of the row comes from the stored one.
    TWZ_StaffHead_Rec head{};
    head.ID = id;
    head.MemNo = code;
    ASSERT_TRUE(WZSTAFF_UPDATESTFMEMNO(&head));
  }
  // Writes or deletes one list item of the employee through an export taking the list.
  template <class Rec>
  static void List(bool (*call)(TKDN_List*), const Rec& rec) {
    // The list's item size must be that of Rec, the record type the export expects to find in it.
    TKDN_List list(sizeof(Rec));
    list.Add(&rec);
    ASSERT_TRUE(call(&list));
  }
  // ID 0 asks for a new row, any other names an existing one. MemID 1 is the first employee of the
  // case, so the case has to hire before it uses this.
  static TWZ_StfTukin_Rec Route(int32_t id) {
    TWZ_StfTukin_Rec r{};
    r.ID = id;
    r.MemID = 1;
    return r;
  }
  static TWZ_StfFamily_Rec Member(int32_t id) {
    TWZ_StfFamily_Rec f{};
    f.ID = id;
    f.MemID = 1;
    f.LNo = 1;
    return f;
  }
  // Employee, division and item are all 1. raw counts ten-thousandths, so 10000 reads back as 1.
  static TWZ_StfStKomoku_Rec SalaryValue(int64_t raw) { return TWZ_StfStKomoku_Rec{1, 1, 1, 1, {raw}}; }

private:
  String FDB;
  std::function<void(const String&)> FDdl;
  int32_t FClosed = 0;
};

// The name has to be unique in the table and usable inside a test name, as the generator below
// appends it to the back end's name.
struct THistoryCase {
  const char* name;
  std::function<void(HistoryCompany&)> act;
  const char16_t* rows;      // the query whose rows the case shows
  const char16_t* expected;  // those rows
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// bytes of the struct.
void PrintTo(const THistoryCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(BackEnd b, std::ostream* os) { *os << BackEndName(b); }

constexpr const char16_t* kTel = u"SELECT ID, BEGINNO, EXTRACTNO, TELNO1 FROM STKIHON ORDER BY ID, BEGINNO";

const THistoryCase kHistoryCases[] = {
    {"ANewEmployeeIsTheCurrentRowOfTheRenewNumber", [](HistoryCompany& c) { c.Hire(); }, kTel, u"1/1/2147483647/03"},
    {"AChangeInTheSameGenerationIsMadeInPlace", [](HistoryCompany& c) { c.ChangeTel(c.Hire(), u"06"); }, kTel,
     u"1/1/2147483647/06"},
    {"AChangeAfterAClosedPayDateClosesTheRowAndAppendsOne",
     [](HistoryCompany& c) {
       // Hired in generation 1. After the close the renew number is 2, so the first change ends
       // the old row at 2 and appends one beginning at 2. The second change finds a row that
       // already begins at 2.
       const int32_t id = c.Hire();
       c.ClosePayDate();
       c.ChangeTel(id, u"06");
       c.ChangeTel(id, u"07");  // the new row is changed in place
     },
     kTel, u"1/1/2/03 1/2/2147483647/07"},
    {"TwoClosedPayDatesBeforeAChangeGiveOneClosedRow",
     [](HistoryCompany& c) {
       // The renew number goes from 1 to 3 with no write in between. The old row therefore covers
       // generations 1 and 2, and no row begins at 2.
       const int32_t id = c.Hire();
       c.ClosePayDate();
       c.ClosePayDate();
       c.ChangeTel(id, u"06");
     },
     kTel, u"1/1/3/03 1/3/2147483647/06"},
    {"AKeyOnlyInClosedRowsIsNotWritten",
     [](HistoryCompany& c) {
       const int32_t id = c.Hire();
       c.ClosePayDate();
       // Takes away the current row without adding another, so ID 1 now exists in history alone.
       // The write below still returns true but leaves the old row untouched and appends nothing.
       c.Exec(u"UPDATE STKIHON SET EXTRACTNO = 2");
       TWZ_STAFF_Rec rec = HistoryCompany::Employee(1);
       rec.ID = id;
       std::memcpy(rec.Tel1, u"06", 2 * sizeof(char16_t));
       ASSERT_TRUE(WZSTAFF_UPDATESTFKIHON(&rec));
       c.Hire(2);  // and its ID is not given again
     },
     kTel, u"1/1/2/03 2/2/2147483647/03"},
    {"TheHeadWriterCopiesTheWholeRowBeforeItsChange",
     [](HistoryCompany& c) {
       const int32_t id = c.Hire();
       c.ClosePayDate();
       // The department and name in the second row show that the new generation starts as a full
       // copy, not just the fields this writer sets.
       c.ChangeTel(id, u"06", true);
     },
     u"SELECT ID, BEGINNO, EXTRACTNO, TELNO1, BUKAID, NAME FROM STKIHON ORDER BY BEGINNO",
     u"1/1/2/03/1/山田 太郎 1/2/2147483647/06/1/山田 太郎"},
    {"TheHeadWriterWritesNoGenerationWithoutAChange",
     [](HistoryCompany& c) {
       const int32_t id = c.Hire();
       c.ClosePayDate();
       // The telephone is the one already stored, so although the renew number has moved on the
       // row stays open from generation 1.
       c.ChangeTel(id, u"03", true);
     },
     kTel, u"1/1/2147483647/03"},
    {"ACodeChangeAfterAClosedPayDateStartsAGeneration",
     [](HistoryCompany& c) {
       const int32_t id = c.Hire();
       c.ChangeCode(id, 4);  // in place
       c.ClosePayDate();
       c.ChangeCode(id, 5);
     },
     u"SELECT ID, BEGINNO, EXTRACTNO, MEMNO, TELNO1 FROM STKIHON ORDER BY BEGINNO", u"1/1/2/4/03 1/2/2147483647/5/03"},
    {"NoValueMarkersAreStoredAsNull",
     [](HistoryCompany&) {
       TWZ_STAFF_Rec rec = HistoryCompany::Employee(1);
       // Three kinds of marker are tried: 0 for a date, INT32_MIN for a number and an empty text.
       // All three columns must read as NULL.
       rec.Birthday = 0;
       rec.BukaID = INT32_MIN;
       rec.Tel1[0] = 0;
       ASSERT_TRUE(WZSTAFF_UPDATESTFKIHON(&rec));
     },
     u"SELECT ID, BIRTHDAY, BUKAID, TELNO1 FROM STKIHON", u"1/-/-/-"},
    {"AFailingWriteLeavesTheRowsAsTheyWere",
     [](HistoryCompany& c) {
       const int32_t id = c.Hire();
       c.ClosePayDate();
       // The new row is refused after the old one has been closed.
       c.Ddl(u"ALTER TABLE STKIHON ADD CONSTRAINT CK_TEST CHECK (TELNO1 <> 'x')");
       TWZ_STAFF_Rec rec;
       ASSERT_TRUE(WZSTAFF_GETSTAFFREC(id, &rec));
       rec.Tel1[0] = u'x';
       rec.Tel1[1] = 0;
       // Closing the old row and adding the new one are two steps of one write. The unchanged
       // expected row shows that the first is undone when the second fails, and the next check
       // that no transaction is left open.
       EXPECT_ANY_THROW(WZSTAFF_UPDATESTFKIHON(&rec));
       EXPECT_FALSE(WZ_ISINTRANSACTION());
     },
     kTel, u"1/1/2147483647/03"},
    {"ASubRecordChangedAfterAClosedPayDateStartsAGeneration",
     [](HistoryCompany& c) {
       c.Hire();
       HistoryCompany::List(WZSTAFF_UPDATESTFFAMILY, HistoryCompany::Member(0));
       c.ClosePayDate();
       HistoryCompany::List(WZSTAFF_UPDATESTFFAMILY, HistoryCompany::Member(1));
     },
     u"SELECT ID, BEGINNO, EXTRACTNO, MEMID FROM STKAZOKU ORDER BY BEGINNO", u"1/1/2/1 1/2/2147483647/1"},
    {"ADeleteClosesAnOlderRowAndRemovesOneOfThisGeneration",
     [](HistoryCompany& c) {
       c.Hire();
       // This route becomes ID 1 in generation 1, the next one ID 2 in generation 2. Deleting ID 1
       // ends it at 2 because earlier generations still need it; ID 2 began in the current
       // generation, so its row disappears altogether.
       HistoryCompany::List(WZSTAFF_UPDATESTFTUKIN, HistoryCompany::Route(0));
       c.ClosePayDate();
       HistoryCompany::List(WZSTAFF_UPDATESTFTUKIN, HistoryCompany::Route(0));
       HistoryCompany::List(WZSTAFF_DELETESTFTUKIN, HistoryCompany::Route(1));
       HistoryCompany::List(WZSTAFF_DELETESTFTUKIN, HistoryCompany::Route(2));
     },
     u"SELECT ID, BEGINNO, EXTRACTNO FROM STTUKIN ORDER BY ID", u"1/1/2"},
    {"AValueKeyedByEmployeeDivisionAndItemKeepsItsHistory",
     [](HistoryCompany& c) {
       c.Hire();
       HistoryCompany::List(WZSTAFF_UPDATESTFSALARYITEM, HistoryCompany::SalaryValue(10000));
       c.ClosePayDate();
       // The no-value marker is a change like any other: the old value 1 ends at 2 and the new row
       // holds NULL.
       HistoryCompany::List(WZSTAFF_UPDATESTFSALARYITEM, HistoryCompany::SalaryValue(kNoCurrency));
     },
     u"SELECT MEMID, BONUSDIV, ITEMID, BEGINNO, EXTRACTNO, CAST(ITEMVALUE AS INTEGER) FROM STKOMOKU ORDER BY BEGINNO",
     u"1/1/1/1/2/1 1/1/1/2/2147483647/-"},
    {"AMasterRowKeepsItsHistoryToo",
     [](HistoryCompany& c) {
       // ID 0 adds the town, which becomes ID 1. The second call names that ID and so changes the
       // name in a new generation.
       TWZ_TOWN_Rec town{0, 13101, u"千代田区", u"東京都"};
       WZSTAFF_SETTOWNLIST(&town);
       c.ClosePayDate();
       town = TWZ_TOWN_Rec{1, 13101, u"千代田", u"東京都"};
       WZSTAFF_SETTOWNLIST(&town);
     },
     u"SELECT ID, BEGINNO, EXTRACTNO, NAME FROM TOWN ORDER BY BEGINNO", u"1/1/2/千代田区 1/2/2147483647/千代田"},
};

// A company opened through WZ_OPENDB in this process on either back end.
class BackEndCompanyTest : public ServerSuiteTest {
protected:
  void OpenCompany(BackEnd backEnd) {
    if (backEnd == BackEnd::Embedded) {
      MakeSuite({{HistoryCompany::kCode, u"履歴"}});
      const String file = CompanyDB(HistoryCompany::kCode);
      // The lambda keeps its own copy of the path, since it is called long after this function has
      // returned.
      FCompany = std::make_unique<HistoryCompany>(file, [file](const String& sql) { ExecOnDB(file, sql); });
    } else {
      MakeServerSuite({{HistoryCompany::kCode, u"履歴"}});
      // Queries name the database WzKanyoDB, while DDL goes straight to the server database
      // TWZID001.
      FCompany = std::make_unique<HistoryCompany>(u"WzKanyoDB",
                                                  [](const String& sql) { ExecOnServer("TWZID001", ToUtf8(sql)); });
    }
    StartLibraryHere();
    // The suite has to exist before this call opens the company by its code.
    WZ_OPENDB(HistoryCompany::kCode, 0);
    FCompany->AddRows();
  }
  void TearDown() override {
    FCompany.reset();
    CompanySuiteTest::TearDown();
  }
  std::unique_ptr<HistoryCompany> FCompany;
};

class StaffHistoryTest : public BackEndCompanyTest,
                         public testing::WithParamInterface<std::tuple<BackEnd, THistoryCase>> {
protected:
  void SetUp() override {
    BackEndCompanyTest::SetUp();
    OpenCompany(std::get<0>(GetParam()));
  }
};

TEST_P(StaffHistoryTest, Rule) {
  const THistoryCase& c = std::get<1>(GetParam());
  // A failed ASSERT inside act leaves just that function, so the rows are still compared
  // afterwards.
  c.act(*FCompany);
  EXPECT_EQ(FCompany->Rows(c.rows), c.expected);
}

// Combines both back ends with the 14 cases, giving 28 tests with names such as
// Embedded_AMasterRowKeepsItsHistoryToo.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, StaffHistoryTest,
                         testing::Combine(testing::Values(BackEnd::Embedded, BackEnd::Server),
                                          testing::ValuesIn(kHistoryCases)),
                         [](const auto& info) {
                           return BackEndName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// The column of the first byte where two employee records differ; empty when they are equal.
String FirstDifference(const TWZ_STAFF_Rec& a, const TWZ_STAFF_Rec& b) {
  const auto* x = reinterpret_cast<const uint8_t*>(&a);
  const auto* y = reinterpret_cast<const uint8_t*>(&b);
  std::size_t at = 0;
  while (at < sizeof a && x[at] == y[at]) ++at;
  if (at == sizeof a) return String();
  String column = u"(no column)";
  uint16_t best = 0;
  // Picks the column with the greatest offset not beyond the differing byte. With columns at 0, 4
  // and 8, a difference at byte 6 is reported as the column at 4.
  for (const TRecordColumn& c : kStaffColumns)
    if (c.Offset <= at && c.Offset >= best) {
      best = c.Offset;
      column = c.Column;
    }
  return column;
}

class StaffRecordTest : public BackEndCompanyTest, public testing::WithParamInterface<BackEnd> {
protected:
  void SetUp() override {
    BackEndCompanyTest::SetUp();
    OpenCompany(GetParam());
  }
};

TEST_P(StaffRecordTest, EveryFieldRoundTripsThroughTheExports) {
  TWZ_STAFF_Rec written = FillEveryField<TWZ_STAFF_Rec>(kStaffColumns, 3, 1, 0, 0, u'社');
  written.UpdKdn = 0;
  written.ID = 0;
  // 7:30 in hours.minutes. The writer turns it into 7.5 decimal hours in this same record, so the
  // field is set back before the comparison with what is read.
  written.ShoteiTime.Raw = 73000;
  ASSERT_TRUE(WZSTAFF_UPDATESTFKIHON(&written));
  EXPECT_EQ(written.ID, 1);
  EXPECT_EQ(written.ShoteiTime.Raw, 75000) << "7:30 written, the host's record left in decimal hours";
  written.ShoteiTime.Raw = 73000;
  TWZ_STAFF_Rec read;
  // Filled with a pattern so that a byte the reader leaves alone shows up as a difference.
  std::memset(&read, 0xCD, sizeof read);
  ASSERT_TRUE(WZSTAFF_GETSTAFFREC(written.ID, &read));
  EXPECT_EQ(FirstDifference(read, written), u"");

  // The head list joins the current department and pay system.
  EXPECT_EQ(WZSTAFF_GETCOUNTSTAFF(WZ_STAFF_ALL), 0) << "its department does not exist";
  TWZ_STAFF_Rec plain = HistoryCompany::Employee(2);
  ASSERT_TRUE(WZSTAFF_UPDATESTFKIHON(&plain));
  TKDN_List list(sizeof(TWZ_StaffHead_Rec));
  WZSTAFF_GETSTAFFHEADLIST(WZ_STAFF_ALL, &list);
  ASSERT_EQ(list.Count(), 1);
  const auto* head = static_cast<const TWZ_StaffHead_Rec*>(list.Items(0));
  EXPECT_EQ(head->ID, plain.ID);
  EXPECT_EQ(std::u16string(head->BukaName), u"本社");
  EXPECT_EQ(std::u16string(head->SaSysName), u"月給");
  EXPECT_EQ(head->Birthday, 19800401);

  int32_t id = 0;
  ASSERT_TRUE(WZSTAFF_STAFFCODETOID(2, &id));
  EXPECT_EQ(id, plain.ID);
  // IDs 1 and 2 are taken by the two employees written above.
  EXPECT_EQ(WZSTAFF_GETNEWSTAFFID(), 3);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, StaffRecordTest, testing::Values(BackEnd::Embedded, BackEnd::Server),
                         [](const auto& info) { return BackEndName(info.param); });

// The SQL Server editions: the host brackets its writes with a transaction of its own.
class ServerStaffTransactionTest : public BackEndCompanyTest {
protected:
  void SetUp() override {
    BackEndCompanyTest::SetUp();
    OpenCompany(BackEnd::Server);
  }
};

TEST_F(ServerStaffTransactionTest, WritesJoinTheHostsTransactionWhichDecides) {
  // Added before the transaction starts, so the rollback below cannot remove it and the later bad
  // write still meets it.
  FCompany->Ddl(u"ALTER TABLE STKIHON ADD CONSTRAINT CK_TEST CHECK (TELNO1 <> 'x')");
  WZ_STARTTRAN();
  const int32_t id = FCompany->Hire();
  EXPECT_TRUE(WZ_ISINTRANSACTION()) << "the write call leaves the host's transaction open";
  WZ_ROLLBACKTRAN();
  EXPECT_EQ(FCompany->Rows(kTel), u"");

  WZ_STARTTRAN();
  ASSERT_EQ(FCompany->Hire(), id) << "the rolled-back ID is free again";
  TWZ_STAFF_Rec bad = HistoryCompany::Employee(2);
  bad.Tel1[0] = u'x';
  bad.Tel1[1] = 0;
  // Stays empty if nothing is thrown, and then the search for the constraint name fails the test.
  // The text is lowered before the search because PostgreSQL folds unquoted names to lower case.
  std::string raised;
  try {
    WZSTAFF_UPDATESTFKIHON(&bad);
  } catch (const Exception& e) {
    raised = e.what();
  }
  EXPECT_NE(LowerCase(FromUtf8(raised)).find(u"ck_test"), String::npos) << "the server's own message: " << raised;
  EXPECT_TRUE(WZ_ISINTRANSACTION()) << "a failed statement leaves the host's transaction to the host";
  // PostgreSQL normally refuses further statements in a transaction after an error, so this write
  // succeeding shows that the failed one was undone on its own.
  FCompany->ChangeTel(id, u"06");
  WZ_COMMITTRAN();
  // One row is left: the second hire with its change made in place, and nothing of the refused
  // employee.
  EXPECT_EQ(FCompany->Rows(kTel), u"1/1/2147483647/06");
}

}  // namespace
}  // namespace wz::test
