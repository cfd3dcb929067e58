// An employee's sub-record lists through the exported functions, as a host sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "record_columns.h"
#include "staff_host_fixture.h"
#include "wzeinfo/errors.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz::test {
namespace {

using ListCall = bool (*)(TKDN_List*);
using ReadCall = void (*)(int32_t, TKDN_List*);

// A value in every field after the five keys, different from what the field reads as for NULL;
// texts fill their whole capacity.
template <class Rec, std::size_t N>
Rec EveryFieldSet(const TRecordColumn (&columns)[N], int seed, std::size_t firstData = 5) {
  // Columns before firstData are left to the caller, who sets MemID afterwards. The contact test
  // passes 1 because its record has a single key.
  return FillEveryField<Rec>(columns, firstData, seed, seed, seed, u'族');
}

// Each test starts with employees 1 and 2 in the company and looks the library's functions up by
// name. Lists carry raw records, so the size given to a list's constructor has to match the record
// its function works with; the last test shows what happens when it does not.
class StaffSubRecordsTest : public StaffExportsTest {
protected:
  void SetUp() override {
    StaffExportsTest::SetUp();
    TWZ_STAFF_Rec a = NewEmployee(u"山田 太郎", 1);
    TWZ_STAFF_Rec b = NewEmployee(u"鈴木 花子", 2);
    ASSERT_TRUE(FHost->UpdateStfKihon(&a));
    ASSERT_TRUE(FHost->UpdateStfKihon(&b));
    // The update writes the new ID back into the record. The tests use 1 and 2 as literal employee
    // numbers, so a different start would make their expectations meaningless.
    ASSERT_EQ(a.ID, 1);
  }
  bool Call(const char* name, TKDN_List& list) { return FHost->Get<ListCall>(name)(&list); }
  void Read(const char* name, int32_t memID, TKDN_List& list) { FHost->Get<ReadCall>(name)(memID, &list); }
  void PayWays(int16_t bonusDiv, int32_t memID, TKDN_List& list) {
    // This export takes the division before the employee, so Read cannot call it. Division 0 asks
    // for salary pay ways and 1 for bonus ones.
    FHost->Get<void (*)(int16_t, int32_t, TKDN_List*)>("WZSTAFF_GETSTFPAYWAYLIST")(bonusDiv, memID, &list);
  }
  template <class Rec>
  static Rec At(const TKDN_List& list, int32_t i) {
    Rec rec;
    list.ItemByIndex(i, &rec);
    return rec;
  }

