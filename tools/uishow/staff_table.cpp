/*
 * Makes a throwaway database under a temporary suite root and offers it to a page through a
 * connection, a query and a data source chained together. The constructor fills the table over a
 * connection of its own, then sets up the members without opening them. MakeStaffGridPage hangs
 * the table and a grid on one form, so freeing the form closes the data and removes the folder.
 * The suite root is static state of PathMapper, not of the table.
 */
#include "tools/uishow/staff_table.h"

#include <stdlib.h>

#include <filesystem>

#include "dbaccess/wz_query.h"
#include "platform/data/database_attachments.h"
#include "platform/rtl/number_text.h"
#include "platform/win/path_mapper.h"
#include "ui/grids/data/ss_db_grid.h"
#include "wzeinfo/exception.h"

namespace wz {

TStaffTable::TStaffTable(TComponent* AOwner) : TComponent(AOwner) {
  std::string templ = (std::filesystem::temp_directory_path() / "uishow-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so templ holds the real folder name afterwards.
  if (!::mkdtemp(templ.data())) throw Exception(u"cannot make a temporary folder");
  Root = templ;
  // Must come before the mapping of C:\DB below, which resolves under this root.
  PathMapper::SetSuiteRoot(Root);
  std::filesystem::create_directories(PathMapper::ToHost(u"C:\\DB"));
  const String path = u"C:\\DB\\STAFF.QDB";
  {
    // The create option stays on this short-lived connection; the member Connection gets the same
    // path without it and so opens the existing file.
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
    // Codes run from 1001 to 1040 and the eight names repeat: i = 9 gives code 1010, the second
    // name and salary 213300.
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

TStaffTable::~TStaffTable() {
  // The query closes before its connection, and both before their files are deleted.
  Query.Close();
  Connection.Close();
  DatabaseAttachments::LetGo();  // the engine's lock folder lies under the root too
  std::error_code ec;
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(Root, ec);
}

TStaffGridPage MakeStaffGridPage(const String& Caption) {
  TStaffGridPage page;
  page.Form = std::make_unique<TForm>(nullptr);
  page.Form->SetCaption(Caption);
  page.Form->Font().SetName(u"ＭＳ Ｐゴシック");
  page.Form->Font().SetSize(10);
  page.Form->SetClientSize(420, 250);
  // The form owns both the table and the grid, so the raw pointers in page are valid only while
  // the form lives.
  page.Data = new TStaffTable(page.Form.get());
  page.Grid = new TssDBGrid(page.Form.get());
  page.Grid->SetParent(page.Form.get());
  page.Grid->SetBounds(8, 8, 404, 234);
  page.Grid->SetDataSource(&page.Data->Source);
  page.Form->SetActiveControlOnLoad(page.Grid);
  return page;
}

}  // namespace wz
