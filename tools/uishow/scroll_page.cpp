// A form smaller than what it holds: twelve labelled edits in a column and a wide note, so that
// both scroll bars show; the view is scrolled to the ninth edit, as a Tab to it would.
#include "platform/vcl/edit.h"
#include "platform/vcl/label.h"
#include "tools/uishow/pages.h"

namespace wz {

std::unique_ptr<TForm> MakeScrollPage() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"スクロールする画面");
  form->SetBorderStyle(TFormBorderStyle::bsSingle);
  form->SetClientSize(320, 220);
  TEdit* ninth = nullptr;
  for (int i = 0; i < 12; ++i) {
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    label->SetBounds(16, 20 + i * 36, 90, 18);
    label->SetCaption(u"項目 " + AsciiToString(std::to_string(i + 1)));
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(110, 16 + i * 36, 160, 24);
    edit->SetText(u"値 " + AsciiToString(std::to_string(i + 1)));
    edit->SetTabStop(true);
    if (i == 8) ninth = edit;
  }
  auto* note = new TLabel(form.get());
  note->SetParent(form.get());
  note->SetBounds(16, 460, 480, 18);
  note->SetCaption(u"この行は画面の幅より長いので横にもスクロールします。");
  form->Show();
  ninth->SetFocus();
  return form;
}

}  // namespace wz
