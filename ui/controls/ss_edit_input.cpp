// What the edit lets the user type and paste, and the live grouping of the calculator mode.
#include "foundation/strings/char_width.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "ui/controls/ss_edit.h"

namespace wz {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The integer part grouped by threes from the right; no comma next to a sign.
String GroupDigits(const String& Digits) {
  String out;
  int count = 0;
  for (size_t i = Digits.size(); i-- > 0;) {
    char16_t c = Digits[i];
    if (count > 0 && count % 3 == 0 && c != u'+' && c != u'-') out.insert(out.begin(), u',');
    out.insert(out.begin(), c);
    ++count;
  }
  return out;
}

}  // namespace

// The width limit of text modes: a surrogate pair counts four columns, two per unit, and its low
// half only follows its high half.
bool TssEdit::CanInsertChar(char16_t Key) {
  if (MaxLenMoji() <= 0) return true;
  String text = Text();
  if (IsLowSurrogate(Key)) {
    int caret = SelStart();
    return caret > 0 && caret <= static_cast<int>(text.size()) && IsHighSurrogate(text[caret - 1]);
  }
  int need = StrWidth(text) - StrWidth(SelText()) + CharWidth(Key);
  if (IsHighSurrogate(Key)) need += 2;
  return need <= MaxLenMoji();
}

void TssEdit::KeyPress(char16_t& Key) {
  TssCustomEdit::KeyPress(Key);
  if (Key == 0) return;
  if (Key == u'\r') {
    Key = 0;
    return;
  }
  String text = Text();
  if (InputMode() == TInputMode::imDentaku && Key == u'\b' && SelLength() == 0 && SelStart() > 0 &&
      text[SelStart() - 1] == u',')
    SetSelStart(SelStart() - 1);  // the digit before the comma goes
  if (FisNumeric) {
    if (Key == u'\b' || Key == u'+' || Key == u'-' || Key == u'.' || Key == 0x1A) return;
    if (Key == u' ' && NumSpaceOK()) return;
    if (Key >= u'0' && Key <= u'9') {
      bool full = !text.empty() && SelLength() == 0 && MaxLenSyosu() == 0 &&
                  String(u"+-.\b").find(text[0]) == String::npos &&
                  static_cast<int>(StripGrouping(text).size()) >= MaxLenSeisu();
      if (full) Key = 0;
      return;
    }
    Key = 0;
    return;
  }
  if (Key >= 0x20 && !CanInsertChar(Key)) {
    Key = 0;
    return;
  }
  switch (InputMode()) {
    case TInputMode::imX_Hankaku:
    case TInputMode::imX_Kana: {
      if (Key == 0x3000) {
        Key = u' ';
        return;
      }
      if (Key == u'?') return;
      AnsiString a = ToAnsi(String(1, Key));
      if (a == "?" || IsCp932LeadByte(static_cast<uint8_t>(a[0]))) Key = 0;
      return;
    }
    case TInputMode::imX_Zenkaku:
    case TInputMode::imX_ZKana: {
      if (Key == u'?') {
        Key = 0;
        return;
      }
      AnsiString a = ToAnsi(String(1, Key));
      if (a == "?") return;  // no ANSI form: taken as full-width
      auto b = static_cast<uint8_t>(a[0]);
      if ((b >= 0x20 && b <= 0x7F) || (b >= 0xA0 && b <= 0xDF)) {
        if (Key == u' ') SetSelText(u"　");
        Key = 0;
      }
      return;
    }
    default: return;
  }
}

void TssEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  TssCustomEdit::KeyDown(Key, Shift);
  if (Key == VK_TAB && (Shift & ssCtrl)) {
    Key = 0;
    return;
  }
  String text = Text();
  if (InputMode() == TInputMode::imDentaku && Key == VK_DELETE && SelLength() == 0 &&
      SelStart() < static_cast<int>(text.size()) && text[SelStart()] == u',')
    SetSelStart(SelStart() + 1);  // the digit after the comma goes
}

// A paste into a text field with a width limit takes only the leading part that fits.
void TssEdit::Paste() {
  TMessage paste{WM_PASTE, 0, 0, 0};
  String clip = Clipboard().AsText();
  if (FisNumeric || MaxLenMoji() <= 0 || ReadOnly() || clip.empty()) return TssCustomEdit::WndProc(paste);
  int rest = StrWidth(Text()) - StrWidth(SelText());
  if (rest + StrWidth(clip) <= MaxLenMoji()) return TssCustomEdit::WndProc(paste);
  if (rest >= MaxLenMoji()) return;
  String part = CopyByWidth(clip, 1, MaxLenMoji() - rest);
  if (!part.empty()) Perform(EM_REPLACESEL, 1, reinterpret_cast<intptr_t>(part.c_str()));
}

void TssEdit::Change() {
  if (InputMode() == TInputMode::imDentaku) {
    if (!FOnChangeFlg) return;
    String text = Text();
    size_t dot = text.find(u'.');
    String integer = text.substr(0, dot), rest = dot == String::npos ? String() : text.substr(dot);
    if (NumFormat().find(u',') != String::npos && integer.size() > 3) {
      int fromEnd = static_cast<int>(text.size()) - SelStart();
      String grouped = GroupDigits(StripGrouping(integer)) + rest;
      {
        ScopedValue quiet(FOnChangeFlg, false);
        SetText(grouped);
      }
      SetSelStart(std::max(0, static_cast<int>(grouped.size()) - fromEnd));
    }
  }
  TssCustomEdit::Change();
}

}  // namespace wz
