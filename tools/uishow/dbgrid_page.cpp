// The record-number data grid over a table of a real database file made for the picture: titles,
// the indicator on the record being edited, right-aligned numbers, a column pen and a record pen,
// the fixed lines in a colour of their own.
#include <stdlib.h>

#include <filesystem>

#include "dbaccess/wz_query.h"
#include "platform/data/connection.h"
#include "platform/data/data_source.h"
#include "platform/data/query.h"
#include "platform/rtl/number_text.h"
#include "platform/win/path_mapper.h"
#include "tools/uishow/pages.h"
#include "ui/grids/data/ss_db_grid.h"
#include "wzeinfo/exception.h"

namespace wz {

namespace {

// The database and its query live as long as the form; the folder goes with them.
class TPageData : public TComponent {
public:
  explicit TPageData(TComponent* AOwner) : TComponent(AOwner) {
    std::string templ = (std::filesystem::temp_directory_path() / "uishow-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw Exception(u"cannot make a temporary folder");
    Root = templ;
    PathMapper::SetSuiteRoot(Root);
    std::filesystem::create_directories(PathMapper::ToHost(u"C:\\DB"));
    const String path = u"C:\\DB\\STAFF.QDB";
    {
      TFDConnection c;
      SetFBConnectParams(c, path);
      c.Params().Add(u"CreateDatabase=Yes");
      c.Open();
      c.ExecSQL(
          u"CREATE TABLE STAFF (CODE INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), KANA VARCHAR(20), "
          u"SALARY INTEGER)");
      const char16_t* names[][2] = {{u"山田　太郎", u"ﾔﾏﾀﾞ ﾀﾛｳ"}, {u"鈴木　花子", u"ｽｽﾞｷ ﾊﾅｺ"},
                                    {u"佐藤　一郎", u"ｻﾄｳ ｲﾁﾛｳ"}, {u"田中　美咲", u"ﾀﾅｶ ﾐｻｷ"},
                                    {u"高橋　健", u"ﾀｶﾊｼ ｹﾝ"},    {u"伊藤　由美", u"ｲﾄｳ ﾕﾐ"},
                                    {u"渡辺　誠", u"ﾜﾀﾅﾍﾞ ﾏｺﾄ"},  {u"中村　愛", u"ﾅｶﾑﾗ ｱｲ"}};
      for (int i = 0; i < 40; ++i) {
        const auto& n = names[i % 8];
        c.ExecSQL(u"INSERT INTO STAFF VALUES (" + IntToStr(1001 + i) + u", '" + n[0] + u"', '" + n[1] + u"', " +
                  IntToStr(180000 + i * 3700) + u")");
      }
    }
    SetFBConnectParams(Connection, path);
    Query.SetConnection(&Connection);
    Query.SetRequestLive(true);
    Query.SetSQLText(u"SELECT * FROM STAFF ORDER BY CODE");
    Source.SetDataSet(&Query);
  }
  ~TPageData() override {
    Query.Close();
    Connection.Close();
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }
  std::string Root;
  TFDConnection Connection;
  TFDQuery Query;
  TDataSource Source;
};

}  // namespace

std::unique_ptr<TForm> MakeDbGridPage() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"データグリッド");
  form->Font().SetName(u"ＭＳ Ｐゴシック");
  form->Font().SetSize(10);
  form->SetClientSize(420, 250);
  auto* data = new TPageData(form.get());  // made first, freed last
  auto* grid = new TssDBGrid(form.get());
  grid->SetParent(form.get());
  grid->SetBounds(8, 8, 404, 234);
  grid->SetDataSource(&data->Source);
  data->Query.Open();
  grid->SetUseFixedLineColor(true);
  grid->SetFixedLineColor(clNavy);
  grid->SetColLine(2, TPen{clNavy, 2});
  grid->SetRowLine(4, TPen{clMaroon, 2});
  data->Query.MoveBy(2);
  grid->SetSelectedIndex(1);
  data->Query.Edit();
  form->SetActiveControlOnLoad(grid);
  return form;
}

}  // namespace wz