  // Writes two new items of the employee, reads them back and compares every byte.
  template <class Rec, std::size_t N>
  void RoundTrip(const TRecordColumn (&columns)[N], const char* update, std::function<void(TKDN_List&)> read,
                 const String& table) {
    SCOPED_TRACE(ToUtf8(table));
    // Pay ways have no LNO, so their data start at index 4, after ID, MEMID, BEGINNO and
    // EXTRACTNO. The same index steers the filling, the SQL and the comparison, which must agree
    // on it.
    const std::size_t firstData = table == u"STFURI" ? 4 : 5;
    TKDN_List list(sizeof(Rec));
    std::vector<Rec> written;
    // Two seeds give two different items, so a reader that returned one row twice would be
    // noticed.
    for (int seed = 1; seed <= 2; ++seed) {
      Rec r = EveryFieldSet<Rec>(columns, seed, firstData);
      r.MemID = 1;
      // Not every record has a line number or a priority, so the check is made at compile time.
      // Giving the seed to whichever exists makes the rows come back in the order they were
      // written.
      if constexpr (requires { r.LNo; }) r.LNo = seed;
      if constexpr (requires { r.YusenNo; }) r.YusenNo = seed;
      // The expected copy is taken before the call, so it does not depend on what the library does
      // to the list.
      written.push_back(r);
      list.Add(&r);
    }
    ASSERT_TRUE(Call(update, list));
    // An item with ID 0 is inserted as a new row, and the new ID is not reported back in the list.
    // Sending the same list again therefore inserts again, which the deletion test uses to make
    // its second route.
    EXPECT_EQ(At<Rec>(list, 0).ID, 0) << "the host's items keep their IDs";
    // Every column of the two rows holds the value of its own field.
    const std::vector<String> rows =
        RowTexts(CompanyDB(kCompany), ColumnValuesSql(columns, firstData, table, u"MEMID = 1 order by ID"));
    // The loop below indexes both rows, so a wrong count has to end the check here.
    ASSERT_EQ(rows.size(), 2u);
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(NamedColumnValues(columns, firstData, rows[i]), ExpectedColumnValues(columns, firstData, written[i]));

    TKDN_List back(sizeof(Rec));
    Rec marker{};
    // This blank item stands for something the host already had in the list. It must stay at index
    // 0, which is why the rows read are looked up at i + 1.
    back.Add(&marker);
    read(back);
    ASSERT_EQ(back.Count(), 3) << "the reader adds to the list";
    for (int i = 0; i < 2; ++i) {
      Rec got = At<Rec>(back, i + 1);
      // IDs are counted per table: every list type starts again at 1 although all of them are
      // written to the same company.
      EXPECT_EQ(got.ID, i + 1);
      // A new row begins at the current generation, 13 in the sample, and stays open with MaxLong
      // as its end.
      EXPECT_EQ(got.BeginNo, kSampleRenewNo);
      EXPECT_EQ(got.ExtractNo, MaxLong);
      // The library chooses these three values itself, so they are taken over from the row read.
      // The byte comparison then covers all the rest, including the characters behind the end of a
      // text.
      Rec expected = written[i];
      expected.ID = got.ID;
      expected.BeginNo = got.BeginNo;
      expected.ExtractNo = got.ExtractNo;
      EXPECT_EQ(std::memcmp(&expected, &got, sizeof got), 0) << "item " << i;
    }
  }
};

TEST_F(StaffSubRecordsTest, EveryListRoundTripsWithNewIDs) {
  RoundTrip<TWZ_StfFamily_Rec>(
      kFamilyColumns, "WZSTAFF_UPDATESTFFAMILY", [&](TKDN_List& l) { Read("WZSTAFF_GETSTFFAMILYLIST", 1, l); },
      u"STKAZOKU");
  RoundTrip<TWZ_StfCapacity_Rec>(
      kCapacityColumns, "WZSTAFF_UPDATESTFCAPACITY", [&](TKDN_List& l) { Read("WZSTAFF_GETSTFCAPACITYLIST", 1, l); },
      u"STSIKAKU");
  RoundTrip<TWZ_StfWorkHistory_Rec>(
      kWorkHistoryColumns, "WZSTAFF_UPDATESTFWORKHISTORY",
      [&](TKDN_List& l) { Read("WZSTAFF_GETSTFWORKHISTORYLIST", 1, l); }, u"STRIREKI");
  RoundTrip<TWZ_StfTukin_Rec>(
      kTukinColumns, "WZSTAFF_UPDATESTFTUKIN", [&](TKDN_List& l) { Read("WZSTAFF_GETSTFTUKINLIST", 1, l); },
      u"STTUKIN");
  // Every code set to a non-default value makes these bonus pay ways.
  RoundTrip<TWZ_StfPayWay_Rec>(
      kPayWayColumns, "WZSTAFF_UPDATESTFPAYWAY", [&](TKDN_List& l) { PayWays(1, 1, l); }, u"STFURI");
  // The pay ways written above must not turn up under the other division, although employee and
  // generation are the same.
  TKDN_List salary(sizeof(TWZ_StfPayWay_Rec));
  PayWays(0, 1, salary);
  EXPECT_EQ(salary.Count(), 0) << "bonus pay ways are not salary ones";
  TKDN_List other(sizeof(TWZ_StfFamily_Rec));
  Read("WZSTAFF_GETSTFFAMILYLIST", 2, other);
  EXPECT_EQ(other.Count(), 0) << "another employee's rows";
}

TEST_F(StaffSubRecordsTest, FamilyColumnsCodesAndWebIDs) {
  TKDN_List list(sizeof(TWZ_StfFamily_Rec));
  // Start from a record with no empty field, so that each value changed below is the only cause of
  // what its column shows.
  TWZ_StfFamily_Rec a = EveryFieldSet<TWZ_StfFamily_Rec>(kFamilyColumns, 1);
  a.MemID = 1;
  a.HandicapDiv = 3;                    // "9"
  a.DoukyoOldDiv = 5;                   // no such code: the writer stores "1"
  a.SameAddress = 1;                    // "2"
  a.Name[0] = u'\'';                    // a quote in a text
  std::memset(a.Job, 0, sizeof a.Job);  // empty text
  a.DeadDate = 0;
  a.SyotokuMitumori = INT32_MIN;
  // One list may mix employees: the same values go to employee 2 as a second row, and each member
  // gets a web ID under its own employee.
  TWZ_StfFamily_Rec b = a;
  b.MemID = 2;
  list.Add(&a);
  list.Add(&b);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFFAMILY", list));
  // The digits are handicap 9, the fallback 1, same address 2 and output 1. Record codes and
  // stored codes differ, so neither can be used in place of the other.
  EXPECT_EQ(Texts(u"select HANDICAPDIV || DOUKYOOLDDIV || SAMEADDRESS || OUTPUTDID from STKAZOKU where ID = 1"),
            std::vector<String>{u"9121"});
  // The quote arrives as plain text, so it neither ends the SQL literal nor is stored doubled.
  EXPECT_EQ(Texts(u"select substring(NAME from 1 for 1) from STKAZOKU where ID = 1"), std::vector<String>{u"'"});
  // Empty text, date 0 and INT32_MIN are the record's ways of saying no value, and each becomes
  // NULL. Both rows came from the same values, hence 2.
  EXPECT_EQ(Ints(u"select count(*) from STKAZOKU where JOB is null and DEADDATE is null and "
                 u"SYOTOKUMITUMORI is null"),
            std::vector<int64_t>{2});
  // One web ID per member: sixteen characters, distinct.
  EXPECT_EQ(Ints(u"select ID_STAFF * 10 + ID_FUYO from WEBFUYOID order by ID_FUYO"), (std::vector<int64_t>{11, 22}));
  const auto guids = Texts(u"select GUID_FUYO from WEBFUYOID order by ID_FUYO");
  ASSERT_EQ(guids.size(), 2u);
  EXPECT_EQ(guids[0].size(), 16u);
  EXPECT_NE(guids[0], guids[1]);

  // NULL codes read as the readers' defaults.
  ExecOnDB(CompanyDB(kCompany),
           u"insert into STKAZOKU (ID, MEMID, LNO, BEGINNO, EXTRACTNO) values (9, 2, -1, 1, 2147483647)");
  // This row ended at generation 1, long before the current 13, so the reader must leave it out.
  ExecOnDB(CompanyDB(kCompany), u"insert into STKAZOKU (ID, MEMID, LNO, BEGINNO, EXTRACTNO) values (8, 2, 5, 1, 1)");
  TKDN_List back(sizeof(TWZ_StfFamily_Rec));
  Read("WZSTAFF_GETSTFFAMILYLIST", 2, back);
  ASSERT_EQ(back.Count(), 2) << "closed rows are not read";
  const auto n = At<TWZ_StfFamily_Rec>(back, 0);
  // ID 9 comes before the row with ID 2 because its LNO is -1: the line number decides, not the
  // ID.
  EXPECT_EQ(n.ID, 9) << "line order";
  // A missing code does not read as 0 everywhere. The handicap, for one, reads as 3, which the
  // writer stores as "9", so reading a NULL code and writing it back can change the row.
  EXPECT_EQ(n.FuyouDiv, 7);
  EXPECT_EQ(n.SameAddress, 0);
  EXPECT_EQ(n.HandicapDiv, 3);
  EXPECT_EQ(n.Sex, 2);
  // A missing amount stays distinct from a real 0 and is stored as NULL again when written back.
  EXPECT_EQ(n.SyotokuMitumori, INT32_MIN);
  EXPECT_EQ(n.Birthday, 0);
}

// A row is valid from its BEGINNO until its EXTRACTNO. Changing it within its own generation
// overwrites it; changing it after the pay date has been closed keeps the old values as history
// under the same ID.
TEST_F(StaffSubRecordsTest, WritingAfterAClosedPayDateStartsANewGeneration) {
  TKDN_List list(sizeof(TWZ_StfTukin_Rec));
  TWZ_StfTukin_Rec r = EveryFieldSet<TWZ_StfTukin_Rec>(kTukinColumns, 1);
  r.MemID = 1;
  list.Add(&r);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFTUKIN", list));
  TKDN_List current(sizeof(TWZ_StfTukin_Rec));
  // The items must be read back first, since only they carry the ID that makes the next write an
  // update instead of an insert.
  Read("WZSTAFF_GETSTFTUKINLIST", 1, current);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFTUKIN", current));
  EXPECT_EQ(Ints(u"select count(*) from STTUKIN"), std::vector<int64_t>{1}) << "same generation: updated in place";

  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);
  // The items were read before the closing and still say generation 13. The writer goes by the
  // company's present number, 14, and splits the row.
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFTUKIN", current));
  // The factor is larger than MaxLong, so both numbers can be read from one value: 130000000014 is
  // 13 to 14, the closed row, and 142147483647 is 14 to MaxLong, the open one.
  EXPECT_EQ(Ints(u"select BEGINNO * 10000000000 + EXTRACTNO from STTUKIN where ID = 1 order by BEGINNO"),
            (std::vector<int64_t>{kSampleRenewNo * 10000000000LL + kSampleRenewNo + 1,
                                  (kSampleRenewNo + 1) * 10000000000LL + MaxLong}));
}

