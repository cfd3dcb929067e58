/*
 * Checks the SQL text that TEditSql builds line by line from a table name, written items and keys.
 * JudgeSQLServer picks the dialect from the database name, items and keys are then added, and
 * SetInsertSql, SetUpdateSql or SetDeleteSql fills a list that is compared as a whole. The last
 * test covers how currency values turn into text.
 */
#include "dbaccess/edit_sql.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

// Copies the list into a vector so that one comparison covers count, order and content.
std::vector<String> LinesOf(const TStringList& l) {
  std::vector<String> v;
  for (int i = 0; i < l.Count(); ++i) v.push_back(l[i]);
  return v;
}

TEST(EditSqlTest, UpdateTextOnSqlServer) {
  TEditSql e;
  e.SetTableName(u"KANYO");
  // A connection name selects SQL Server here, while the path of a .qdb file in the next test
  // selects Firebird.
  e.JudgeSQLServer(u"WzKanyoDB");
  EXPECT_TRUE(e.IsSQLServer());
  // SQL Server text gets the N prefix, and the quote is doubled: O'Hara becomes N'O''Hara'. The
  // Firebird texts below have no prefix.
  e.AddItem(u"NAME", u"O'Hara", false);
  e.AddItem(u"ADJUSTCOUNT", 3);
  e.AddKey(u"ID", 7);
  e.AddKey(u"EXTRACTNO", 2147483647);
  TStringList sql;
  ASSERT_TRUE(e.SetUpdateSql(sql));
  // Items are separated by commas and keys by AND; the last key line ends in a space, which the
  // comparison includes.
  EXPECT_EQ(LinesOf(sql), (std::vector<String>{u"UPDATE KANYO SET", u"NAME = N'O''Hara',", u"ADJUSTCOUNT = 3", u"WHERE",
                                               u"ID = 7 AND", u"EXTRACTNO = 2147483647 "}));
}

TEST(EditSqlTest, InsertAndDeleteTextsOnFirebird) {
  TEditSql e;
  e.SetTableName(u"BUKA");
  e.JudgeSQLServer(u"C:\\VOR\\DB\\wzdt001.qdb");
  EXPECT_FALSE(e.IsSQLServer());
  // A number never set is written as NULL, but one set to 0 is written as 0, so the two must not
  // be mixed up.
  TWzNum cleared, zero, money;
  zero.SetAsInteger(0);
  money.SetAsCurrency(StrToCurr(u"1234.5"));
  e.AddItem(u"A", u"", false);        // empty text: NULL
  e.AddItemNoNull(u"B", u"", false);  // kept as ''
  e.AddItem(u"C", u"", true);         // a parameter with no text is still NULL
  e.AddItem(u"D", u":D", true);
  e.AddItem(u"E", u"say \"hi\" 'x'", false);  // only single quotes doubled
  e.AddItem(u"F", cleared);
  e.AddItem(u"G", zero);
  e.AddItem(u"H", money);
  e.AddItem(u"I", Currency(100));
  e.AddItem(u"J", TssDate::CreateFromSeireki(2020, 8, 14));
  // An empty date object gives NULL, and so does the zero date value added as M below.
  e.AddItem(u"K", TssDate());
  // The time part is written because this value is a full date and time; J, a date object, gives
  // the day alone.
  e.AddItem(u"L", EncodeDate(2020, 8, 14) + EncodeTime(9, 5, 0, 0), false);
  e.AddItem(u"M", 0.0, true);
  e.AddItem(u"N", StrToCurr(u"0.0001"));
  TStringList sql;
  ASSERT_TRUE(e.SetInsertSql(sql));
  EXPECT_EQ(LinesOf(sql), (std::vector<String>{u"INSERT INTO BUKA (",
                                               u"A,",
                                               u"B,",
                                               u"C,",
                                               u"D,",
                                               u"E,",
                                               u"F,",
                                               u"G,",
                                               u"H,",
                                               u"I,",
                                               u"J,",
                                               u"K,",
                                               u"L,",
                                               u"M,",
                                               u"N",
                                               u") VALUES (",
                                               u"NULL,",
                                               u"'',",
                                               u"NULL,",
                                               u":D,",
                                               u"'say \"hi\" ''x''',",
                                               u"NULL,",
                                               u"0,",
                                               u"1234.5,",
                                               u"100,",
                                               u"'2020-08-14',",
                                               u"NULL,",
                                               u"'2020-08-14 09:05:00',",
                                               u"NULL,",
                                               u"0.0001",
                                               u")"}));
  // Without keys an update or delete applies to the whole table.
  ASSERT_TRUE(e.SetUpdateSql(sql));
  // One UPDATE line plus one line per written item: no WHERE line appears when there are no keys.
  EXPECT_EQ(sql.Count(), 1 + e.WriteCount());
  // Clear drops the items but keeps the table name, so the same object can build the next
  // statement.
  e.Clear();
  EXPECT_EQ(e.TableName(), u"BUKA");
  // With nothing to write, insert and update return false, and the insert also empties the list,
  // so no text of an earlier statement is left to run by mistake. A delete needs no items.
  EXPECT_FALSE(e.SetInsertSql(sql));
  EXPECT_EQ(sql.Count(), 0);
  EXPECT_FALSE(e.SetUpdateSql(sql));
  ASSERT_TRUE(e.SetDeleteSql(sql));
  EXPECT_EQ(LinesOf(sql), (std::vector<String>{u"DELETE FROM BUKA"}));
  e.AddKey(u"CODE", u"A'1", false);
  e.AddKey(u"DT", TssDate::CreateFromSeireki(2001, 2, 3));
  e.SetDeleteSql(sql);
  EXPECT_EQ(LinesOf(sql),
            (std::vector<String>{u"DELETE FROM BUKA", u"WHERE", u"CODE = 'A''1' AND", u"DT = '2001-02-03' "}));
}

// Digits before the point count too. 100000000000.0025 uses 12 of the 15, so three decimals remain
// and .0025 becomes .003; 922337203685477.5807 has none left and rounds up to 922337203685478.
TEST(EditSqlTest, CurrencyUsesFifteenSignificantDigits) {
  struct Case {
    const char16_t* value;
    const char16_t* text;
  } cases[] = {{u"1234.5", u"1234.5"},
               {u"100", u"100"},
               {u"-0.5", u"-0.5"},
               {u"922337203685477.5807", u"922337203685478"},
               {u"99.1", u"99.1"},
               {u"100000000000.0025", u"100000000000.003"},
               {u"123456789012345.4999", u"123456789012345"}};
  for (const auto& c : cases) EXPECT_EQ(TSqlItem::CreateCurr(u"X", StrToCurr(c.value))->ItemValue(), c.text);
}

}  // namespace
}  // namespace wz
