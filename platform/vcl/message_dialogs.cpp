#include "platform/vcl/message_dialogs.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"

namespace wz {

namespace {

class TMessageForm : public TForm {
  WZ_CLASS(TMessageForm, TForm)
public:
  explicit TMessageForm(const String& Msg) : TForm(nullptr) {
    SetBorderStyle(TFormBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetCaption(Application().Title);
    auto* text = new TLabel(this);
    text->SetParent(this);
    text->ShowAccelChar = false;
    text->SetCaption(Msg);
    // The text's own extent decides the size, as the platform lays its message forms out.
    TCanvas& c = text->Canvas();
    c.Font = text->Font();
    TRect r{0, 0, 400, 0};
    DrawText(c.Handle(), Msg, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    text->SetBounds(12, 12, r.Width(), r.Height());
    auto* ok = new TButton(this);
    ok->SetParent(this);
    ok->SetCaption(u"OK");
    ok->ModalResult = mrOk;
    ok->SetDefault(true);
    ok->Cancel = true;
    int width = std::max(r.Width() + 24, 75 + 24);
    ok->SetBounds((width - 75) / 2, r.Height() + 24, 75, 25);
    SetClientSize(width, r.Height() + 24 + 25 + 12);
  }
};

}  // namespace

void ShowMessage(const String& Msg) {
  TMessageForm form(Msg);
  form.ShowModal();
}

}  // namespace wz