// Deleting depends on when a row began. One from an earlier generation is closed because history
// needs it, and a route of the present generation is removed outright. Family members are kept in
// both cases.
TEST_F(StaffSubRecordsTest, DeletingRemovesOrClosesAndKeepsFamilyRows) {
  TKDN_List old(sizeof(TWZ_StfTukin_Rec));
  TWZ_StfTukin_Rec r{};
  r.MemID = 1;
  old.Add(&r);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFTUKIN", old));
  TKDN_List fam(sizeof(TWZ_StfFamily_Rec));
  TWZ_StfFamily_Rec f{};
  f.MemID = 1;
  fam.Add(&f);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFFAMILY", fam));
  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFTUKIN", old));  // a route of this generation, ID 2
  TKDN_List current(sizeof(TWZ_StfTukin_Rec));
  Read("WZSTAFF_GETSTFTUKINLIST", 1, current);
  // Both routes are open: ID 1 began at 13 and was not touched by the closing, ID 2 began at 14.
  ASSERT_EQ(current.Count(), 2);
  TWZ_StfTukin_Rec unknown{};
  // No route has ID 77. The call must pass over such an item and still answer true.
  unknown.ID = 77;
  current.Add(&unknown);
  ASSERT_TRUE(Call("WZSTAFF_DELETESTFTUKIN", current));
  // The single value is 1 * 100 + 14 = 114, so ID 1 is left with its end at 14 and ID 2 is gone.
  EXPECT_EQ(Ints(u"select ID * 100 + EXTRACTNO from STTUKIN"), std::vector<int64_t>{100 + kSampleRenewNo + 1})
      << "the older route is closed and kept, the new one removed";

  // A member added in this generation stays, closed with the item's values.
  TWZ_StfFamily_Rec g{};
  g.MemID = 1;
  g.LNo = 4;
  TKDN_List added(sizeof(TWZ_StfFamily_Rec));
  added.Add(&g);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFFAMILY", added));
  TKDN_List members(sizeof(TWZ_StfFamily_Rec));
  Read("WZSTAFF_GETSTFFAMILYLIST", 1, members);
  ASSERT_EQ(members.Count(), 2);
  ASSERT_TRUE(Call("WZSTAFF_DELETESTFFAMILY", members));
  EXPECT_EQ(At<TWZ_StfFamily_Rec>(members, 0).ExtractNo, MaxLong) << "closed by the history step";
  // For a member of the present generation the end is also written into the host's item, so this
  // call changes the list it is given.
  EXPECT_EQ(At<TWZ_StfFamily_Rec>(members, 1).ExtractNo, kSampleRenewNo + 1);
  // Member 2 begins and ends at 14. Its row remains in the table, but the reader no longer returns
  // it.
  EXPECT_EQ(Texts(u"select ID || '/' || BEGINNO || '/' || EXTRACTNO from STKAZOKU order by ID"),
            (std::vector<String>{u"1/13/14", u"2/14/14"}));
  // Web IDs outlive their members: two were made and both are still there after the deletion.
  EXPECT_EQ(Ints(u"select count(*) from WEBFUYOID"), std::vector<int64_t>{2});
  TKDN_List none(sizeof(TWZ_StfFamily_Rec));
  Read("WZSTAFF_GETSTFFAMILYLIST", 1, none);
  EXPECT_EQ(none.Count(), 0);
}

