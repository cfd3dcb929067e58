/*
 * Runs the connection and query classes against real Firebird database files and checks what comes
 * back. The fixture creates a file with one wide table T and points a connection at it, and the
 * tests then write through parameters, live editing or plain statements and read the rows again.
 * Where it matters what reached the table, and not just the query's own rows, a test reopens the
 * query or reads through a second query or connection. The last test leaves T aside and covers the
 * register of named connections, its lookup and its shutdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/query.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/number_text.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

using test::DatabaseTest;

// One column per kind of value under test, NUMERIC twice for its two scales. ID alone is NOT NULL,
// so a test may insert just an ID and read NULL from the rest.
const char16_t* kAllTypes =
    u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, B BIGINT, "
    u"M NUMERIC(18,4), M2 NUMERIC(9,2), D DOUBLE PRECISION, DT DATE, TS TIMESTAMP, "
    u"C CHAR(3), V VARCHAR(20), MEMO BLOB SUB_TYPE TEXT)";

// Setup tells the connection where the file is without attaching, and the first statement
// attaches. The path stays in a member because the transaction test opens a second connection to
// the same file.
class FirebirdTest : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    path = CreateDb(u"T.QDB", {kAllTypes});
    Setup(con, path);
  }
  String path;
  TFDConnection con;
};

TEST_F(FirebirdTest, EveryColumnTypeRoundTrips) {
  // The raw value counts ten-thousandths: 922337203685477 * 10000 + 5807 is 9223372036854775807,
  // the largest int64, so this is 922337203685477.5807, the top of the Currency range.
  const Currency big = Currency::FromRaw(INT64_C(922337203685477) * 10000 + 5807);
  const String japanese = u"山田　太郎ｶﾅ";
  const String astral = FromUtf8("\xF0\xA0\xAE\xB7野家");  // a character outside the BMP
  TDateTime ts = EncodeDate(2020, 8, 14) + EncodeTime(9, 5, 0, 0);
  TFDQuery q;
  q.SetConnection(&con);
  q.SetSQLText(u"INSERT INTO T VALUES (:ID, :S, :B, :M, :M2, :D, :DT, :TS, :C, :V, :MEMO)");
  q.ParamByName(u"ID").SetAsInteger(1);
  q.ParamByName(u"S").SetAsSmallInt(-32768);
  q.ParamByName(u"B").SetAsLargeInt(INT64_MIN);
  q.ParamByName(u"M").SetAsCurrency(big);
  q.ParamByName(u"M2").SetAsCurrency(StrToCurr(u"-1234567.89"));
  q.ParamByName(u"D").SetAsFloat(0.1);
  // Day zero of TDateTime, hence the 0.0 expected when DT is read back.
  q.ParamByName(u"DT").SetAsDate(EncodeDate(1899, 12, 30));
  q.ParamByName(u"TS").SetAsDateTime(ts);
  q.ParamByName(u"C").SetAsString(u"ｱ1");
  q.ParamByName(u"V").SetAsString(japanese + astral);
  // In UTF-8 this text takes 120,000 bytes, more than the 65,535 that one blob segment can hold,
  // so it cannot pass as a single segment.
  q.ParamByName(u"MEMO").SetAsWideMemo(String(40000, u'字'));
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 1);
  q.SetSQLText(u"INSERT INTO T (ID) VALUES (2)");
  q.ExecSQL();

  q.SetSQLText(u"SELECT * FROM T ORDER BY ID");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  struct Expect {
    const char16_t* name;
    TFieldType type;
  } types[] = {{u"ID", ftInteger},   {u"S", ftSmallint},   {u"B", ftLargeint},   {u"M", ftCurrency},
               {u"M2", ftCurrency},  {u"D", ftFloat},      {u"DT", ftDate},      {u"TS", ftDateTime},
               {u"C", ftWideString}, {u"V", ftWideString}, {u"MEMO", ftWideMemo}};
  for (const auto& t : types) EXPECT_EQ(q.FieldByName(t.name)->DataType(), t.type) << ToUtf8(t.name);
  EXPECT_EQ(q.FieldByName(u"V")->Size(), 20);
  EXPECT_EQ(q.FieldByName(u"s")->AsInteger(), -32768);
  EXPECT_EQ(q.FieldByName(u"B")->AsLargeInt(), INT64_MIN);
  EXPECT_EQ(q.FieldByName(u"M")->AsCurrency(), big);
  EXPECT_EQ(q.FieldByName(u"M2")->AsCurrency(), StrToCurr(u"-1234567.89"));
  // 0.1 has no exact binary form, so plain equality holds only if the same 64 bits come back.
  EXPECT_EQ(q.FieldByName(u"D")->AsFloat(), 0.1);
  EXPECT_EQ(q.FieldByName(u"DT")->AsDateTime(), 0.0);
  EXPECT_EQ(q.FieldByName(u"TS")->AsDateTime(), ts);
  EXPECT_EQ(q.FieldByName(u"C")->AsString(), u"ｱ1");
  EXPECT_EQ(q.FieldByName(u"V")->AsString(), japanese + astral);
  EXPECT_EQ(q.FieldByName(u"MEMO")->AsString(), String(40000, u'字'));
  q.Next();
  // Starts at 1 because column 0 is ID, the one value this row was given.
  for (int i = 1; i < q.FieldCount(); ++i) {
    EXPECT_TRUE(q.Fields()[i]->IsNull()) << i;
  }
  // A NULL reads as empty text or zero, so IsNull is what tells it from a stored empty value.
  EXPECT_EQ(q.FieldByName(u"V")->AsString(), u"");
  EXPECT_EQ(q.FieldByName(u"M")->AsCurrency(), Currency());
}

// A result without blobs is read straight from the engine's row buffers; every typed read of
// every column, converted or not, NULL or not, gives what the cell's value gives.
TEST_F(FirebirdTest, TypedReadsOfBufferedRowsMatchTheirValues) {
  // The values sit where a detour would show: 9007199254740993 is 2^53 + 1, which a double turns
  // into 9007199254740992; -0.05 has a sign but no whole part; and 23:59:59.9999 is one engine
  // tick before midnight, where rounding up would change the date.
  con.ExecSQL(
      u"INSERT INTO T (ID, S, B, M, M2, D, DT, TS, C, V) VALUES (1, -7, 9007199254740993, 12.3456, -0.05, 2.5, "
      u"'2024-02-29', '2024-02-29 23:59:59.9999', 'ｱ', '  山田 ')");
  con.ExecSQL(u"INSERT INTO T (ID, C, V) VALUES (2, '12', '2024-01-05')");
  con.ExecSQL(u"INSERT INTO T (ID) VALUES (3)");
  // Each read as text, or the class of what it raised.
  auto outcome = [](auto read) -> String {
    // The narrower class is caught first, since handlers are tried in order and Exception would
    // otherwise take conversion errors too.
    try {
      return read();
    } catch (const EConvertError&) {
      return u"EConvertError";
    } catch (const Exception&) {
      return u"Exception";
    }
  };
  struct ReadKind {
    const char* name;
    std::function<String(const TField&)> typed;
    std::function<String(const Variant&)> fromValue;
  };
  const ReadKind reads[] = {
      {"IsNull", [](const TField& f) { return String(f.IsNull() ? u"null" : u"value"); },
       [](const Variant& v) { return String(v.IsNull() ? u"null" : u"value"); }},
      {"AsString", [](const TField& f) { return f.AsString(); }, [](const Variant& v) { return v.AsString(); }},
      {"AsLargeInt", [](const TField& f) { return IntToStr(f.AsLargeInt()); },
       [](const Variant& v) { return IntToStr(v.AsInt64()); }},
      {"AsCurrency", [](const TField& f) { return CurrToStr(f.AsCurrency()); },
       [](const Variant& v) { return CurrToStr(v.AsCurrency()); }},
      {"AsDateTime", [](const TField& f) { return FloatToStr(f.AsDateTime()); },
       [](const Variant& v) { return FloatToStr(v.AsDateTime()); }},
  };
  TFDQuery q;
  q.SetConnection(&con);
  q.SetSQLText(u"SELECT ID, S, B, M, M2, D, DT, TS, C, V FROM T ORDER BY ID");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 3);
  for (; !q.Eof(); q.Next()) {
    // The typed reads of a row must all come before the first Value() call, which builds the row's
    // values and so ends reading from the buffers. They leave 10 columns * 5 reads = 50 texts, and
    // k walks them in the same nested order.
    std::vector<String> buffered;
    for (int i = 0; i < q.FieldCount(); ++i)
      for (const ReadKind& r : reads) buffered.push_back(outcome([&] { return r.typed(*q.Fields()[i]); }));
    // Asking for a value makes the row's values.
    size_t k = 0;
    for (int i = 0; i < q.FieldCount(); ++i)
      for (const ReadKind& r : reads)
        EXPECT_EQ(buffered[k++], outcome([&] { return r.fromValue(q.Fields()[i]->Value()); }))
            << "row " << q.RecNo() << " " << ToUtf8(q.Fields()[i]->FieldName()) << " " << r.name;
  }
  // Agreement alone would miss both ways being wrong alike, so row 1 is also held against known
  // values.
  q.First();
  EXPECT_EQ(q.FieldByName(u"B")->AsLargeInt(), INT64_C(9007199254740993));
  EXPECT_EQ(q.FieldByName(u"M")->AsCurrency(), StrToCurr(u"12.3456"));
  EXPECT_EQ(q.FieldByName(u"V")->AsString(), u"  山田 ") << "VARCHAR keeps its blanks";
  EXPECT_EQ(q.FieldByName(u"C")->AsString(), u"ｱ") << "CHAR loses its padding";
  EXPECT_EQ(q.FieldByName(u"DT")->AsDateTime(), EncodeDate(2024, 2, 29));
}

TEST_F(FirebirdTest, ParametersByName) {
  con.ExecSQL(u"INSERT INTO T (ID, V, TS) VALUES (1, 'a', '2020-08-14 09:05:00')");
  con.ExecSQL(u"INSERT INTO T (ID, V) VALUES (2, 'b')");
  TFDQuery q;
  q.SetConnection(&con);
  // A repeated name is one parameter; a colon inside a literal, a quoted name or a comment is not.
  q.SetSQLText(
      u"SELECT ID FROM T /* :x */ WHERE (ID = :id OR ID = :ID + 1) -- :y\n"
      u" AND V <> ':v' AND (TS IS NULL OR TS = '2020-08-14 09:05:00') ORDER BY ID");
  // Names compare without case, so :id and :ID are the one parameter; :x, :y, ':v' and the colons
  // of the time literal add none.
  ASSERT_EQ(q.Params().Count(), 1);
  q.ParamByName(u"Id").SetAsInteger(1);
  // With 1 the condition reads ID = 1 OR ID = 2. Row 1 passes by its TS and row 2 by its NULL.
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  q.Close();
  EXPECT_THROW(q.ParamByName(u"NONE"), EDatabaseError);

  // A rewritten text keeps the values of the names it still has.
  q.SetSQLText(u"select ID from T where ID = :ID");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
  q.SetSQLText(u"SELECT ID FROM T WHERE ID = :OTHER");
  EXPECT_THROW(q.Open(), EDatabaseError);  // never assigned
  // Clear counts as assigning: the parameter is sent as NULL, and ID = NULL is true for no row, so
  // the result is empty and nothing is raised.
  q.ParamByName(u"OTHER").Clear();
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
}

