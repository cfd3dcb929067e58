/*
 * Runs the connection, query and stored procedure classes through ODBC against a PostgreSQL
 * server, and checks separately the connection and call texts meant for the drivers. The fixture
 * makes a new database for a test and hands the whole connection text over in one setting; tests
 * that need a second session or another login build their own connection to the same server. The
 * text tests compare strings and need no server. The last test joins the two halves: settings in
 * the SQL Server form are turned into a text that opens a PostgreSQL connection.
 */
#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/data/database_error.h"
#include "platform/data/mssql_connection_text.h"
#include "platform/data/odbc_connection_text.h"
#include "platform/data/odbc_driver.h"
#include "platform/data/query.h"
#include "platform/data/stored_proc.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/number_text.h"
#include "tests/support/postgres_server.h"

namespace wz {
namespace {

using test::PostgresServer;

// A fresh database on the process's PostgreSQL server, a connection to it through the ODBC driver.
class OdbcTest : public ::testing::Test {
protected:
  void SetUp() override {
    PostgresServer& server = PostgresServer::Instance();
    db = server.CreateDatabase("odbc");
    Setup(con, server.AdminConnectionText(db));
  }
  // Clears the parameters first because the login test points one connection at three texts in
  // turn, and old lines would otherwise remain beside the new one.
  static void Setup(TFDConnection& c, const String& text) {
    c.SetDriverName(u"ODBC");
    c.Params().Clear();
    c.Params().Add(u"ODBCAdvanced=" + text);
  }
  // The table name is pasted into the SQL as it is. The count runs on con, so inside an open
  // transaction it would include con's own uncommitted rows; the calls here come with no
  // transaction open.
  int Count(const String& table) {
    TFDQuery q;
    q.SetConnection(&con);
    q.SetSQLText(u"SELECT COUNT(*) AS N FROM " + table);
    q.Open();
    return q.FieldByName(u"n")->AsInteger();
  }
  std::string db;
  TFDConnection con;
};

TEST_F(OdbcTest, EveryColumnTypeRoundTripsAndFieldsAreFoundWithoutCase) {
  // NUMERIC(19,4) leaves 15 digits before the point, just enough for 922337203685477.5807;
  // PostgreSQL enforces the declared precision, so 18 would be too few. The time columns differ in
  // their fraction digits to show that the field type does not depend on them.
  con.ExecSQL(
      u"CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, B BIGINT, M NUMERIC(19,4), "
      u"M2 NUMERIC(9,2), D DOUBLE PRECISION, DT DATE, TS TIMESTAMP, C CHAR(3), V VARCHAR(20), MEMO TEXT, "
      u"TM TIME(3), TS0 TIMESTAMP(0), TM0 TIME)");
  const Currency big = Currency::FromRaw(INT64_C(922337203685477) * 10000 + 5807);
  const String japanese = FromUtf8("\xF0\xA0\xAE\xB7") + u"野家　ｶﾅ";
  TDateTime ts = EncodeDate(2020, 8, 14) + EncodeTime(9, 5, 7, 250);
  TFDQuery q;
  q.SetConnection(&con);
  q.SetSQLText(u"INSERT INTO T VALUES (:ID, :S, :B, :M, :M2, :D, :DT, :TS, :C, :V, :MEMO, NULL, :TS0, NULL)");
  q.ParamByName(u"ID").SetAsInteger(1);
  q.ParamByName(u"S").SetAsSmallInt(-32768);
  q.ParamByName(u"B").SetAsLargeInt(INT64_MIN);
  q.ParamByName(u"M").SetAsCurrency(-big);
  q.ParamByName(u"M2").SetAsCurrency(StrToCurr(u"-1234567.89"));
  q.ParamByName(u"D").SetAsFloat(0.1);
  q.ParamByName(u"DT").SetAsDate(EncodeDate(1899, 12, 30));
  q.ParamByName(u"TS").SetAsDateTime(ts);
  q.ParamByName(u"C").SetAsString(u"ｱ1");
  q.ParamByName(u"V").SetAsString(japanese);
  q.ParamByName(u"MEMO").SetAsWideMemo(String(20000, u'字'));
  q.ParamByName(u"TS0").SetAsDateTime(EncodeDate(2021, 1, 2));
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 1);
  q.SetSQLText(u"INSERT INTO T (ID, V) VALUES (2, :V)");
  q.ParamByName(u"V").Clear();  // a NULL with no type of its own
  q.ExecSQL();