// The four rows differ in one respect each: 5 and 6 are salary ways in reverse priority, 7 is a
// bonus way and 8 belongs to the other employee.
TEST_F(StaffSubRecordsTest, PayWaysByDivisionAndPriority) {
  for (const char16_t* row :
       // rows of the sample's current generation
       {u"(5, 1, 13, 2147483647, 2, '3', '1', 100, '1')", u"(6, 1, 13, 2147483647, 1, null, '2', 200, '1')",
        u"(7, 1, 13, 2147483647, 0, '1', '1', 300, '2')", u"(8, 2, 13, 2147483647, 0, '1', '1', 400, '1')"})
    ExecOnDB(CompanyDB(kCompany),
             String(u"insert into STFURI (ID, MEMID, BEGINNO, EXTRACTNO, YUSENNO, SUPWAY, SUPDIV, SUPSUM, BONUSDIV) "
                    u"values ") +
                 row);
  TKDN_List list(sizeof(TWZ_StfPayWay_Rec));
  // Division 0 matches a stored BONUSDIV of '1', so rows 5 and 6 are expected.
  PayWays(0, 1, list);
  ASSERT_EQ(list.Count(), 2);
  const auto first = At<TWZ_StfPayWay_Rec>(list, 0);
  const auto second = At<TWZ_StfPayWay_Rec>(list, 1);
  // Row 6 has priority 1 and row 5 priority 2, so the higher ID comes first.
  EXPECT_EQ(first.ID, 6);
  EXPECT_EQ(first.SupWay, 3) << "NULL";
  // Stored codes are translated, not just converted to a number: '3' becomes 2, while 3 is what a
  // NULL reads as.
  EXPECT_EQ(second.SupWay, 2) << "stored 3";
  EXPECT_EQ(second.BonusDiv, 0);
  EXPECT_EQ(second.DepositItem, 3);
  // Columns left out of the insert are NULL; an ID then reads as INT32_MIN and not as 0.
  EXPECT_EQ(second.BankID, INT32_MIN);

  // Written back with a new one: record code 2 stores "3", the NULL read as 3 stores "#", and a
  // bad bonus code stores salary.
  TWZ_StfPayWay_Rec added = second;
  // The copy came from row 5. Without clearing its ID the writer would update that row twice
  // instead of adding one.
  added.ID = 0;
  added.BonusDiv = 9;
  list.Add(&added);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFPAYWAY", list));
  // In ID order these are rows 5, 6, 7 and 9. Row 7 keeps "12" because a bonus way was never in
  // the list, and row 6 shows that a NULL does not survive the round trip.
  EXPECT_EQ(Texts(u"select coalesce(SUPWAY, '-') || BONUSDIV from STFURI where MEMID = 1 order by ID"),
            (std::vector<String>{u"31", u"#1", u"12", u"31"}));
  // The new ID follows the highest in the whole table, which is 8 of employee 2, not the highest
  // of employee 1.
  EXPECT_EQ(Ints(u"select ID from STFURI order by ID desc rows 1"), std::vector<int64_t>{9});
}