TEST_F(FirebirdTest, NavigationFlags) {
  for (int i = 1; i <= 3; ++i) con.ExecSQL(u"INSERT INTO T (ID) VALUES (:ID)", {Variant(i)});
  TFDQuery q;
  q.SetConnection(&con);
  q.SetSQLText(u"SELECT ID FROM T ORDER BY ID");
  q.Open();
  EXPECT_TRUE(q.Bof());
  EXPECT_FALSE(q.Eof());
  // MoveBy returns the steps really made: from row 1 of 3 just 2 of the 5 are possible. The cursor
  // stays on row 3 with Eof set, so its fields can still be read.
  EXPECT_EQ(q.MoveBy(5), 2);
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_EQ(q.MoveBy(-1), -1);
  EXPECT_FALSE(q.Eof());
  TBookmark b = q.GetBookmark();
  q.First();
  EXPECT_TRUE(q.Bof());
  q.Prior();
  EXPECT_TRUE(q.Bof());
  q.GotoBookmark(b);
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_TRUE(q.Locate(u"ID", Variant(3), 0));
  EXPECT_EQ(q.RecNo(), 3);
  EXPECT_FALSE(q.Locate(u"ID", Variant(9), 0));
  q.Last();
  EXPECT_TRUE(q.Eof());
  q.Next();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 3);
  EXPECT_THROW(q.FieldByName(u"NOPE"), EDatabaseError);
  EXPECT_EQ(q.FindField(u"NOPE"), nullptr);
}