  q.SetSQLText(u"SELECT * FROM T ORDER BY ID");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  struct Expect {
    const char16_t* name;
    TFieldType type;
  } types[] = {{u"ID", ftInteger},   {u"s", ftSmallint},   {u"B", ftLargeint},   {u"M", ftCurrency},
               {u"M2", ftCurrency},  {u"D", ftFloat},      {u"DT", ftDate},      {u"TS", ftDateTime},
               {u"C", ftWideString}, {u"V", ftWideString}, {u"MEMO", ftWideMemo}, {u"TM", ftTime},
               {u"TS0", ftDateTime}, {u"TM0", ftTime}};
  for (const Expect& e : types) EXPECT_EQ(q.FieldByName(e.name)->DataType(), e.type) << ToUtf8(e.name);
  EXPECT_EQ(q.FieldByName(u"V")->Size(), 20);
  EXPECT_EQ(q.FieldByName(u"S")->AsInteger(), -32768);
  EXPECT_EQ(q.FieldByName(u"B")->AsLargeInt(), INT64_MIN);
  EXPECT_EQ(q.FieldByName(u"M")->AsCurrency(), -big);
  EXPECT_EQ(q.FieldByName(u"M2")->AsCurrency(), StrToCurr(u"-1234567.89"));
  EXPECT_DOUBLE_EQ(q.FieldByName(u"D")->AsFloat(), 0.1);
  EXPECT_DOUBLE_EQ(q.FieldByName(u"DT")->AsDateTime(), 0.0);
  // 1e-9 of a day is about 0.09 milliseconds, so rounding passes while losing the 250
  // milliseconds, about 2.9e-6 of a day, would fail.
  EXPECT_NEAR(q.FieldByName(u"TS")->AsDateTime(), ts, 1e-9);
  // The blank that fills CHAR(3) is kept here, unlike in the Firebird results.
  EXPECT_EQ(q.FieldByName(u"C")->AsString(), u"ｱ1 ");
  EXPECT_EQ(q.FieldByName(u"V")->AsString(), japanese);
  EXPECT_EQ(q.FieldByName(u"MEMO")->AsString(), String(20000, u'字'));
  EXPECT_DOUBLE_EQ(q.FieldByName(u"TS0")->AsDateTime(), EncodeDate(2021, 1, 2));
  q.Next();
  EXPECT_TRUE(q.FieldByName(u"V")->IsNull());
  EXPECT_TRUE(q.FieldByName(u"M")->IsNull());
  EXPECT_EQ(q.FieldByName(u"M")->AsCurrency(), Currency(0));
}

TEST_F(OdbcTest, OpenRunsOnlyStatementsThatGiveAResult) {
  con.ExecSQL(u"CREATE TABLE T (ID INTEGER PRIMARY KEY)");
  TFDQuery q;
  q.SetConnection(&con);
  // Whatever does not begin with SELECT is refused before it runs.
  for (const char16_t* sql : {u"INSERT INTO T VALUES (1)", u"WITH X AS (SELECT 2 AS ID) INSERT INTO T SELECT ID FROM X",
                              u"UPDATE T SET ID = 3"}) {
    q.SetSQLText(sql);
    EXPECT_THROW(q.Open(), EDatabaseError) << ToUtf8(sql);
    EXPECT_FALSE(q.Active());
  }
  // Each of the two inserts would have left a row in T, so zero shows that nothing reached the
  // table before the refusal.
  EXPECT_EQ(Count(u"T"), 0);
  con.ExecSQL(u"INSERT INTO T VALUES (4), (5)");
  q.SetSQLText(u"-- the first\n /* lowest */ (SELECT ID FROM T ORDER BY ID LIMIT 1)");
  q.Open();
  EXPECT_EQ(q.FieldByName(u"ID")->AsInteger(), 4);
  q.SetSQLText(u"SELECT 1 AS A, 2 AS B, 3 AS a");  // a name given twice finds the first
  q.Open();
  EXPECT_EQ(q.FieldByName(u"a")->AsInteger(), 1);
  EXPECT_EQ(q.FieldByName(u"b")->AsInteger(), 2);
  EXPECT_EQ(q.FindField(u"C"), nullptr);
  // One statement run again with other values keeps its columns.
  q.SetSQLText(u"SELECT ID, 'x' || ID AS TAG FROM T WHERE ID = :ID");
  // 5 and 4 give one row and 6 gives none, and the two columns must be there even for the empty
  // result.
  for (int id : {5, 4, 6}) {
    q.Close();
    q.ParamByName(u"ID").SetAsInteger(id);
    q.Open();
    ASSERT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.RecordCount(), id == 6 ? 0 : 1);
    if (id != 6) {
      EXPECT_EQ(q.FieldByName(u"TAG")->AsString(), u"x" + IntToStr(id));
    }
  }
}