TEST_F(StaffSubRecordsTest, AFailingItemUndoesTheWholeCall) {
  // The constraint lets the database itself refuse one chosen item, so the failure comes in the
  // middle of the list.
  ExecOnDB(CompanyDB(kCompany), u"alter table STTUKIN add constraint CK_KINGAKU check (KINGAKU >= 0)");
  TKDN_List list(sizeof(TWZ_StfTukin_Rec));
  TWZ_StfTukin_Rec ok{};
  ok.MemID = 1;
  ok.Kingaku = 10;
  TWZ_StfTukin_Rec bad = ok;
  bad.Kingaku = -1;
  list.Add(&ok);
  list.Add(&bad);
  // The good item goes first and would be stored on its own. Finding no row afterwards proves that
  // its insert was undone along with the failing one.
  EXPECT_ANY_THROW(Call("WZSTAFF_UPDATESTFTUKIN", list));
  EXPECT_EQ(Ints(u"select count(*) from STTUKIN"), std::vector<int64_t>{0});
  list.Delete(1);
  // The failed call must not leave a transaction open or broken behind it; the same list without
  // the bad item now goes through.
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFTUKIN", list)) << "the next call works";
  EXPECT_EQ(Ints(u"select count(*) from STTUKIN"), std::vector<int64_t>{1});
}

TEST_F(StaffSubRecordsTest, TransfersOverwriteEveryRowOfTheirEmployee) {
  using IdouRec = bool (*)(const TWz_StfIdouItem_Rec*);
  auto canAdd = FHost->Get<bool (*)(int32_t)>("WZSTAFF_CANADDSTFIDOU");
  // An employee can be given a transfer only while it has none; the write below turns the answer
  // to false for employee 1 and leaves employee 2 alone.
  EXPECT_TRUE(canAdd(1));
  // INT32_MIN in the fifth field means no position and is expected as NULL in POSITIONID.
  TWz_StfIdouItem_Rec t{1, 20250401, 3, 4, INT32_MIN, 6};
  ASSERT_TRUE(FHost->Get<IdouRec>("WZSTAFF_UPDATESTFIDOUREC")(&t));
  EXPECT_FALSE(canAdd(1));
  EXPECT_TRUE(canAdd(2));
  EXPECT_EQ(Ints(u"select count(*) from STIDOU where POSITIONID is null"), std::vector<int64_t>{1});

  // Two of one employee in a list: the second overwrites the first; a second row of the same
  // employee is overwritten with it.
  ExecOnDB(CompanyDB(kCompany), u"insert into STIDOU (MEMID, BUKAID) values (1, 99)");
  TKDN_List list(sizeof(TWz_StfIdouItem_Rec));
  TWz_StfIdouItem_Rec a{2, 20250501, 7, 7, 7, 7};
  TWz_StfIdouItem_Rec b{2, 20250601, 8, 8, 8, 8};
  // Date 0 stands for no date. It is stored as NULL and read back as 0.
  TWz_StfIdouItem_Rec c{1, 0, 9, 9, 9, 9};
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFIDOULIST", list));
  // The values are MEMID * 10 + BUKAID: 19 twice, since both rows of employee 1 took the 9, and 28
  // for employee 2, whose 7 was replaced by the later 8.
  EXPECT_EQ(Ints(u"select MEMID * 10 + BUKAID from STIDOU order by MEMID"), (std::vector<int64_t>{19, 19, 28}));
  EXPECT_EQ(Ints(u"select count(*) from STIDOU where IDOUDATE is null"), std::vector<int64_t>{2});

  TKDN_List read(sizeof(TWz_StfIdouItem_Rec));
  TWz_StfIdouItem_Rec kept{};
  read.Add(&kept);
  FHost->Get<void (*)(TKDN_List*)>("WZSTAFF_GETSTFIDOULIST")(&read);
  // One item was in the list before the call and three rows follow it, ordered by employee, so the
  // last is employee 2's.
  ASSERT_EQ(read.Count(), 4);
  const auto last = At<TWz_StfIdouItem_Rec>(read, 3);
  EXPECT_EQ(last.MemId, 2);
  EXPECT_EQ(last.IdouDate, 20250601);
  EXPECT_EQ(At<TWz_StfIdouItem_Rec>(read, 1).IdouDate, 0);

  // The employee alone selects what is deleted: both of its rows go.
  ASSERT_TRUE(FHost->Get<IdouRec>("WZSTAFF_DELETESTFIDOUREC")(&c));
  EXPECT_EQ(Ints(u"select MEMID from STIDOU"), std::vector<int64_t>{2});
}

