// One employee read on the SQL Server edition (PostgreSQL standing in, as in the tests): through
// the export WZSTAFF_GETSTAFFREC, and the reader's own SELECT through bare ODBC calls on the same
// company connection, reading every column by its type. The bare side builds its statement
// texts before the timed loop.
#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dbaccess/server_fixture.h"
#include "foundation/environment/product_context.h"
#include "interface/exports/library_lifecycle.h"
#include "interface/record_columns.h"
#include "platform/data/connection.h"
#include "platform/data/odbc_driver.h"
#include "platform/rtl/string_list.h"
#include "platform/win/module_path.h"
#include "platform/win/path_mapper.h"
#include "records/staff/exp_staff.h"
#include "tests/support/edition_kind.h"
#include "tests/support/postgres_server.h"
#include "tools/wzsuite/suite_setup.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/staff_exports.h"

using namespace wz;

namespace {

// Times the reading of one employee row in two ways over the same company and the same ODBC
// connection. A fixture built on the first call to Get() sets up the server databases, loads the
// library and writes kStaff employees; both benchmarks then walk IDs 1 to 50 in turn. The export
// side fills a whole record per call, while the bare side executes a ready text, fetches the row
// and pulls the columns one by one into a running sum. Setup falls outside both timed loops
// because Get() is called before them.
constexpr int kStaff = 50;

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read as soon as this returns.
void WriteHostFile(const String& windowsPath, const std::string& bytes) {
  const std::filesystem::path host = PathMapper::ToHost(windowsPath);
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << bytes;
}

// A company of the SQL Server edition selected in this process, with kStaff employees whose
// every field holds a value.
class ServerStaffCompany {
public:
  static ServerStaffCompany& Get() {
    static ServerStaffCompany company;
    return company;
  }

