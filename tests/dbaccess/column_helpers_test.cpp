/*
 * Checks the helpers that turn database columns into indexes, numbers and dates and back, and a
 * few value rules beside them. The database tests share a fixture with one table R: Row inserts a
 * record and leaves the query open on it, and F fetches a column for the converter under test. The
 * remaining tests need no database and work on bonus caps, the choice of rate table, time
 * conversion and small lookups.
 */
#include <gtest/gtest.h>

#include "dbaccess/code_converters.h"
#include "dbaccess/db_common.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/number_text.h"
#include "records/rates/bonus_caps.h"
#include "records/staff/staff_code_utils.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

// One row per case; the test reads each row's columns through the converters.
class ColumnHelpersTest : public test::DatabaseTest {
protected:
  // The base set-up runs first, before the database is created. C holds two characters so that a
  // code with a trailing one can be stored, and M has four decimals for currency values.
  void SetUp() override {
    DatabaseTest::SetUp();
    path = CreateDb(u"WZDT001.QDB", {u"CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, C VARCHAR(2), N INTEGER, "
                                     u"M NUMERIC(18,4), D DATE, RECNO INTEGER)"});
  }
  // A live query on row `id`, inserted first with the given code text and number.
  void Row(int id, const Variant& c, const Variant& n) {
    // The insert uses a connection of its own, and the query is then reopened on the new row. IDs
    // must differ within a test because ID is the primary key.
    TFDConnection con;
    Setup(con, path);
    con.ExecSQL(u"INSERT INTO R (ID, C, N) VALUES (:ID, :C, :N)", {Variant(id), c, n});
    q.SetDatabaseName(path);
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(u"SELECT * FROM R WHERE ID = " + IntToStr(id));
    q.Open();
  }
  // Looked up on each call, so no pointer is kept across the reopening done by Row.
  TField* F(const char16_t* name) { return q.FieldByName(name); }
  String path;
  TwzQuery q;
};

TEST_F(ColumnHelpersTest, CodeConvertersReadAndWriteCodes) {
  // Each number is the index expected for the text, and -1 is the default passed in. For "5" only
  // memDiv knows the code, giving 4; for "2" sex is index 1.
  struct Case {
    Variant text;
    int32_t sex, flag12, payDivAllowed12, memDiv;
  } cases[] = {
      {Variant(u"2"), 1, 1, 2, 1},     {Variant(u"#"), 2, -1, -1, 5},
      {Variant(u""), 2, -1, -1, 5},                                   // empty reads as "#"
      {Variant(u"5"), -1, -1, -1, 4},  {Variant(u"1x"), 0, 0, 1, 0},  // only the first character counts
      {Variant(u"0"), -1, -1, -1, -1}, {Variant(u"3"), -1, -1, -1, 2},
      {Variant(), -1, -1, -1, -1},  // NULL
  };
  int id = 0;
  for (const auto& c : cases) {
    Row(++id, c.text, Variant());
    SCOPED_TRACE(ToUtf8(c.text.AsString()));
    EXPECT_EQ(SexFromField(F(u"C"), -1), c.sex);
    EXPECT_EQ(Flag12FromField(F(u"C"), -1), c.flag12);
    // The mask 0b110 allows indexes 1 and 2 only, so "1" and "2" pass and the other codes give the
    // default.
    EXPECT_EQ(PayDivFromField(F(u"C"), -1, 0b110), c.payDivAllowed12);
    EXPECT_EQ(MemDivFromField(F(u"C"), -1), c.memDiv);
  }
  EXPECT_EQ(SexToCode(2), u"#");
  EXPECT_EQ(LastSchoolToCode(7), u"9");
  // False maps to index 1, whose code is "2", the reverse of the "2" case above.
  EXPECT_EQ(Flag12ToCode(BoolToFlagIndex(false)), u"2");
  EXPECT_THROW(SexToCode(3), ERangeError);  // past the code string
  EXPECT_THROW(CalcCondToCode(200), ERangeError);
  EXPECT_EQ(ChoushuuKindToValue(9), 9);
  // 9 is the last valid index, so 10 is the first that must throw.
  EXPECT_THROW(ChoushuuKindToValue(10), ERangeError);
}

TEST_F(ColumnHelpersTest, IntegerCodes) {
  Row(1, Variant(), Variant(11));
  // Bit 11 of the mask admits the value 11; 0x7FF on the next line covers only bits 0 to 10.
  EXPECT_EQ(ItemAttributeFromField(F(u"N"), -1, 1u << 11), 11);
  EXPECT_EQ(ItemAttributeFromField(F(u"N"), -1, 0x7FF), -1);  // 11 not allowed
  EXPECT_EQ(ChoushuuKindFromField(F(u"N"), -1), -1);
  Row(2, Variant(), Variant(12));
  // 0xFFFF has bit 12 set, so 12 is turned down by the range of known values, not by the mask.
  EXPECT_EQ(ItemAttributeFromField(F(u"N"), -1, 0xFFFF), -1);
  Row(3, Variant(), Variant(70000));
  // 70000 does not fit in 16 bits and must throw rather than be cut down or replaced by the
  // default.
  EXPECT_THROW(ChoushuuKindFromField(F(u"N"), -1), ERangeError);
  Row(4, Variant(), Variant());
  // NULL gives whatever default the caller passed, here 3.
  EXPECT_EQ(ChoushuuKindFromField(F(u"N"), 3), 3);
}

