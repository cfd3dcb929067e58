// The in-house edits on one form: the text and number modes, the password field, the mask edit
// base, and the focus colour on the first field.
#include "platform/vcl/label.h"
#include "tools/uishow/pages.h"
#include "ui/controls/ss_edit.h"

namespace wz {

namespace {

// Rows are 34 pixels apart: row 2 has its edit at 84 and its label at 88. The mode is set here,
// before the caller adds limits and a value.
TssEdit* Field(TWinControl* parent, int row, const String& caption, TInputMode mode, int width) {
  int top = 16 + row * 34;
  Place<TLabel>(parent, 16, top + 4, 150, 20)->SetCaption(caption);
  auto* edit = Place<TssEdit>(parent, 170, top, width, 24);
  edit->SetInputMode(mode);
  return edit;
}

}  // namespace

std::unique_ptr<TForm> MakeEditsPage() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"入力欄");
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->Font().SetName(u"ＭＳ Ｐゴシック");
  form->Font().SetSize(11);
  // Seven rows: six from Field and the mask edit as row 6. Another row needs a larger factor here.
  form->SetClientSize(420, 16 + 7 * 34);

  auto* name = Field(form.get(), 0, u"氏名（F8で消去）", TInputMode::imX_Konzai, 220);
  name->SetMaxLenMoji(20);
  name->SetText(u"山田　太郎");
  // 0x77 is the virtual-key code of F8, the key named in the caption, with no shift keys.
  name->SetClearKey(ShortCut(0x77, 0));
  auto* kana = Field(form.get(), 1, u"フリガナ（半角）", TInputMode::imX_Kana, 220);
  kana->SetMaxLenMoji(20);
  kana->SetText(u"ﾔﾏﾀﾞ ﾀﾛｳ");
  auto* pay = Field(form.get(), 2, u"支給額（電卓）", TInputMode::imDentaku, 120);
  pay->SetMaxLenSeisu(9);
  pay->SetNumFormat(u"#,###");
  pay->SetAsInteger(1234567);
  auto* rate = Field(form.get(), 3, u"料率（%）", TInputMode::imNumeric, 80);
  rate->SetMaxLenSeisu(3);
  rate->SetMaxLenSyosu(2);
  rate->SetAsDouble(9.15);
  auto* tooBig = Field(form.get(), 4, u"桁あふれ", TInputMode::imNumeric, 80);
  tooBig->SetMaxLenSeisu(3);
  // Four digits against the limit of three set just before, so the field shows the overflow case.
  tooBig->SetAsInteger(1234);
  auto* password = Field(form.get(), 5, u"パスワード", TInputMode::imPassWord, 150);
  password->SetText(u"secret");

  Place<TLabel>(form.get(), 16, 16 + 6 * 34 + 4, 150, 20)->SetCaption(u"郵便番号");
  // Field makes only TssEdit, so its row arithmetic is repeated here for row 6.
  auto* zip = Place<TssCustomMaskEdit>(form.get(), 170, 16 + 6 * 34, 100, 24);
  // The 0 in the second part keeps literals out of the text, so 1000001 is given without its
  // hyphen and shows as 100-0001.
  zip->SetEditMask(u"000-0000;0;_");
  zip->SetText(u"1000001");
  form->SetActiveControlOnLoad(name);
  return form;
}

}  // namespace wz