  // The order matters: the configuration file, login settings and both databases are in place
  // before LibraryLoad and WZ_INITKANYO run, and the employees are written last, through the
  // opened company.
  ServerStaffCompany() : FRoot(MakeRoot()), FSuite(FRoot), FEdition(test::HoldEditionKind(3)) {
    const String program = wzsuite::kProgramFolder;
    WriteHostFile(program + u"\\Wz4SvCnf.ini", test::ServerConfiguration());
    test::WriteServerLoginSettings("pw0");
    test::PostgresServer& server = test::PostgresServer::Instance();
    test::ProvideServerDatabase("TWZCOM", "WZADMIN");
    server.CreateCommonSchema("TWZCOM");
    // Company 1 is entered here under the database name created just below; WZ_INITKANYO later
    // gets the same number.
    server.Execute("TWZCOM", "INSERT INTO dbo.KANYOTBL VALUES (1, 'TWZID001');");
    test::ProvideServerDatabase("TWZID001", "WZ001");
    server.CreateCompanySchema("TWZID001");
    SetLibraryFileName(program + u"\\libwzeinfo.so");
    InitProductContext();
    LibraryLoad();
    WZ_INITKANYO(1, 0);
    for (int i = 1; i <= kStaff; ++i) {
      TWZ_STAFF_Rec rec = test::FillEveryField<TWZ_STAFF_Rec>(test::kStaffColumns, 3, 1, 0, 0, u'社');
      // The ID is cleared for each new employee. The benchmarks ask for IDs 1 to kStaff, so these
      // writes have to yield exactly those numbers.
      rec.ID = 0;
      rec.UpdKdn = 0;
      rec.ShoteiTime.Raw = 73000;
      if (!WZSTAFF_UPDATESTFKIHON(&rec)) throw std::runtime_error("cannot write an employee");
    }
  }
  ~ServerStaffCompany() {
    WZ_FINALKANYO();
    LibraryUnload();
    std::filesystem::remove_all(FRoot);
  }
  TFDConnection& Connection() const { return *FDManager().FindConnection(u"WzKanyoDB"); }

private:
  static std::string MakeRoot() {
    std::string templ = (std::filesystem::temp_directory_path() / "wzodbcbench-XXXXXX").string();
    // mkdtemp replaces the X's inside templ itself, so the string returned below is the real
    // folder name.
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    return templ;
  }
  std::string FRoot;
  wzsuite::SuiteSetup FSuite;
  std::unique_ptr<TssSharedMemory> FEdition;
};

void BM_StaffRecordThroughExport(benchmark::State& state) {
  ServerStaffCompany::Get();
  TWZ_STAFF_Rec rec;
  int n = 0;
  for (auto _ : state) {
    // n runs 0, 1, ... 49, 50, which asks for IDs 1, 2, ... 50 and then 1 again.
    if (!WZSTAFF_GETSTAFFREC(n++ % kStaff + 1, &rec)) state.SkipWithError("no employee");
    benchmark::DoNotOptimize(rec);
  }
}
BENCHMARK(BM_StaffRecordThroughExport)->Unit(benchmark::kMicrosecond);

void BM_StaffRecordBareOdbc(benchmark::State& state) {
  ServerStaffCompany& company = ServerStaffCompany::Get();
  // The statement handle is allocated on the library's own connection, so neither side pays for a
  // login.
  auto* session = dynamic_cast<OdbcSession*>(&company.Connection().Session());
  std::vector<std::u16string> texts;
  for (int id = 1; id <= kStaff; ++id) {
    TStringList sql;
    TExpStaff::BuildSql(sql, id);
    // The text for an ID sits at index ID - 1, so n % kStaff visits the employees in the same
    // order as the export side.
    texts.push_back(sql.Text());
  }
  SQLHSTMT h = nullptr;
  SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(session->Handle()), &h);
  // The column types, asked once.
  SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(texts[0].data()), SQL_NTS);
  SQLSMALLINT cols = 0;
  SQLNumResultCols(h, &cols);
  // ODBC numbers columns from 1; the extra element leaves index 0 unused and lets c index
  // directly.
  std::vector<SQLSMALLINT> types(cols + 1);
  for (SQLUSMALLINT c = 1; c <= cols; ++c) {
    SQLSMALLINT nameLength = 0, nullable = 0, digits = 0;
    SQLULEN size = 0;
    SQLWCHAR name[128];
    SQLDescribeColW(h, c, name, 128, &nameLength, &types[c], &size, &digits, &nullable);
  }
  // The cursor has to be closed before the same handle can execute the next text; the timed loop
  // does this after each row too.
  SQLCloseCursor(h);
  int n = 0;
  for (auto _ : state) {
    SQLExecDirectW(h, reinterpret_cast<SQLWCHAR*>(texts[n++ % kStaff].data()), SQL_NTS);
    int64_t sum = 0;
    if (SQLFetch(h) == SQL_SUCCESS) {
      for (SQLUSMALLINT c = 1; c <= cols; ++c) {
        SQLLEN len = 0;
        switch (types[c]) {
          case SQL_INTEGER:
          case SQL_SMALLINT:
          case SQL_BIGINT: {
            // A NULL column leaves v untouched, so it adds 0.
            SQLBIGINT v = 0;
            SQLGetData(h, c, SQL_C_SBIGINT, &v, 0, &len);
            sum += v;
            break;
          }
          case SQL_TYPE_DATE:
          case SQL_TYPE_TIMESTAMP: {
            SQL_TIMESTAMP_STRUCT t;
            SQLGetData(h, c, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &len);
            sum += t.day;
            break;
          }
          case SQL_NUMERIC:
          case SQL_DECIMAL: {
            // Exact numerics are fetched as text, which keeps their digits; the length goes into
            // the sum.
            char buf[64];
            SQLGetData(h, c, SQL_C_CHAR, buf, sizeof buf, &len);
            sum += len;
            break;
          }
          default: {
            // len counts bytes, not characters: a text of three UTF-16 units adds 6.
            SQLWCHAR buf[4096];
            SQLGetData(h, c, SQL_C_WCHAR, buf, sizeof buf, &len);
            sum += len;
          }
        }
      }
    }
    benchmark::DoNotOptimize(sum);
    SQLCloseCursor(h);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, h);
}
BENCHMARK(BM_StaffRecordBareOdbc)->Unit(benchmark::kMicrosecond);

}  // namespace
