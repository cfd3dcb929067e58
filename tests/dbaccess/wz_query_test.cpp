/*
 * Checks a query class that rewrites its SQL, decides from the text whether a result can be
 * edited, and picks its connection from the database name. The text rules are tested alone through
 * static functions, the rest on a scratch Firebird file. A .QDB path gets a private connection
 * that lives from Open to Close, unless a connection registered for that file exists, in which
 * case queries share it and leave it open. A name without that extension must be a registered
 * connection, or Open throws.
 */
#include "dbaccess/wz_query.h"

#include <gtest/gtest.h>

#include "dbaccess/fb_connect.h"
#include "platform/data/database_error.h"
#include "platform/rtl/string_utils.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

// Each argument becomes one list entry even if it contains a line break, which lets a case hand
// over a line that has to be split.
TStringList Lines(std::initializer_list<const char16_t*> lines) {
  TStringList l;
  for (const char16_t* s : lines) l.Add(s);
  return l;
}

TEST(CnvSQLTest, UpperCasesOutsideQuotesAndLowersOwner) {
  // Quoted text keeps its case whether the quotes are single or double. In 'it''s' the doubled
  // quote closes and reopens the literal, so the s after it still counts as quoted.
  struct Case {
    std::initializer_list<const char16_t*> in, out;
  } cases[] = {
      {{u"select name from dbo.kanyo where kana = 'abc'"}, {u"SELECT NAME FROM dbo.KANYO WHERE KANA = 'abc'"}},
      {{u"select \"mixed Col\" from t where a = 'it''s'"}, {u"SELECT \"mixed Col\" FROM T WHERE A = 'it''s'"}},
      // quote state does not cross lines
      {{u"select 'ab", u"cd' ef"}, {u"SELECT 'ab", u"CD' ef"}},
      // the owner replacement reaches into literals, only for the upper-case form
      {{u"select 'DBO.x', 'dbo.x', 'Dbo.x' from Dbo.t"}, {u"SELECT 'dbo.x', 'dbo.x', 'Dbo.x' FROM dbo.T"}},
      // full-width letters, kana and Latin-1 letters stay
      {{u"select ａｂ, かな, é from t"}, {u"SELECT ａｂ, かな, é FROM T"}},
      {{u"update t set a = :p where b = '09:05:00'"}, {u"UPDATE T SET A = :P WHERE B = '09:05:00'"}},
      // the lines are the text's lines: a line break inside a line splits it, a last empty line goes
      {{u"select a\r\nfrom t", u"where b = 1"}, {u"SELECT A", u"FROM T", u"WHERE B = 1"}},
      {{u"select a", u"", u"from t", u""}, {u"SELECT A", u"", u"FROM T"}},
      {{u""}, {}},
  };
  for (const auto& c : cases) {
    TStringList sql = Lines(c.in);
    TwzQuery::CnvSQLLines(sql);
    TStringList want = Lines(c.out);
    // The counts must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(sql.Count(), want.Count());
    for (int i = 0; i < sql.Count(); ++i) EXPECT_EQ(sql[i], want[i]) << ToUtf8(sql[i]);
  }
}

