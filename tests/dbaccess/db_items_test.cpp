/*
 * Checks that a row can be snapshotted into a list of items and written back, and how single items
 * compare, copy and clear. The fixture builds a one-row table with many column types. ReadDBItems
 * fills the list from the open query, FindDBItems picks out an item to change, and WriteDBItems
 * fills the row that Edit or Append has opened, so it must run before Post.
 */
#include "dbaccess/db_items.h"

#include <gtest/gtest.h>

#include "dbaccess/wz_query.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

class DBItemsTest : public test::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    path =
        CreateDb(u"WZDT001.QDB", {u"CREATE TABLE H (ID INTEGER NOT NULL, BEGINNO INTEGER NOT NULL, EXTRACTNO INTEGER, "
                                  u"NAME VARCHAR(20), CODE CHAR(1), NOTE VARCHAR(10), S SMALLINT, N INTEGER, "
                                  u"PAY NUMERIC(18,4), RATE DOUBLE PRECISION, BIRTH DATE, STAMP TIMESTAMP, "
                                  u"BIG BIGINT, MEMO BLOB SUB_TYPE TEXT, PRIMARY KEY (ID, BEGINNO))",
                                  u"INSERT INTO H VALUES (1, 1, 2147483647, '山田𠮷', '2', NULL, -5, NULL, "
                                  u"922337203685477.5807, 0.25, '1970-01-31', '2020-08-14 09:05:00', 9, 'memo')"});
  }
  String path;
};

TEST_F(DBItemsTest, HistoryCopyKeepsHandledValues) {
  TwzQuery q;
  q.SetDatabaseName(path);
  q.SQL().Add(u"SELECT * FROM H WHERE ID = :ID AND EXTRACTNO = 2147483647");
  q.ParamByName(u"ID").SetAsInteger(1);
  q.Open();
  ASSERT_TRUE(q.RequestLive());
  TssArray items;
  items.SetIsOwner(true);
  // One item per field is expected, even for BIG and MEMO, whose values are not carried over.
  ReadDBItems(q, items, false);
  ASSERT_EQ(items.Count(), q.FieldCount());
  ASSERT_NE(FindDBItems(items, u"extractno"), nullptr);

  FindDBItems(items, u"EXTRACTNO")->NumDt().SetAsInteger(1);  // close the current row
  q.Edit();
  WriteDBItems(q, items);
  q.Post();
  // The snapshot still holds the old row apart from the changed EXTRACTNO, so only the second key
  // part and EXTRACTNO are set. Keys (1, 1) and (1, 2) then stand side by side.
  FindDBItems(items, u"BEGINNO")->NumDt().SetAsInteger(2);
  FindDBItems(items, u"EXTRACTNO")->NumDt().SetAsInteger(2147483647);
  q.Append();
  WriteDBItems(q, items);
  q.Post();
  q.Close();

  // The first query's filter on EXTRACTNO = 2147483647 would miss the row that has just been
  // closed with 1.
  q.SQL().Clear();
  q.SQL().Add(u"SELECT * FROM H ORDER BY BEGINNO");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName(u"EXTRACTNO")->AsInteger(), 1);
  EXPECT_EQ(q.FieldByName(u"BIG")->AsInteger(), 9);  // the old row keeps what the snapshot skips
  q.Next();
  EXPECT_EQ(q.FieldByName(u"BEGINNO")->AsInteger(), 2);
  EXPECT_EQ(q.FieldByName(u"EXTRACTNO")->AsInteger(), 2147483647);
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"山田" + FromUtf8("\xF0\xA0\xAE\xB7"));
  EXPECT_EQ(q.FieldByName(u"CODE")->AsString(), u"2");
  EXPECT_EQ(q.FieldByName(u"S")->AsInteger(), -5);
  EXPECT_TRUE(q.FieldByName(u"N")->IsNull());  // a NULL integer stays NULL
  // Currency counts ten-thousandths in 64 bits, so 922337203685477.5807 is the largest raw value
  // and shows any detour through a double.
  EXPECT_EQ(q.FieldByName(u"PAY")->AsCurrency(), Currency::FromRaw(INT64_MAX));
  EXPECT_EQ(q.FieldByName(u"RATE")->AsFloat(), 0.25);
  EXPECT_EQ(q.FieldByName(u"BIRTH")->AsDateTime(), EncodeDate(1970, 1, 31));
  // The snapshot's rules for the rest: a NULL text comes back as empty text, a time stamp as its
  // date, and types it does not handle are not copied.
  EXPECT_FALSE(q.FieldByName(u"NOTE")->IsNull());
  EXPECT_EQ(q.FieldByName(u"NOTE")->AsString(), u"");
  EXPECT_EQ(q.FieldByName(u"STAMP")->AsDateTime(), EncodeDate(2020, 8, 14));
  EXPECT_TRUE(q.FieldByName(u"BIG")->IsNull());
  EXPECT_TRUE(q.FieldByName(u"MEMO")->IsNull());
}

TEST_F(DBItemsTest, ItemsAtEndAndItemOperations) {
  TwzQuery q;
  q.SetDatabaseName(path);
  // No row has ID 0, so the items get names and types but NULL values.
  q.SQL().Add(u"SELECT ID, NAME, BIRTH FROM H WHERE ID = 0");
  q.Open();
  TssArray items;
  items.SetIsOwner(true);
  ReadDBItems(q, items, false);
  // With true the second read adds to the list: 3 fields read twice give 6 items.
  ReadDBItems(q, items, true);
  ASSERT_EQ(items.Count(), 6);
  auto* id = static_cast<TDBItems*>(items.GetObject(0));
  EXPECT_EQ(id->ItemName(), u"ID");
  EXPECT_EQ(id->DataType(), ftInteger);
  EXPECT_TRUE(id->IsNull());

  TDBItems a;
  a.SetItemName(u"NAME");
  a.SetDataType(ftWideString);
  a.SetStrDt(u"x");
  a.NumDt().SetAsInteger(0);
  a.DateDt().SetSeireki(2020, 1, 2);
  auto b = a.Clone();
  EXPECT_TRUE(a.IsSame(*b));
  b->NumDt().Clear();
  b->NumDt().SetAsCurrency(Currency(0));  // same value, other kind
  EXPECT_FALSE(a.IsSame(*b));
  // Assign makes both equal again, so the next difference is the name's case alone. IsSame heeds
  // case, while FindDBItems above found "extractno" for EXTRACTNO.
  b->Assign(a);
  b->SetItemName(u"name");
  EXPECT_FALSE(a.IsSame(*b));
  b->DtClear();
  EXPECT_TRUE(b->IsNull());
  EXPECT_EQ(b->DataType(), ftWideString);
  EXPECT_EQ(FindDBItems(items, u"none"), nullptr);
}

}  // namespace
}  // namespace wz
