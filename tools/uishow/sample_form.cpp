/*
 * Builds two kinds of form from child controls that the form itself owns: a fixed login dialog and
 * a generated grid. The dialog's constructor does all the layout, so the form is complete once
 * made, and MakeSamplePage just creates it without an owner, leaving its lifetime to the returned
 * pointer. MakeGridForm shares no state with the dialog and works out each position from the
 * requested size and count.
 */
#include "tools/uishow/sample_form.h"

#include "platform/vcl/button.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/label.h"
#include "tools/uishow/pages.h"

namespace wz {

namespace {

// A label whose text runs upwards, drawn with a font turned by 90 degrees.
class TTurnedLabel : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    TCanvas& c = Canvas();
    c.Font = Font();
    // Orientation counts tenths of a degree, anticlockwise. It is set after the font is copied,
    // since the copy would overwrite it.
    c.Font.SetOrientation(900);
    c.Brush.Style = TBrushStyle::bsClear;
    // Turned text runs up from its starting point, so it starts at the bottom edge: a label 150
    // high begins at y = 150.
    c.TextOut(0, Height(), Caption());
  }
};

}  // namespace

TSampleForm::TSampleForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(u"サーバー接続の設定");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  Position = TPosition::poScreenCenter;
  Font().SetName(u"ＭＳ Ｐゴシック");
  Font().SetSize(11);
  SetClientSize(420, 230);
  auto* title = Place<TLabel>(this, 40, 12, 360, 20, u"データベースサーバーのログイン情報を入力してください。");
  title->Font().SetStyle(fsBold);
  title->Font().SetSize(11);
  auto* userLabel = Place<TLabel>(this, 40, 48, 100, 20, u"ユーザー名(&U)");
  auto* user = Place<TEdit>(this, 150, 44, 220, 24, u"");
  user->SetText(u"sa");
  // Links the label's Alt+U accelerator to the edit, as a label cannot take the focus itself.
  userLabel->FocusControl = user;
  Place<TLabel>(this, 40, 84, 100, 20, u"パスワード(&P)");
  auto* password = Place<TEdit>(this, 150, 80, 220, 24, u"");
  password->SetPasswordChar(u'●');
  password->SetText(u"secret");
  auto* note =
      Place<TLabel>(this, 40, 116, 330, 44, u"接続できないときは、管理者に問い合わせてください。\rエラーコード：0042");
  note->WordWrap = true;
  note->Font().SetColor(clRed);
  auto* turned = Place<TTurnedLabel>(this, 10, 12, 20, 150, u"接続設定");
  turned->Font().SetName(u"ＭＳ 明朝");
  auto* ok = Place<TButton>(this, 150, 180, 80, 28, u"ＯＫ");
  ok->SetDefault(true);
  ok->ModalResult = mrOk;
  auto* cancel = Place<TButton>(this, 240, 180, 80, 28, u"キャンセル");
  cancel->Cancel = true;
  cancel->ModalResult = mrCancel;
  auto* help = Place<TButton>(this, 330, 180, 80, 28, u"ヘルプ(&H)");
  help->SetEnabled(false);
}

std::unique_ptr<TForm> MakeSamplePage() { return std::make_unique<TSampleForm>(nullptr); }

std::unique_ptr<TForm> MakeGridForm(int Width, int Height, int Count) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"一覧");
  form->SetClientSize(Width, Height);
  form->Font().SetName(u"ＭＳ Ｐゴシック");
  // Rows are rounded up: 7 controls give (7 + 4) / 5 = 2 rows. A Count of 0 gives 0 rows, hence
  // the guard before the division below.
  int columns = 5, cellW = Width / columns, rows = (Count + columns - 1) / columns;
  int cellH = rows ? Height / rows : Height;
  for (int i = 0; i < Count; ++i) {
    int x = (i % columns) * cellW + 4, y = (i / columns) * cellH + 2, w = cellW - 8, h = std::min(cellH - 4, 24);
    switch (i % 3) {
      case 0: Place<TLabel>(form.get(), x, y, w, h, u"社員番号 " + AsciiToString(std::to_string(i))); break;
      case 1: Place<TEdit>(form.get(), x, y, w, h, u"")->SetText(u"給与" + AsciiToString(std::to_string(i))); break;
      // The remainder keeps the accelerator to one digit, so control 14 gets Alt+4.
      default: Place<TButton>(form.get(), x, y, w, h, u"実行(&" + AsciiToString(std::to_string(i % 10)) + u")"); break;
    }
  }
  return form;
}

}  // namespace wz