TEST_F(ColumnHelpersTest, NumbersAndDatesKeepNull) {
  Row(1, Variant(), Variant());
  q.SetRequestLive(true);
  TWzNum n;
  // Starts with a value, so that the null seen afterwards must come from the call; the date below
  // is set for the same reason.
  n.SetAsInteger(5);
  FieldIntToNum(n, F(u"N"));
  EXPECT_TRUE(n.IsNull());  // NULL leaves the number cleared, not 0
  TssDate d = TssDate::CreateFromSeireki(2020, 1, 1);
  FieldToDate(d, F(u"D"));
  EXPECT_TRUE(d.IsEmpty());
  q.Edit();
  TWzNum money;
  money.SetAsCurrency(StrToCurr(u"-12.3456"));
  NumToFieldCurr(F(u"M"), money);
  DateToField(F(u"D"), TssDate::CreateFromSeireki(2016, 11, 1));
  // An empty number is written as NULL, which the last check reads back.
  NumToFieldInt(F(u"N"), TWzNum());
  q.Post();
  // Reopening makes the checks read what was stored, not the edited row still held by the query.
  q.Close();
  q.Open();
  FieldCurrToNum(n, F(u"M"));
  EXPECT_EQ(n.AsCurrency(), StrToCurr(u"-12.3456"));
  FieldToDate(d, F(u"D"));
  EXPECT_EQ(d.SeirekiINT(), 20161101);
  EXPECT_TRUE(F(u"N")->IsNull());
}

TEST_F(ColumnHelpersTest, NextRecNo) {
  // An empty table starts at 1; after a row with 41 the next is 42.
  EXPECT_EQ(NextRecNo(path, u"R"), 1);
  TFDConnection con;
  Setup(con, path);
  con.ExecSQL(u"INSERT INTO R (ID, RECNO) VALUES (1, 41)");
  EXPECT_EQ(NextRecNo(path, u"R"), 42);
  con.ExecSQL(u"UPDATE R SET RECNO = 2147483647");
  // One more than 2147483647 must throw instead of wrapping to a negative number.
  EXPECT_THROW(NextRecNo(path, u"R"), EIntOverflow);
}

TEST(StdBonusTest, CapsAndTruncation) {
  // The two dates lie on either side of the change of cap on 1 April 2016.
  TssDate d2016 = TssDate::CreateFromSeireki(2016, 4, 1);
  TssDate d2015 = TssDate::CreateFromSeireki(2016, 3, 31);
  // Cut down to whole thousands: 1234567 becomes 1234000. 6000999 would become 6000000, which the
  // cap lowers to 5730000, or to 5400000 one day earlier.
  EXPECT_EQ(KenpoStdBonus(true, &d2016, StrToCurr(u"1234567")), Currency(1234000));
  EXPECT_EQ(KenpoStdBonus(true, &d2016, StrToCurr(u"6000999")), Currency(5730000));
  EXPECT_EQ(KenpoStdBonus(true, &d2015, StrToCurr(u"6000999")), Currency(5400000));
  // Without a date the later cap applies.
  EXPECT_EQ(KenpoStdBonus(true, nullptr, StrToCurr(u"6000999")), Currency(5730000));
  EXPECT_EQ(KenpoStdBonus(false, nullptr, StrToCurr(u"6000999")), Currency(2000000));
  // The fraction and the hundreds are dropped, not rounded up to the 1500000 cap.
  EXPECT_EQ(KouseiStdBonus(StrToCurr(u"1499999.99")), Currency(1499000));
  EXPECT_EQ(KouseiStdBonus(StrToCurr(u"1600000")), Currency(1500000));
}

TEST(ColumnValueHelpersTest, RateTableChoiceTimeAndLookups) {
  // 1 November 2016 is the first day of the newer table; an empty or null date also selects it.
  TssDate before = TssDate::CreateFromSeireki(2016, 10, 31), from = TssDate::CreateFromSeireki(2016, 11, 1);
  TssDate empty;
  EXPECT_FALSE(UsesRateTable2016(&before));
  EXPECT_TRUE(UsesRateTable2016(&from));
  EXPECT_TRUE(UsesRateTable2016(&empty));
  EXPECT_TRUE(UsesRateTable2016(nullptr));

  // The same input is read both ways. 7.5 as decimal hours is 7 hours 30 minutes, written 7.3; 7.5
  // as hours and minutes is 7 hours 50, and 50/60 gives 7.8333. The sign is kept.
  struct Case {
    const char16_t *in, *to60, *to100;
  } cases[] = {{u"7.5", u"7.3", u"7.8333"},    {u"7.3", u"7.18", u"7.5"},      {u"8.25", u"8.15", u"8.4167"},
               {u"0.01", u"0.006", u"0.0167"}, {u"-7.5", u"-7.3", u"-7.8333"}, {u"0", u"0", u"0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CurrToStr(Time100To60(StrToCurr(c.in))), c.to60) << ToUtf8(c.in);
    EXPECT_EQ(CurrToStr(Time60To100(StrToCurr(c.in))), c.to100) << ToUtf8(c.in);
  }

  // The last argument is the highest index to search, not a count: 2 covers all three codes, while
  // 1 leaves out the "#".
  const Char codes[] = u"12#";
  EXPECT_EQ(IndexOfCodeChar(u"", codes, 2), 2);
  EXPECT_EQ(IndexOfCodeChar(u"", codes, 1), kCodeNotFound);
  EXPECT_EQ(IndexOfCodeChar(u"2", codes, 2), 1);
  const int16_t values[] = {5, 7, 9};
  // Here too 2 is the last index, so the 9 at the end is still found.
  EXPECT_EQ(IndexOfSmallInt(9, values, 2), 2);
  EXPECT_EQ(IndexOfSmallInt(8, values, 2), kCodeNotFound);
  EXPECT_EQ(SelectWhereSql(u"BUKA", u"ID = 1"), u"select * from BUKA where ID = 1");
}

}  // namespace
}  // namespace wz