TEST_F(FirebirdTest, LiveWriteBackByPrimaryKey) {
  con.ExecSQL(u"INSERT INTO T (ID, V, M) VALUES (1, 'one', 1.5)");
  TFDQuery q;
  q.SetConnection(&con);
  q.SetSQLText(u"SELECT ID, V, M FROM T WHERE ID = 1");
  q.Open();
  EXPECT_THROW(q.Edit(), EDatabaseError);  // not live
  // Takes effect on the open result, with no reopening before Edit.
  q.SetRequestLive(true);
  q.Edit();
  q.FieldByName(u"V")->SetAsString(u"uno");
  q.Post();
  q.Append();
  q.FieldByName(u"ID")->SetAsInteger(2);
  q.FieldByName(u"V")->SetAsString(u"");
  EXPECT_FALSE(q.IsEmpty());
  q.Post();
  q.Insert();
  q.FieldByName(u"ID")->SetAsInteger(3);
  q.Post();
  // The appended rows stay in the open result although WHERE ID = 1 does not match them, which
  // gives 1 + 2 = 3.
  EXPECT_EQ(q.RecordCount(), 3);
  ASSERT_TRUE(q.Locate(u"ID", Variant(3), 0));
  q.Delete();

  TFDQuery r;
  r.SetConnection(&con);
  r.SetSQLText(u"SELECT ID, V, M FROM T ORDER BY ID");
  r.Open();
  ASSERT_EQ(r.RecordCount(), 2);
  EXPECT_EQ(r.FieldByName(u"ID")->AsInteger(), 1);
  EXPECT_EQ(r.FieldByName(u"V")->AsString(), u"uno");
  EXPECT_EQ(r.FieldByName(u"M")->AsCurrency(), StrToCurr(u"1.5"));
  r.Next();
  EXPECT_EQ(r.FieldByName(u"ID")->AsInteger(), 2);
  EXPECT_FALSE(r.FieldByName(u"V")->IsNull());  // empty text stays empty, not NULL
  EXPECT_TRUE(r.FieldByName(u"M")->IsNull());
}

