// The in-house edits on one form: the edit bases with their clear key, one focused.
#include "platform/vcl/label.h"
#include "tools/uishow/pages.h"
#include "ui/controls/ss_custom_edit.h"

namespace wz {

namespace {

template <typename T>
T* Place(TWinControl* parent, int left, int top, int width, int height) {
  auto* c = new T(parent);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

void Caption(TWinControl* parent, int top, const String& text) {
  Place<TLabel>(parent, 16, top + 4, 150, 20)->SetCaption(text);
}

}  // namespace

std::unique_ptr<TForm> MakeEditsPage() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"入力欄");
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->Font().SetName(u"ＭＳ Ｐゴシック");
  form->Font().SetSize(11);
  form->SetClientSize(420, 120);
  Caption(form.get(), 16, u"氏名（F8で消去）");
  auto* name = Place<TssCustomEdit>(form.get(), 170, 16, 220, 24);
  name->SetText(u"山田　太郎");
  name->SetClearKey(ShortCut(0x77, 0));
  Caption(form.get(), 52, u"郵便番号");
  auto* zip = Place<TssCustomMaskEdit>(form.get(), 170, 52, 100, 24);
  zip->SetEditMask(u"000-0000;0;_");
  zip->SetText(u"1000001");
  form->SetActiveControlOnLoad(name);
  return form;
}

}  // namespace wz
