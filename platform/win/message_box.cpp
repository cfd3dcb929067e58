#include "platform/win/message_box.h"

#include <vector>

#include "platform/vcl/ui_driver.h"

namespace wz {

namespace {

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

}  // namespace

int MessageBoxW(HWND, const String& text, const String& caption, uint32_t type) {
  ButtonSet set = ButtonsOf(type);
  TDialogReport report{u"MessageBox", caption, text, 0, set.captions};
  std::optional<int> answer = UiDriver::Show(report);
  return answer ? set.results[*answer] : set.closeResult;
}

}  // namespace wz