TEST_F(FirebirdTest, WriteBackWithoutKeyTouchesOneRow) {
  con.ExecSQL(u"CREATE TABLE NOKEY (A INTEGER, B VARCHAR(5))");
  // Three identical rows: an UPDATE or DELETE that picked its row by column values could not tell
  // them apart.
  for (int i = 0; i < 3; ++i) con.ExecSQL(u"INSERT INTO NOKEY VALUES (1, NULL)");
  TFDQuery q;
  q.SetConnection(&con);
  q.SetRequestLive(true);
  q.SetSQLText(u"SELECT A, B FROM NOKEY");
  q.Open();
  q.Edit();
  q.FieldByName(u"B")->SetAsString(u"x");
  q.Post();
  // The second row is still (1, NULL). Deleting it must leave the edited row and one untouched
  // row.
  q.Next();
  q.Delete();
  q.Close();
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  int withX = 0;
  for (q.First(); !q.Eof(); q.Next()) withX += q.FieldByName(u"B")->AsString() == u"x";
  EXPECT_EQ(withX, 1);
}

TEST_F(FirebirdTest, TransactionsAndAutoCommit) {
  TFDConnection other;
  Setup(other, path);
  // Counts through the other connection, which sees committed rows only, so the result tells
  // whether con's work was committed.
  auto count = [&] {
    TFDQuery q;
    q.SetConnection(&other);
    q.SetSQLText(u"SELECT COUNT(*) N FROM T");
    q.Open();
    return q.FieldByName(u"N")->AsInteger();
  };
  con.ExecSQL(u"INSERT INTO T (ID) VALUES (1)");
  EXPECT_EQ(count(), 1);  // committed on its own
  con.StartTransaction();
  con.ExecSQL(u"INSERT INTO T (ID) VALUES (2)");
  EXPECT_TRUE(con.InTransaction());
  EXPECT_EQ(count(), 1);
  con.Rollback();
  EXPECT_EQ(count(), 1);
  con.StartTransaction();
  con.ExecSQL(u"INSERT INTO T (ID) VALUES (3)");
  con.Commit();
  EXPECT_EQ(count(), 2);
}