TEST_F(StaffSubRecordsTest, ContactsAndCalendarInformation) {
  TWZ_StfRenraku_Rec r = EveryFieldSet<TWZ_StfRenraku_Rec>(kRenrakuColumns, 1, 1);
  r.MemID = 1;
  r.Syoubatu1[0] = u'\'';
  // A second item for the same employee replaces the first instead of adding a row, so the one row
  // left has the NULL text of this copy.
  TWZ_StfRenraku_Rec second = r;
  std::memset(second.Syoubatu2, 0, sizeof second.Syoubatu2);
  TKDN_List list(sizeof(TWZ_StfRenraku_Rec));
  list.Add(&r);
  list.Add(&second);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFRENRAKU", list));
  EXPECT_EQ(Ints(u"select count(*) from STRENRAK where SYOUBATU2 is null"), std::vector<int64_t>{1});
  TKDN_List read(sizeof(TWZ_StfRenraku_Rec));
  Read("WZSTAFF_GETSTFRENRAKULIST", 1, read);
  ASSERT_EQ(read.Count(), 1);
  const auto got = At<TWZ_StfRenraku_Rec>(read, 0);
  EXPECT_EQ(std::memcmp(&got, &second, sizeof got), 0);

  using RenrakuRec = bool (*)(const TWZ_StfRenraku_Rec*);
  TWZ_StfRenraku_Rec nobody{};
  nobody.MemID = 2;
  // Deleting contacts that do not exist counts as success, and employee 1's row is not touched by
  // it.
  ASSERT_TRUE(FHost->Get<RenrakuRec>("WZSTAFF_DELETESTFRENRAKU")(&nobody));
  ASSERT_TRUE(FHost->Get<RenrakuRec>("WZSTAFF_DELETESTFRENRAKU")(&r));
  EXPECT_EQ(Ints(u"select count(*) from STRENRAK"), std::vector<int64_t>{0});

  // A new employee's calendar row holds 8 hours; the writer changes only existing rows.
  auto getCal = FHost->Get<void (*)(int32_t, TWZ_StfCalInf_Rec*)>("WZSTAFF_GETSTFCALINFREC");
  auto setCal = FHost->Get<bool (*)(const TWZ_StfCalInf_Rec*)>("WZSTAFF_UPDATESTFCALINFREC");
  TWZ_StfCalInf_Rec cal{};
  getCal(1, &cal);
  EXPECT_EQ(cal.MemId, 1);
  // Amounts are held in ten-thousandths, so 80000 is 8 hours and 75000 is 7.5.
  EXPECT_EQ(cal.YukyuTPerDay.Raw, 80000);
  cal.YukyuTPerDay.Raw = 75000;
  ASSERT_TRUE(setCal(&cal));
  TWZ_StfCalInf_Rec none{99, {75000}};
  // Employee 99 has no calendar row. The writer answers true without creating one, so its result
  // does not tell whether anything was stored.
  ASSERT_TRUE(setCal(&none));
  getCal(99, &none);
  // A missing row overwrites the record with "no value" in both fields. Compare employee 2 below,
  // whose row exists with a NULL: there the employee number is filled and only the hours are
  // missing.
  EXPECT_EQ(none.MemId, INT32_MIN);
  EXPECT_EQ(none.YukyuTPerDay.Raw, kNoCurr);
  getCal(1, &cal);
  EXPECT_EQ(cal.YukyuTPerDay.Raw, 75000);
  ExecOnDB(CompanyDB(kCompany), u"update STCALINF set YUKYUTPERDAY = null where MEMID = 2");
  getCal(2, &cal);
  EXPECT_EQ(cal.MemId, 2);
  EXPECT_EQ(cal.YukyuTPerDay.Raw, kNoCurr);
}