TEST_F(OdbcTest, LiveResultsWriteBackByKey) {
  con.ExecSQL(
      u"CREATE TABLE K (KCODE INTEGER NOT NULL, SEQ INTEGER NOT NULL, NAME VARCHAR(10), "
      u"PRIMARY KEY (KCODE, SEQ))");
  // Both rows have KCODE 1, so a write by the first key column alone would change or delete more
  // than the current row; both key columns have to be in the condition.
  con.ExecSQL(u"INSERT INTO K VALUES (1, 1, 'a'), (1, 2, 'b')");
  TFDQuery q;
  q.SetConnection(&con);
  q.SetRequestLive(true);
  q.SetSQLText(u"SELECT * FROM K WHERE KCODE = :KCODE ORDER BY SEQ");
  q.ParamByName(u"KCODE").SetAsInteger(1);
  q.Open();
  q.Edit();
  q.FieldByName(u"NAME")->SetAsString(u"A");
  q.Post();
  q.Append();
  q.FieldByName(u"KCODE")->SetAsInteger(1);
  q.FieldByName(u"SEQ")->SetAsInteger(3);
  q.FieldByName(u"NAME")->SetAsString(u"c");
  q.Post();
  q.First();
  q.Next();
  // Stands on SEQ 2 by now, so SEQ 1 and 3 remain. Reopening reads the table itself and not the
  // rows the query held.
  q.Delete();
  q.Close();
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"A");
  q.Next();
  EXPECT_EQ(q.FieldByName(u"SEQ")->AsInteger(), 3);
}