TEST_F(FirebirdTest, BadInputRaisesAndChangesNothing) {
  con.ExecSQL(u"INSERT INTO T (ID, V) VALUES (1, 'keep')");
  try {
    con.ExecSQL(u"SELEC * FROM T");
    FAIL();
  } catch (const EFDDBEngineException& e) {
    EXPECT_NE(e.ErrorCode(), 0);
    EXPECT_NE(e.Message().find(u"Token unknown"), String::npos) << e.what();
  }
  try {
    con.ExecSQL(u"UPDATE T SET V = :V WHERE ID = 1", {Variant(String(21, u'x'))});
    FAIL();
  } catch (const EFDDBEngineException& e) {
    EXPECT_NE(e.Message().find(u"truncation"), String::npos) << e.what();
  }
  // A number too large for its column, text for a number and a date into the wrong columns.
  EXPECT_THROW(con.ExecSQL(u"UPDATE T SET S = :S WHERE ID = 1", {Variant(70000)}), EFDDBEngineException);
  EXPECT_THROW(con.ExecSQL(u"UPDATE T SET S = :S WHERE ID = 1", {Variant(u"x")}), EFDDBEngineException);
  con.ExecSQL(u"UPDATE T SET S = :S, B = :B, DT = :DT WHERE ID = :ID",
              {Variant(u"12"), Variant(StrToCurr(u"7")), Variant(u"2020-08-14"), Variant(u"1")});
  TFDQuery q;
  q.SetConnection(&con);
  q.SetSQLText(u"SELECT S, B, DT FROM T");
  q.Open();
  EXPECT_EQ(q.FieldByName(u"S")->AsInteger(), 12);
  EXPECT_EQ(q.FieldByName(u"B")->AsLargeInt(), 7);
  EXPECT_EQ(q.FieldByName(u"DT")->AsDateTime(), EncodeDate(2020, 8, 14));
  q.SetSQLText(u"SELECT ID, V FROM T");
  q.SetRequestLive(true);
  q.Open();
  q.Append();
  q.FieldByName(u"ID")->SetAsInteger(1);  // duplicate key
  EXPECT_THROW(q.Post(), EFDDBEngineException);
  // A refused Post leaves the query in insert state with the row still pending, and Cancel then
  // drops it.
  EXPECT_EQ(q.State(), dsInsert);
  q.Cancel();
  EXPECT_EQ(q.RecordCount(), 1);
  q.Close();
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName(u"V")->AsString(), u"keep");

  TFDConnection missing;
  Setup(missing, DbPath(u"MISSING.QDB"));
  try {
    missing.Open();
    FAIL();
  } catch (const EFDDBEngineException& e) {
    EXPECT_NE(e.Message().find(u"MISSING.QDB"), String::npos) << e.what();
  }
  EXPECT_FALSE(missing.Connected());
}

// A statement prepared outside a transaction runs in the transaction it was prepared in.
TEST_F(FirebirdTest, PrepareAndRunCostOneTransaction) {
  TFDQuery counter;
  counter.SetConnection(&con);
  counter.SetSQLText(u"SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE");
  // Each call runs the counter anew, in a transaction of its own, which therefore shows in the
  // next reading.
  auto next = [&] {
    counter.Close();
    counter.Open();
    return counter.Fields()[0]->AsLargeInt();
  };
  TFDQuery q;
  q.SetConnection(&con);
  q.SetSQLText(u"SELECT COUNT(*) FROM T");
  const int64_t before = next();
  q.Prepare();
  q.Open();
  EXPECT_EQ(q.Fields()[0]->AsInteger(), 0);
  // Separate transactions for Prepare and Open would make this 3.
  EXPECT_EQ(next() - before, 2);  // the query's and the counter's own

  // Prepared and never run: nothing is left open or written.
  TFDQuery unused;
  unused.SetConnection(&con);
  unused.SetSQLText(u"INSERT INTO T (ID) VALUES (5)");
  unused.Prepare();
  unused.Unprepare();
  q.Close();
  q.Open();
  EXPECT_EQ(q.Fields()[0]->AsInteger(), 0);
}

using ConnectionManagerTest = DatabaseTest;

TEST_F(ConnectionManagerTest, NamesAreCaseInsensitiveAndShutdownClosesAll) {
  String path = CreateDb(u"M.QDB", {u"CREATE TABLE X (A INTEGER)"});
  {
    TFDConnection a;
    Setup(a, path);
    a.SetConnectionName(u"WzComDB");
    EXPECT_EQ(FDManager().FindConnection(u"WZCOMDB"), &a);
    TFDQuery q;
    q.SetConnectionName(u"wzcomdb");
    q.SetSQLText(u"SELECT A FROM X");
    q.Open();
    EXPECT_TRUE(a.Connected());
    // Shutdown closes the connection but leaves it registered, so the reopened query finds it by
    // name again.
    FDManager().Shutdown();
    EXPECT_FALSE(a.Connected());
    q.Close();
    q.Open();  // attaches again on use
    EXPECT_TRUE(a.Connected());
  }
  EXPECT_EQ(FDManager().FindConnection(u"WzComDB"), nullptr);
  TFDQuery q;
  q.SetConnectionName(u"Nobody");
  // A valid statement on the system table, so the unknown connection name is what raises.
  q.SetSQLText(u"SELECT 1 FROM RDB$DATABASE");
  EXPECT_THROW(q.Open(), EDatabaseError);
}

}  // namespace
}  // namespace wz