TEST(JudgeLiveTest, RuleTable) {
  // A result is live when it comes from one table and its select list is made of plain columns.
  // Words are split at blanks, and a column followed by another word needs its comma attached:
  // "ID, NAME" passes, while "A , B", "ID NO" and "DISTINCT A" do not. A blank inside quotes does
  // not split.
  struct Case {
    const char16_t* sql;
    bool live;
  } cases[] = {
      {u"SELECT * FROM STKIHON WHERE ID = :ID", true},
      {u"SELECT ID, NAME FROM BUKA ORDER BY ID, NAME", true},
      {u"SELECT MAX(ID) FROM BUKA", false},
      {u"SELECT A.ID FROM BUKA A, KANYO B", false},
      {u"SELECT ID NO FROM BUKA", false},
      {u"SELECT ID FROM BUKA A INNER JOIN KANYO B ON A.ID = B.ID", false},
      {u"UPDATE BUKA SET NAME = 'x'", false},
      {u"INSERT INTO BUKA (ID) VALUES (1)", false},
      {u"DELETE FROM BUKA", false},
      {u"select id,name from buka", true},
      {u"SELECT A , B FROM T", false},
      {u"SELECT DISTINCT A FROM T", false},
      {u"SELECT * X FROM T", false},
      {u"SELECT A FROM T A GROUP BY A", true},
      {u"SELECT 'a b' FROM T", true},
      {u"", false},
      // without FROM the last word decides
      {u"SELECT A, B", true},
      {u"SELECT A,", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TwzQuery::JudgeLive(Lines({c.sql})), c.live) << ToUtf8(c.sql);
  // Tabs do not separate words; lines are joined with blanks.
  EXPECT_FALSE(TwzQuery::JudgeLive(Lines({u"SELECT\tA FROM T"})));
  EXPECT_TRUE(TwzQuery::JudgeLive(Lines({u"SELECT A,", u"B", u"FROM T"})));
}

TEST(FileExtTest, ExtensionAfterLastDelimiter) {
  EXPECT_EQ(UpperFileExt(u"C:\\VOR\\DB\\wzdt001.qdb"), u".QDB");
  // The dot belongs to a folder, and a search through the whole path would wrongly return
  // .X\WZCOM.
  EXPECT_EQ(UpperFileExt(u"C:\\VOR.X\\WZCOM"), u"");
  EXPECT_EQ(UpperFileExt(u"WzComDB"), u"");
  EXPECT_EQ(EmbeddedClientPath(u"C:\\APP"), u"C:\\APP\\fbembed.dll");
  // A trailing backslash is not doubled.
  EXPECT_EQ(EmbeddedClientPath(u"C:\\APP\\"), u"C:\\APP\\fbembed.dll");
}

// Gives each test a fresh database file with one row in BUKA, ID 1, and keeps its path for
// SetDatabaseName.
class WzQueryTest : public test::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    path = CreateDb(u"WZDT001.QDB",
                    {u"CREATE TABLE BUKA (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), RECNO INTEGER)",
                     u"INSERT INTO BUKA VALUES (1, 'Sales', 10)"});
  }
  // The engine's number of the attachment a query runs on.
  static int64_t Attachment(TwzQuery& q) {
    // This replaces the query's SQL and leaves it closed, so a caller has to set its own text
    // again before the next use.
    q.SQL().Clear();
    q.SQL().Add(u"SELECT CURRENT_CONNECTION AS C FROM RDB$DATABASE");
    q.Open();
    int64_t id = q.FieldByName(u"C")->AsLargeInt();
    q.Close();
    return id;
  }
  String path;
};

TEST_F(WzQueryTest, PrivateConnectionConnectsOnEveryOpen) {
  TwzQuery q;
  q.SetDatabaseName(path);
  ASSERT_NE(q.PrivateConnection(), nullptr);
  // The last 11 characters are the length of fbembed.dll; the folder in front depends on where the
  // test runs.
  EXPECT_EQ(q.DriverLink()->VendorLib().substr(q.DriverLink()->VendorLib().size() - 11), u"fbembed.dll");
  EXPECT_EQ(q.PrivateConnection()->ConnectionString(),
            u"DriverID=FB;Database=" + path + u";CharacterSet=UTF8;User_Name=SYSDBA");
  // Setting the name creates the connection, but connecting waits for Open.
  EXPECT_FALSE(q.PrivateConnection()->Connected());
  q.SQL().Add(u"select name from buka where id = :id");
  // The parameter is found as ID before Open although the line was added with :id.
  q.ParamByName(u"ID").SetAsInteger(1);
  q.Open();
  EXPECT_TRUE(q.PrivateConnection()->Connected());
  EXPECT_EQ(q.SQL()[0], u"SELECT NAME FROM BUKA WHERE ID = :ID");
  EXPECT_TRUE(q.RequestLive());
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"Sales");
  q.Close();
  EXPECT_FALSE(q.PrivateConnection()->Connected());
  // Each open connects anew; the engine's attachment is the one kept from the earlier open.
  EXPECT_EQ(Attachment(q), Attachment(q));

  // The query is opened first so that setting the name has an active result to close.
  q.Open();
  q.SetDatabaseName(path);  // the same name again: the old connection goes, closed, and a new one comes
  ASSERT_NE(q.PrivateConnection(), nullptr);
  EXPECT_FALSE(q.PrivateConnection()->Connected());
  EXPECT_FALSE(q.Active());
  // A file that does not exist still gets a private connection; the engine refuses the open.
  q.SetDatabaseName(DbPath(u"NONE.QDB"));
  ASSERT_NE(q.PrivateConnection(), nullptr);
  q.SQL().Clear();
  q.SQL().Add(u"SELECT 1 FROM RDB$DATABASE");
  EXPECT_THROW(q.Open(), EFDDBEngineException);
  EXPECT_FALSE(q.PrivateConnection()->Connected());
  EXPECT_FALSE(q.Active());

  q.SetDatabaseName(u"WzComDB");
  // The name has no .QDB extension, so the private connection is dropped and Open looks for a
  // registered one.
  EXPECT_EQ(q.PrivateConnection(), nullptr);
  q.SQL().Clear();
  q.SQL().Add(u"SELECT 1 FROM RDB$DATABASE");
  EXPECT_THROW(q.Open(), EDatabaseError);  // no such registered connection
}