TEST_F(OdbcTest, TransactionsAndStatementLevelRollback) {
  con.ExecSQL(u"CREATE TABLE T (ID INTEGER PRIMARY KEY)");
  con.StartTransaction();
  EXPECT_TRUE(con.InTransaction());
  con.ExecSQL(u"INSERT INTO T VALUES (1)");
  con.Rollback();
  EXPECT_EQ(Count(u"T"), 0);

  // A failed statement inside a transaction undoes itself only; the work around it stays.
  con.StartTransaction();
  con.ExecSQL(u"INSERT INTO T VALUES (1)");
  // PostgreSQL by itself refuses further statements in a transaction after an error. The insert of
  // 2 works only because the failed one is undone alone, which leaves rows 1 and 2 to commit.
  EXPECT_THROW(con.ExecSQL(u"INSERT INTO T VALUES (1)"), EFDDBEngineException);
  con.ExecSQL(u"INSERT INTO T VALUES (2)");
  con.Commit();
  EXPECT_FALSE(con.InTransaction());
  EXPECT_EQ(Count(u"T"), 2);
  EXPECT_THROW(con.Commit(), EDatabaseError);

  // Outside a transaction every statement commits at once: another connection sees it.
  con.ExecSQL(u"INSERT INTO T VALUES (3)");
  TFDConnection other;
  Setup(other, PostgresServer::Instance().AdminConnectionText(db));
  TFDQuery q;
  q.SetConnection(&other);
  q.SetSQLText(u"SELECT ID FROM T WHERE ID = 3");
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(OdbcTest, QueriesFindARegisteredConnectionByNameAndLoseItWhenItGoes) {
  con.ExecSQL(u"CREATE TABLE T (ID INTEGER)");
  TFDQuery q;
  {
    TFDConnection named;
    Setup(named, PostgresServer::Instance().AdminConnectionText(db));
    named.SetConnectionName(u"WzKanyoDB");
    EXPECT_EQ(FDManager().FindConnection(u"WZKANYODB"), &named);
    q.SetConnectionName(u"wzkanyodb");
    q.SetSQLText(u"SELECT ID FROM T");
    q.Open();
    EXPECT_TRUE(named.Connected());
    FDManager().Shutdown();
    EXPECT_FALSE(named.Connected());
  }
  EXPECT_EQ(FDManager().FindConnection(u"WzKanyoDB"), nullptr);
  // Closing must work with the connection already destroyed. Open then looks the name up, finds
  // nothing and raises.
  q.Close();
  EXPECT_THROW(q.Open(), EDatabaseError);
}

TEST_F(OdbcTest, StoredProceduresTakeInputsAndGiveBackOutputsAndTheResult) {
  // PostgreSQL functions have no return status beside their OUT values, so an OUT column named
  // return_value carries it. It comes last here while @Return is declared first, so the result
  // cannot be matched by place alone.
  PostgresServer::Instance().Execute(db, R"(
    CREATE FUNCTION dbo.WZ_TWICE(INOUT Name varchar, INOUT N integer, Tag varchar,
                                 OUT Label varchar, OUT return_value integer) AS $$
    BEGIN
      Label := Tag || ':' || coalesce(Name, '-');
      Name := upper(Name);
      N := coalesce(N * 2, -1);
      return_value := CASE WHEN Tag = 'busy' THEN 1 ELSE 0 END;
    END $$ LANGUAGE plpgsql;)");
  TFDStoredProc sp;
  sp.SetConnection(&con);
  sp.SetSchemaName(u"dbo");
  sp.SetStoredProcName(u"WZ_TWICE");
  sp.CreateParam(ftInteger, u"@Return", ptResult);
  sp.CreateParam(ftWideString, u"@Name", ptInputOutput).SetAsString(u"pc01");
  sp.CreateParam(ftInteger, u"@N", ptInputOutput).SetAsInteger(21);
  sp.CreateParam(ftWideString, u"@Tag", ptInput).SetAsString(u"busy");
  sp.CreateParam(ftWideString, u"@Label", ptOutput);
  // Sends pc01, 21 and busy. Label is built before Name is put in capitals, hence busy:pc01 beside
  // PC01; 21 * 2 gives 42 and the busy tag gives 1.
  sp.ExecProc();
  EXPECT_EQ(sp.ParamByName(u"@Return").AsInteger(), 1);
  EXPECT_EQ(sp.ParamByName(u"@NAME").AsString(), u"PC01");
  EXPECT_EQ(sp.ParamByName(u"@N").AsInteger(), 42);
  EXPECT_EQ(sp.ParamByName(u"@Label").AsString(), u"busy:pc01");
  EXPECT_EQ(sp.ParamByName(u"@Tag").AsString(), u"busy");  // an input keeps its value

  // In-outs given no value go as NULL.
  sp.ParamByName(u"@Name").SetValue(Variant());
  sp.ParamByName(u"@N").SetValue(Variant());
  sp.ParamByName(u"@Tag").SetAsString(u"free");
  // upper(NULL) stays NULL, NULL * 2 falls back to -1, and Label takes the dash for the missing
  // name.
  sp.ExecProc();
  EXPECT_EQ(sp.ParamByName(u"@Return").AsInteger(), 0);
  EXPECT_TRUE(sp.ParamByName(u"@Name").IsNull());
  EXPECT_EQ(sp.ParamByName(u"@N").AsInteger(), -1);
  EXPECT_EQ(sp.ParamByName(u"@Label").AsString(), u"free:-");

  sp.SetStoredProcName(u"WZ_MISSING");
  EXPECT_THROW(sp.ExecProc(), EFDDBEngineException);
}

TEST_F(OdbcTest, ARefusedLoginIsToldApartFromOtherConnectErrors) {
  PostgresServer& server = PostgresServer::Instance();
  server.CreateLogin("wz001", "pass;word}1");  // braced in the connection text
  TFDConnection login;
  Setup(login, server.ConnectionText(db, "wz001", "pass;word}1"));
  // This login has to work first, so that the next failure can be laid to the password and not to
  // how the text is written.
  EXPECT_NO_THROW(login.Open());
  login.Close();

  Setup(login, server.ConnectionText(db, "wz001", "wrong"));
  try {
    login.Open();
    FAIL() << "a wrong password connected";
  } catch (const EFDDBEngineException& e) {
    EXPECT_EQ(e.Kind(), ekUserPwdInvalid) << e.what();
  }
  // The password is right this time, so a connect failure by itself must not be reported as
  // ekUserPwdInvalid.
  Setup(login, server.ConnectionText("nosuchdatabase", "wz001", "pass;word}1"));
  try {
    login.Open();
    FAIL() << "a missing database connected";
  } catch (const EFDDBEngineException& e) {
    EXPECT_EQ(e.Kind(), ekOther) << e.what();
  }
  EXPECT_FALSE(login.Connected());
}

// Braces go around a value with a semicolon, a brace or a leading blank, and a closing brace
// inside is doubled: x}y{ becomes {x}}y{}. Plain and empty values stay bare. Without the braces
// a;UID=sa would end DATABASE at the semicolon and set UID as well.
TEST(OdbcTextTest, ValuesAreBracedSoThatTheyCannotAddAttributes) {
  struct Case {
    const char16_t* value;
    const char16_t* text;
  } cases[] = {
      {u"TWZID001", u"DATABASE=TWZID001;"},   {u"", u"DATABASE=;"},
      {u"a;UID=sa", u"DATABASE={a;UID=sa};"}, {u"x}y{", u"DATABASE={x}}y{};"},
      {u" lead", u"DATABASE={ lead};"},
  };
  for (const Case& c : cases) EXPECT_EQ(OdbcAttribute(u"DATABASE", c.value), c.text) << ToUtf8(c.value);

  TFDConnectionDefParams params;
  params.Add(u"ODBCDriver=FreeTDS");
  params.Add(u"Server=sv\\SQL2008");
  params.Add(u"Database=TWZCOM");
  params.Add(u"User_Name=WZADMIN");
  params.Add(u"Password=p;w");
  // Goes to the end of the text unbraced, since it holds whole attributes and not a single value.
  params.Add(u"ODBCAdvanced=ClientCharset=UTF-8");
  EXPECT_EQ(OdbcConnectionText(params),
            u"DRIVER=FreeTDS;SERVER=sv\\SQL2008;DATABASE=TWZCOM;UID=WZADMIN;PWD={p;w};ClientCharset=UTF-8;");
}

TEST(OdbcTextTest, ProcedureCallTextsByServer) {
  // One result, four in-outs and one output. SQL Server takes the result as the leading mark and
  // the other five as arguments; PostgreSQL gets marks for the four in-outs and returns the rest
  // as columns, which makes four marks there.
  std::vector<DbProcParam> declare{{u"@Return", ptResult, ftInteger, {}},
                                   {u"@ComputerName", ptInputOutput, ftWideString, {}},
                                   {u"@UserName", ptInputOutput, ftWideString, {}},
                                   {u"@ProcessID", ptInputOutput, ftInteger, {}},
                                   {u"@SubProcessID", ptInputOutput, ftInteger, {}},
                                   {u"@ProcessName", ptOutput, ftWideString, {}}};
  std::vector<DbProcParam> inputs{{u"@ComputerName", ptInput, ftWideString, {}},
                                  {u"@UseTownID", ptInput, ftInteger, {}}};
  struct Case {
    OdbcDialect dialect;
    const std::vector<DbProcParam>* params;
    const char16_t* text;
  } cases[] = {
      {OdbcDialect::SqlServer, &declare, u"{? = call dbo.WZ_DECLAREEXECPROCESS(?, ?, ?, ?, ?)}"},
      {OdbcDialect::SqlServer, &inputs, u"{call dbo.WZ_DECLAREEXECPROCESS(?, ?)}"},
      {OdbcDialect::PostgreSql, &declare, u"SELECT * FROM dbo.WZ_DECLAREEXECPROCESS(?, ?, ?, ?)"},
      {OdbcDialect::PostgreSql, &inputs, u"SELECT * FROM dbo.WZ_DECLAREEXECPROCESS(?, ?)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OdbcProcCallText(c.dialect, u"dbo", u"WZ_DECLAREEXECPROCESS", *c.params), c.text);
  EXPECT_EQ(OdbcProcCallText(OdbcDialect::SqlServer, u"dbo", u"WZ_CHGSTFHEAD", {}), u"{call dbo.WZ_CHGSTFHEAD()}");
}

TEST(OdbcTextTest, SqlServerTextsGoToFreeTdsUnlessAnotherDriverIsNamed) {
  // In the first case no driver is named, so the FreeTDS path is used; the MetaDef lines are
  // dropped, MARS=Yes becomes MARS_Connection=Yes, and Server is written before Database whatever
  // the order of the lines. In the second the named driver is used and the ODBCAdvanced text comes
  // last.
  struct Case {
    std::vector<const char16_t*> lines;
    String text;
  } cases[] = {
      {{u"MetaDefCatalog=*", u"MetaDefSchema=*", u"MARS=Yes", u"Database=TWZID001", u"Server=SV01\\WZ",
        u"User_Name=WZ0010012", u"PASSWORD=secret"},
       u"DRIVER=" + FreeTdsDriverPath() +
           u";SERVER=SV01\\WZ;DATABASE=TWZID001;UID=WZ0010012;PWD=secret;ClientCharset=UTF-8;MARS_Connection=Yes;"},
      {{u"ODBCDriver=/opt/x.so", u"Database=TWZCOM", u"Server=db,1433", u"User_Name=WZADMIN", u"PASSWORD=a;b",
        u"ODBCAdvanced=TDS_Version=7.4"},
       u"DRIVER=/opt/x.so;SERVER=db,1433;DATABASE=TWZCOM;UID=WZADMIN;PWD={a;b};ClientCharset=UTF-8;TDS_Version=7.4;"},
  };
  for (const Case& c : cases) {
    TFDConnectionDefParams params;
    for (const char16_t* line : c.lines) params.Add(line);
    EXPECT_EQ(MssqlConnectionText(params), c.text);
  }
  // The expected text above is built with the same function, so an empty path would pass there
  // unnoticed.
  EXPECT_FALSE(FreeTdsDriverPath().empty());
}

TEST_F(OdbcTest, TheSqlServerTextConnectsThroughAnotherDriverWhenOneIsNamed) {
  PostgresServer& server = PostgresServer::Instance();
  server.CreateLogin("wzadmin", "pw");
  TFDConnection sv;
  // Picks the SQL Server way of building the text, while the ODBCDriver line below replaces
  // FreeTDS with the PostgreSQL driver.
  sv.SetDriverName(u"MSSQL");
  for (String line : {u"MetaDefCatalog=*", u"MetaDefSchema=*", u"MARS=Yes"}) sv.Params().Add(line);
  sv.Params().Add(u"Database=" + FromUtf8(db));
  sv.Params().Add(u"Server=" + FromUtf8(server.SocketFolder()));
  sv.Params().Add(u"User_Name=wzadmin");
  sv.Params().Add(u"PASSWORD=pw");
  sv.Params().Add(u"ODBCDriver=" + FromUtf8(PostgresServer::DriverPath()));
  sv.Params().Add(u"ODBCAdvanced=PORT=5432;Protocol=7.4-2");
  sv.Open();
  TFDQuery q;
  q.SetConnection(&sv);
  // The server's own answer shows that User_Name arrived as the login.
  q.SetSQLText(u"SELECT current_user AS U");
  q.Open();
  EXPECT_EQ(q.FieldByName(u"U")->AsString(), u"wzadmin");
}

}  // namespace
}  // namespace wz