TEST_F(StaffSubRecordsTest, SalaryAndBreakdownItemsOfAPaySystem) {
  for (const char16_t* row : {u"(1, 1, 2147483647, 1, 2, '基本給', 11, 1.5, '1')",
                              u"(2, 1, 2147483647, 1, 1, '十三文字の長い項目名ですね', 12, null, null)",
                              u"(3, 1, 1, 1, 0, '旧', 0, 0, '1')", u"(4, 1, 2147483647, 2, 0, '他', 0, 0, '1')"})
    ExecOnDB(CompanyDB(kCompany),
             String(u"insert into SKOMOKU (ID, BEGINNO, EXTRACTNO, SYSID, ITEMNO, PITEMNAME, ITEMATTRIBUTE, "
                    u"PROPOUNIT, RELTIME) values ") +
                 row);
  TKDN_List items(sizeof(TWZ_StfSKomoku_Rec));
  Read("WZSTAFF_GETSTFSKOMOKUITEM", 1, items);
  // Row 3 is closed and row 4 belongs to system 2, which leaves rows 1 and 2.
  ASSERT_EQ(items.Count(), 2);
  const auto a = At<TWZ_StfSKomoku_Rec>(items, 0);
  const auto b = At<TWZ_StfSKomoku_Rec>(items, 1);
  EXPECT_EQ(a.ID, 2) << "by item number";
  // The stored name has thirteen characters and the record takes twelve, so the last one is cut
  // off.
  EXPECT_EQ(String(a.PItemName), u"十三文字の長い項目名です");
  // 11 is accepted for the other item, while 12 falls outside the known attributes and becomes 0.
  EXPECT_EQ(a.ItemAttribute, 0) << "12 is no attribute";
  EXPECT_EQ(a.PropoUnit.Raw, kNoCurr);
  // A NULL reads as 1 and a stored '1' as 0, so the two remain distinguishable.
  EXPECT_EQ(a.RelTime, 1);
  EXPECT_EQ(b.ItemAttribute, 11);
  EXPECT_EQ(b.PropoUnit.Raw, 15000);
  EXPECT_EQ(b.RelTime, 0);

  // Breakdown items: payments and deductions only, through current relations, by kind and order.
  for (const char16_t* row :
       {u"(1, 1, 2147483647, '2', '支給B')", u"(2, 1, 2147483647, '3', '控除')", u"(3, 1, 2147483647, '2', '支給A')",
        u"(4, 1, 2147483647, '1', '勤怠')", u"(5, 1, 2147483647, '0', '他')", u"(6, 1, 2147483647, '2', '閉')"})
    ExecOnDB(CompanyDB(kCompany),
             String(u"insert into SKOMOKU_UCHIWAKE (ID, BEGINNO, EXTRACTNO, ITEMKIND, PITEMNAME) values ") + row);
  for (const char16_t* row : {u"(1, 1, 1, 2147483647, 2)", u"(1, 2, 1, 2147483647, 1)", u"(1, 3, 1, 2147483647, 1)",
                              u"(1, 4, 1, 2147483647, 0)", u"(1, 5, 1, 2147483647, 0)", u"(1, 6, 1, 1, 0)"})
    ExecOnDB(CompanyDB(kCompany),
             String(u"insert into RELATION_UCHIWAKE (SYSID, UCHIWAKEID, BEGINNO, EXTRACTNO, ITEMORDER) values ") + row);
  TKDN_List uchi(sizeof(TWZ_StfSKomokuUchi_Rec));
  Read("WZSTAFF_GETSTFSKOMOKUUCHIITEM", 1, uchi);
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < uchi.Count(); ++i) ids.push_back(At<TWZ_StfSKomokuUchi_Rec>(uchi, i).ID);
  // Kind comes first, then order: items 3 and 1 are kind 2 with orders 1 and 2, item 2 is kind 3.
  // Items 4 and 5 have other kinds. Item 6 is itself open but its relation has ended, which is
  // enough to drop it.
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(At<TWZ_StfSKomokuUchi_Rec>(uchi, 0).ItemKind, 2);
  EXPECT_EQ(At<TWZ_StfSKomokuUchi_Rec>(uchi, 0).ItemOrder, 1);
  EXPECT_EQ(At<TWZ_StfSKomokuUchi_Rec>(uchi, 2).ItemKind, 3);
}