TEST_F(WzQueryTest, RegisteredInfoConnectionIsSharedByName) {
  std::unique_ptr<TFBConnectCom> com;
  std::unique_ptr<TFBConnectKan> kan;
  TInfoConnectionTarget target{0, u"C:\\APP\\", DbPath(u"WZCOM.QDB"), path};
  OpenInfoConnections(true, true, target, com, kan);
  ASSERT_NE(kan->Connection(), nullptr);
  EXPECT_EQ(com->Connection(), nullptr);  // the common file does not exist: no connection
  EXPECT_TRUE(kan->Connection()->Connected());
  {
    TwzQuery a, b;
    // The lower-case path has to find the connection registered under the original spelling; the
    // equal attachment numbers below prove that both queries use it.
    a.SetDatabaseName(AnsiLowerCase(path));
    b.SetDatabaseName(path);
    EXPECT_EQ(a.PrivateConnection(), nullptr);
    EXPECT_EQ(Attachment(a), Attachment(b));
    EXPECT_TRUE(kan->Connection()->Connected());  // never disconnected by a query
  }
  kan->ExecuteWithConName(AnsiLowerCase(path), u"other");  // same file: nothing happens
  // The name is still the one given at registration and not "other", so the call left the existing
  // connection alone.
  EXPECT_EQ(kan->Connection()->ConnectionName(), u"WZINFO:" + path);
  FreeInfoConnections(com, kan);
  // Freeing also removes the registration, so later queries can no longer find the shared
  // connection by this path.
  EXPECT_EQ(FDManager().FindConnection(u"WZINFO:" + path), nullptr);

  TFBConnectKan notQdb(u"C:\\APP");
  // Cutting the last four characters removes .QDB, and without that extension no connection is
  // made.
  notQdb.ExecuteWithConName(path.substr(0, path.size() - 4), u"WZINFO:X");
  EXPECT_EQ(notQdb.Connection(), nullptr);
  target.SysKind = 2;
  OpenInfoConnections(true, true, target, com, kan);
  // With SysKind 2 not even the objects are created, although both flags are true. That differs
  // from the missing common file above, where the object exists without a connection.
  EXPECT_EQ(com, nullptr);
  EXPECT_EQ(kan, nullptr);
}

TEST_F(WzQueryTest, LiveResultIsWrittenBackAndExecSQLIsNotLive) {
  TwzQuery q;
  q.SetDatabaseName(path);
  q.SQL().Add(u"SELECT * FROM BUKA WHERE ID = :ID");
  q.ParamByName(u"ID").SetAsInteger(2);
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  q.Append();
  // The appended row counts as soon as Append is called, before Post writes it.
  EXPECT_FALSE(q.IsEmpty());
  q.FieldByName(u"ID")->SetAsInteger(2);
  q.FieldByName(u"NAME")->SetAsString(u"総務");
  q.Post();
  q.Close();

  q.SQL().Clear();
  q.SQL().Add(u"update buka set name = 'x' where id = 1");
  q.ExecSQL();
  EXPECT_FALSE(q.RequestLive());
  EXPECT_EQ(q.RowsAffected(), 1);

  q.SQL().Clear();
  q.SQL().Add(u"SELECT MAX(ID) M FROM BUKA");
  q.Open();
  EXPECT_FALSE(q.RequestLive());
  // The maximum is 2 because the row posted above reached the table.
  EXPECT_EQ(q.FieldByName(u"M")->AsInteger(), 2);
  // An aggregate has no row to write back to, so editing is refused.
  EXPECT_THROW(q.Edit(), EDatabaseError);
  q.Close();

  q.SQL().Clear();
  q.SQL().Add(u"SELECT NAME FROM BUKA WHERE ID = 2");
  q.Open();
  EXPECT_EQ(q.FieldByName(u"NAME")->AsString(), u"総務");
}

}  // namespace
}  // namespace wz
