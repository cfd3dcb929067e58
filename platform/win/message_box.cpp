/*
 * Splits the type bits into a button set and an icon, shows them through ShowMessageForm and turns
 * the outcome into a button ID. For example 0x34 gives 4, the Yes/No buttons, and 0x30, the
 * warning icon.
 */
#include "platform/win/message_box.h"

#include <vector>

#include "platform/vcl/message_dialogs.h"
#include "platform/vcl/system_icons.h"

namespace wz {

namespace {

// Captions and results run in parallel, index for index. closeResult is the answer for a box
// closed without a choice.
struct ButtonSet {
  std::vector<String> captions;
  std::vector<int> results;
  int closeResult;
};

ButtonSet ButtonsOf(uint32_t type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{u"OK", u"キャンセル"}, {IDOK, IDCANCEL}, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {{u"中止", u"再試行", u"無視"}, {IDABORT, IDRETRY, IDIGNORE}, IDABORT};
    case MB_YESNOCANCEL: return {{u"はい", u"いいえ", u"キャンセル"}, {IDYES, IDNO, IDCANCEL}, IDCANCEL};
    case MB_YESNO: return {{u"はい", u"いいえ"}, {IDYES, IDNO}, IDNO};
    case MB_RETRYCANCEL: return {{u"再試行", u"キャンセル"}, {IDRETRY, IDCANCEL}, IDCANCEL};
    default: return {{u"OK"}, {IDOK}, IDOK};
  }
}

int IconOf(uint32_t type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_EXCLAMATION;
    case MB_ICONINFORMATION: return IDI_ASTERISK;
    default: return 0;
  }
}

}  // namespace

// The IDs are the platform's modal results of the same buttons.
int MessageBoxW(HWND, const String& text, const String& caption, uint32_t type) {
  ButtonSet set = ButtonsOf(type);
  std::vector<TMessageButton> buttons;
  // Index of the Cancel button, or -1 when the set has none.
  int cancel = -1;
  for (size_t i = 0; i < set.captions.size(); ++i) {
    buttons.push_back({set.captions[i], set.results[i]});
    if (set.results[i] == IDCANCEL) cancel = static_cast<int>(i);
  }
  const TModalResult result = ShowMessageForm(caption, text, IconOf(type), buttons, cancel);
  // Closed by the system without a Cancel button: what the close command gives.
  if (result == mrNone || (result == mrCancel && cancel < 0)) return set.closeResult;
  return result;
}

}  // namespace wz
