// The data grid with a column that offers a pick list, its editor open on the second record and
// the list dropped down under the cell, the cell's value chosen in it.
#include "tools/uishow/pages.h"
#include "tools/uishow/staff_table.h"
#include "ui/grids/data/ss_db_grid.h"

namespace wz {

std::unique_ptr<TForm> MakePickListPage() {
  TStaffGridPage page = MakeStaffGridPage(u"選択リスト");
  TssDBGrid* grid = page.Grid;
  TssDBGridColumns& columns = grid->Columns();
  for (const char16_t* name : {u"CODE", u"NAME", u"KANA"}) columns.Add()->SetFieldName(name);
  TssColumn* name = columns[1];
  name->Title().SetCaption(u"氏名（選択）");
  name->SetWidth(130);
  name->SetDropDownRows(5);
  for (const char16_t* v : {u"山田　太郎", u"鈴木　花子", u"佐藤　一郎", u"田中　美咲", u"高橋　健", u"伊藤　由美"})
    name->PickList().Add(v);
  page.Data->Query.Open();
  page.Data->Query.Next();
  page.Form->OnShow = [grid](TObject*) {
    grid->SetFocus();
    grid->SetSelectedIndex(1);
    grid->ShowEditor();
    if (auto* edit = dynamic_cast<TDBGridInplaceEdit*>(grid->InplaceEditor())) edit->DropDown();
  };
  return std::move(page.Form);
}

}  // namespace wz
