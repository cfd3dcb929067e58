// One employee-sized row (an ID and 160 columns of text, integers, money and dates) read by ID on
// the ODBC back end: through the query object on a registered connection, and through bare ODBC
// calls on the same connection's handle, each reading every column. Runs against a PostgreSQL
// server of its own (tests/support), as the tests do.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <string>

#include "platform/data/connection.h"
#include "platform/data/odbc_driver.h"
#include "platform/data/query.h"
#include "platform/rtl/number_text.h"
#include "tests/support/postgres_server.h"

using namespace wz;

namespace {

constexpr int kGroups = 40;  // 4 column types each
constexpr int kRows = 500;
// A name of its own: the employee benchmarks register the company's connection as "WzKanyoDB".
constexpr char16_t kConnection[] = u"WzBenchDB";

struct Fixture {
  test::PostgresServer& server = test::PostgresServer::Instance();
  std::string db = server.CreateDatabase("bench");
  TFDConnection con;

  Fixture() {
    std::string cols = "STFID integer PRIMARY KEY";
    for (int i = 0; i < kGroups; ++i)
      cols += ", T" + std::to_string(i) + " varchar(40), N" + std::to_string(i) + " integer, M" + std::to_string(i) +
              " numeric(19,4), D" + std::to_string(i) + " timestamp(3)";
    server.Execute(db, "CREATE TABLE dbo.STAFF (" + cols + ")");
    std::string values;
    for (int i = 0; i < kGroups; ++i)
      values +=
          ", '山田太郎' || g, g + " + std::to_string(i) + ", g * 1.2345, timestamp '2020-04-01' + g * interval '1 day'";
    server.Execute(
        db, "INSERT INTO dbo.STAFF SELECT g" + values + " FROM generate_series(1, " + std::to_string(kRows) + ") g");
    con.SetDriverName(u"ODBC");
    con.Params().Add(u"ODBCAdvanced=" + server.AdminConnectionText(db));
    con.SetConnectionName(kConnection);
    con.Open();
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_QueryObject(benchmark::State& state) {
  Fixture& f = F();
  TFDQuery q;
  q.SetConnectionName(kConnection);
  q.SetSQLText(u"SELECT * FROM STAFF WHERE STFID = :STFID");
  int id = 0;
  for (auto _ : state) {
    q.ParamByName(u"STFID").SetAsInteger(id++ % kRows + 1);
    q.Open();
    int64_t sum = 0;
    for (int i = 0; i < q.FieldCount(); ++i) sum += static_cast<int64_t>(q.Fields()[i]->Value().Type());
    benchmark::DoNotOptimize(sum);
    q.Close();
  }
  (void)f;
}
BENCHMARK(BM_QueryObject)->Unit(benchmark::kMicrosecond);

void BM_BareOdbc(benchmark::State& state) {
  Fixture& f = F();
  auto* session = dynamic_cast<OdbcSession*>(&f.con.Session());
  SQLHSTMT h = nullptr;
  SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(session->Handle()), &h);
  const std::u16string sql = u"SELECT * FROM STAFF WHERE STFID = ?";
  SQLPrepareW(h, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(sql.c_str())), SQL_NTS);
  SQLINTEGER id = 0;
  SQLLEN ind = 0;
  SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, &ind);
  SQLSMALLINT cols = 0;
  int n = 0;
  for (auto _ : state) {
    id = n++ % kRows + 1;
    SQLExecute(h);
    SQLNumResultCols(h, &cols);
    int64_t sum = 0;
    if (SQLFetch(h) == SQL_SUCCESS) {
      // Each column read as its type asks, as the driver does: ID, then text, integer, money, date.
      for (SQLUSMALLINT c = 1; c <= cols; ++c) {
        SQLLEN len = 0;
        if (c == 1 || (c - 2) % 4 == 1) {
          SQLBIGINT v = 0;
          SQLGetData(h, c, SQL_C_SBIGINT, &v, 0, &len);
          sum += v;
        } else if ((c - 2) % 4 == 0) {
          SQLWCHAR buf[4096];
          SQLGetData(h, c, SQL_C_WCHAR, buf, sizeof buf, &len);
          sum += len;
        } else if ((c - 2) % 4 == 2) {
          char buf[64];
          SQLGetData(h, c, SQL_C_CHAR, buf, sizeof buf, &len);
          sum += len;
        } else {
          SQL_TIMESTAMP_STRUCT t;
          SQLGetData(h, c, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &len);
          sum += t.day;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
    SQLCloseCursor(h);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, h);
}
BENCHMARK(BM_BareOdbc)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
