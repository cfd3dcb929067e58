/*
 * Builds and shows modal message boxes. ShowMessage and both MessageDlg forms reduce their
 * arguments to a caption, an icon number, a button list and a cancel index, and pass them to
 * ShowMessageForm. That makes a form sized to its text and buttons, and its modal result is the
 * answer.
 */
#include "platform/vcl/message_dialogs.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/system_icons.h"

namespace wz {

namespace {

class TMessageForm : public TForm {
  WZ_CLASS(TMessageForm, TForm)
public:
  TMessageForm(const String& Msg, const String& Caption, TBitmap* Icon, const std::vector<TMessageButton>& Buttons,
               int CancelIndex)
      : TForm(nullptr) {
    SetBorderStyle(TFormBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetCaption(Caption);
    int indent = 12;
    if (Icon) {
      auto* image = new TImage(this);
      image->SetParent(this);
      image->SetBounds(12, 12, Icon->Width(), Icon->Height());
      image->SetTransparent(true);
      image->Picture().Assign(*Icon);
      // A 32 pixel wide icon moves the text to 12 + 32 + 12 = 56.
      indent = 12 + Icon->Width() + 12;
    }
    auto* text = new TLabel(this);
    text->SetParent(this);
    // An "&" in the message is shown as it is; DT_NOPREFIX below measures it the same way.
    text->ShowAccelChar = false;
    text->SetCaption(Msg);
    // The text's own extent decides the size, as the platform lays its message forms out.
    TCanvas& c = text->Canvas();
    c.Font = text->Font();
    // Lines wrap at 400 pixels; the call replaces the rectangle with the extent the text needs.
    TRect r{0, 0, 400, 0};
    DrawText(c.Handle(), Msg, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    text->SetBounds(indent, 12, r.Width(), r.Height());
    const int count = static_cast<int>(Buttons.size());
    const int row = count * 75 + (count - 1) * 6;
    // With a 32 pixel icon, a text 100 wide and two buttons, the text needs 168 and the row 156 +
    // 24, so the width is 180. The buttons then start at 12 and 93.
    const int width = std::max(indent + r.Width() + 12, row + 24);
    // The 24 added below this is the top margin of 12 and a gap of 12.
    const int textBottom = std::max(r.Height(), Icon ? Icon->Height() : 0);
    for (int i = 0; i < count; ++i) {
      auto* b = new TButton(this);
      b->SetParent(this);
      b->SetCaption(Buttons[i].Caption);
      b->ModalResult = Buttons[i].Result;
      b->SetDefault(i == 0);
      b->Cancel = i == CancelIndex;
      b->SetBounds((width - row) / 2 + i * 81, textBottom + 24, 75, 25);
    }
    SetClientSize(width, textBottom + 24 + 25 + 12);
  }
};

}  // namespace

TModalResult ShowMessageForm(const String& Caption, const String& Msg, int IconId,
                             const std::vector<TMessageButton>& Buttons, int CancelIndex) {
  TMessageForm form(Msg, Caption, LoadSystemIcon(IconId), Buttons, CancelIndex);
  return form.ShowModal();
}

void ShowMessage(const String& Msg) { ShowMessageForm(Application().Title, Msg, 0, {{u"OK", mrOk}}, 0); }

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType) { return MessageDlg(Msg, DlgType, {TMsgDlgBtn::mbOK}); }

TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, std::initializer_list<TMsgDlgBtn> Buttons) {
  // The order follows TMsgDlgType, whose value is the index. mtCustom has no entry and must be
  // handled before the lookup.
  static const struct {
    const char16_t* caption;
    int icon;
  } kTypes[] = {{u"警告", IDI_EXCLAMATION}, {u"エラー", IDI_HAND}, {u"情報", IDI_ASTERISK}, {u"確認", IDI_QUESTION}};
  std::vector<TMessageButton> buttons;
  int cancelIndex = 0;  // a lone OK is pressed by Escape too
  // Walking the fixed order makes the caller's order and duplicates irrelevant: {mbCancel, mbOK}
  // gives OK, Cancel with cancel index 1.
  for (TMsgDlgBtn b : {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}) {
    if (std::find(Buttons.begin(), Buttons.end(), b) == Buttons.end()) continue;
    if (b == TMsgDlgBtn::mbCancel) cancelIndex = static_cast<int>(buttons.size());
    buttons.push_back(b == TMsgDlgBtn::mbOK ? TMessageButton{u"OK", mrOk} : TMessageButton{u"キャンセル", mrCancel});
  }
  if (DlgType == TMsgDlgType::mtCustom) return ShowMessageForm(Application().Title, Msg, 0, buttons, cancelIndex);
  const auto& type = kTypes[static_cast<int>(DlgType)];
  return ShowMessageForm(type.caption, Msg, type.icon, buttons, cancelIndex);
}

}  // namespace wz