TEST_F(StaffSubRecordsTest, SalaryValuesKeepHistoryAndStoreNoDivisionAsNull) {
  ExecOnDB(CompanyDB(kCompany),
           u"insert into STKOMOKU (MEMID, BONUSDIV, ITEMID, BEGINNO, EXTRACTNO, ITEMNO, ITEMDIV) "
           u"values (1, '2', 1, 1, 2147483647, 0, '#')");
  TKDN_List list(sizeof(TWZ_StfStKomoku_Rec));
  // The fields run employee, item, item number, division, value. The value 123450000 is
  // 12345.0000.
  TWZ_StfStKomoku_Rec v1{1, 1, 2, 2, {123450000}};
  TWZ_StfStKomoku_Rec v2{1, 2, 1, 4, {kNoCurr}};
  TWZ_StfStKomoku_Rec v3{1, 3, 3, 9, {0}};
  list.Add(&v1);
  list.Add(&v2);
  list.Add(&v3);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFSALARYITEM", list));
  // Divisions 4 and 9 are both stored as NULL. The value 0 is kept as 0.0000, while kNoCurr
  // becomes NULL.
  EXPECT_EQ(Texts(u"select BONUSDIV || ITEMID || coalesce(ITEMDIV, '-') || coalesce(ITEMVALUE, '-') from STKOMOKU "
                  u"where BONUSDIV = '1' order by ITEMID"),
            (std::vector<String>{u"11212345.0000", u"12--", u"13-0.0000"}));
  TKDN_List read(sizeof(TWZ_StfStKomoku_Rec));
  Read("WZSTAFF_GETSTFSTKOMOKUITEM", 1, read);
  ASSERT_EQ(read.Count(), 3) << "the bonus value is not read";
  EXPECT_EQ(At<TWZ_StfStKomoku_Rec>(read, 0).ItemID, 2) << "by item number";
  // The NULL division reads as 4 again, so writing back what was read leaves it NULL.
  EXPECT_EQ(At<TWZ_StfStKomoku_Rec>(read, 0).ItemDiv, 4);
  EXPECT_EQ(At<TWZ_StfStKomoku_Rec>(read, 0).ItemValue.Raw, kNoCurr);
  EXPECT_EQ(At<TWZ_StfStKomoku_Rec>(read, 1).ItemDiv, 2);

  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFSALARYITEM", read));
  EXPECT_EQ(Ints(u"select BEGINNO * 10000000000 + EXTRACTNO from STKOMOKU where BONUSDIV = '1' and ITEMID = 1 "
                 u"order by BEGINNO"),
            (std::vector<int64_t>{kSampleRenewNo * 10000000000LL + kSampleRenewNo + 1,
                                  (kSampleRenewNo + 1) * 10000000000LL + MaxLong}));
  // Three salary values now have two rows each, and the bonus value of item 1 still has its one: 3
  // * 2 + 1 = 7. The shared item ID must not draw the bonus row into the salary history.
  EXPECT_EQ(Ints(u"select count(*) from STKOMOKU"), std::vector<int64_t>{7});

  // Breakdown values by employee and breakdown item.
  TKDN_List uchi(sizeof(TWZ_StfStKomokuUchi_Rec));
  TWZ_StfStKomokuUchi_Rec u1{1, 5, 1, {20000}};
  uchi.Add(&u1);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFSALARYUCHIITEM", uchi));
  u1.ItemValue.Raw = 30000;
  // The list holds its own copy of each item, so changing u1 alone would send the old value again.
  uchi.Update(0, &u1);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFSALARYUCHIITEM", uchi));
  TKDN_List back(sizeof(TWZ_StfStKomokuUchi_Rec));
  Read("WZSTAFF_GETSTFSTKOMOKUUCHIITEM", 1, back);
  ASSERT_EQ(back.Count(), 1) << "same generation: updated in place";
  const auto got = At<TWZ_StfStKomokuUchi_Rec>(back, 0);
  EXPECT_EQ(got.UchiwakeID, 5);
  EXPECT_EQ(got.ItemDiv, 1);
  EXPECT_EQ(got.ItemValue.Raw, 30000);
}

TEST_F(StaffSubRecordsTest, AListOfAnotherItemSizeIsNeverReadOrWrittenPastItsItems) {
  // Only ID and MemID: too small to hold a route, so the write is refused and makes no row (it once
  // wrote one of zeros and answered True).
  struct Short {
    int32_t ID;
    int32_t MemID;
  };
  // These items are 8 bytes long, far less than a route.
  TKDN_List list(sizeof(Short));
  Short s{0, 1};
  list.Add(&s);
  EXPECT_THROW(Call("WZSTAFF_UPDATESTFTUKIN", list), EArgumentException);
  EXPECT_EQ(Ints(u"select count(*) from STTUKIN where MEMID = 1"), std::vector<int64_t>{0});
  // A whole route reads back into the short items as its first bytes.
  TKDN_List whole(sizeof(TWZ_StfTukin_Rec));
  TWZ_StfTukin_Rec route{};
  route.MemID = 1;
  whole.Add(&route);
  ASSERT_TRUE(Call("WZSTAFF_UPDATESTFTUKIN", whole));
  // The reader must go by the item size of the list and copy just the 8 bytes that fit, which
  // happen to be ID and MemID.
  TKDN_List back(sizeof(Short));
  Read("WZSTAFF_GETSTFTUKINLIST", 1, back);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(At<Short>(back, 0).MemID, 1);
}

}  // namespace
}  // namespace wz::test
