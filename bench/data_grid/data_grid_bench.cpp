// A record-number data grid of 20 visible rows over a table of 10,000 rows of a real database
// file, scrolled by pages with the scroll bar (each page moves the dataset and paints the form),
// from the first record to the last and round again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "dbaccess/wz_query.h"
#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/rtl/number_text.h"
#include "platform/vcl/application.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scroll_bars.h"
#include "platform/win/path_mapper.h"
#include "ui/grids/data/ss_db_grid.h"

using namespace wz;

namespace {

constexpr int kRows = 10000;

struct Fixture {
  std::string root;
  TFDConnection con;
  TFDQuery q;
  TDataSource source;
  std::unique_ptr<TForm> form;
  TssDBGrid* grid = nullptr;

  Fixture() {
    std::string templ = (std::filesystem::temp_directory_path() / "wzbench-XXXXXX").string();
    root = mkdtemp(templ.data());
    PathMapper::SetSuiteRoot(root);
    std::filesystem::create_directories(PathMapper::ToHost(u"C:\\VOR\\DB"));
    String path = u"C:\\VOR\\DB\\GRID.QDB";
    {
      TFDConnection c;
      SetFBConnectParams(c, path);
      c.Params().Add(u"CreateDatabase=Yes");
      c.Open();
      c.ExecSQL(u"CREATE TABLE NUMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), AMOUNT INTEGER)");
      c.ExecSQL(
          u"INSERT INTO NUMS WITH RECURSIVE R (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL "
          u"SELECT I + 1 FROM R WHERE I < 99) SELECT N, 'name' || N, N * 10 FROM "
          u"(SELECT A.I * 100 + B.I + 1 AS N FROM R A CROSS JOIN R B) WHERE N <= " +
          IntToStr(kRows));
    }
    SetFBConnectParams(con, path);
    q.SetConnection(&con);
    q.SetSQLText(u"SELECT * FROM NUMS ORDER BY ID");
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 640, 480);
    grid = new TssDBGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 600, 300);
    source.SetDataSet(&q);
    grid->SetDataSource(&source);
    form->Show();
    q.Open();
    grid->SetClientHeight(grid->RowHeights(0) + 1 + 20 * (grid->DefaultRowHeight() + 1));
    Application().ProcessMessages();
  }
  ~Fixture() {
    form.reset();
    q.Close();
    con.Close();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// One database for the process: the engine keeps the lock folder of the first suite root it saw.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_DataGridPageDownAndPaint(benchmark::State& state) {
  Fixture& f = Shared();
  f.q.First();
  for (auto _ : state) {
    if (f.q.Eof()) f.q.First();
    f.grid->Perform(WM_VSCROLL, SB_PAGEDOWN);
    benchmark::DoNotOptimize(f.form->WindowImage());
  }
  state.counters["records"] = f.q.RecordCount();
  state.counters["rows"] = f.grid->VisibleRowCount();
}
BENCHMARK(BM_DataGridPageDownAndPaint)->Unit(benchmark::kMillisecond);

void BM_DataGridPageDownOnly(benchmark::State& state) {
  Fixture& f = Shared();
  f.q.First();
  for (auto _ : state) {
    if (f.q.Eof()) f.q.First();
    f.grid->Perform(WM_VSCROLL, SB_PAGEDOWN);
  }
}
BENCHMARK(BM_DataGridPageDownOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
