/*
 * Makes an edit follow a mask with one slot per position, each a literal or a place for input.
 * TEditMask parses the mask and converts both ways: EditTextOf lays a value out with literals and
 * blanks, TextOf turns the display back into the value. The edit stores the laid-out form in
 * FText, so mask positions index it directly, and GetText and SetTextCore convert on the way out
 * and in. DefaultHandler edits the slots in place; with no mask, or when read-only, it leaves
 * everything to the plain edit.
 */
#include "platform/vcl/mask_edit.h"

#include <cwctype>

#include "platform/vcl/application.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return std::iswalpha(c) != 0; }
bool IsOptional(char16_t m) { return m == u'9' || m == u'#' || m == u'l' || m == u'a' || m == u'c'; }

}  // namespace

TEditMask::TEditMask(const String& Mask) {
  String chars = Mask;
  // The last two fields after ';' are save-literals and the blank character.
  size_t last = Mask.rfind(u';');
  // "000-0000;1;_" splits into the mask "000-0000", literals saved, and "_" as the blank. With a
  // single ';' the field after it is the save flag and the blank keeps its default.
  if (last != String::npos && last > 0) {
    size_t before = Mask.rfind(u';', last - 1);
    if (before != String::npos) {
      String save = Mask.substr(before + 1, last - before - 1);
      FSaveLiterals = save != u"0";
      if (last + 1 < Mask.size()) FBlank = Mask[last + 1];
      chars = Mask.substr(0, before);
    } else {
      FSaveLiterals = Mask.substr(last + 1) != u"0";
      chars = Mask.substr(0, last);
    }
  }
  int caseMode = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    char16_t c = chars[i];
    if (c == u'>' || c == u'<') {
      // "<>" ends case conversion, so the pair has to be recognised before "<" alone is read as
      // lower case.
      if (c == u'<' && i + 1 < chars.size() && chars[i + 1] == u'>') {
        caseMode = 0;
        ++i;
      } else {
        caseMode = c == u'>' ? 1 : -1;
      }
      continue;
    }
    if (c == u'!') continue;  // blanks lead instead of trail: the display is the same here
    // An escaped character is a literal even if it is a mask code; a backslash at the very end
    // falls through and becomes a literal itself.
    if (c == u'\\' && i + 1 < chars.size()) {
      FSlots.push_back({true, chars[++i], 0});
      continue;
    }
    bool input = c == u'0' || c == u'9' || c == u'#' || c == u'L' || c == u'l' || c == u'A' || c == u'a' || c == u'C' ||
                 c == u'c';
    FSlots.push_back({!input, c, caseMode});
  }
}

// Answers the character to store, already in the slot's case, or 0 when the slot refuses it, is a
// literal or does not exist. Callers must store the result and not Ch.
char16_t TEditMask::Accept(int Pos, char16_t Ch) const {
  if (Pos < 0 || Pos >= Length() || FSlots[Pos].Literal) return 0;
  const Slot& s = FSlots[Pos];
  bool ok = false;
  switch (s.Char) {
    case u'0':
    case u'9': ok = IsDigit(Ch); break;
    case u'#': ok = IsDigit(Ch) || Ch == u'+' || Ch == u'-'; break;
    case u'L':
    case u'l': ok = IsLetter(Ch); break;
    case u'A':
    case u'a': ok = IsLetter(Ch) || IsDigit(Ch); break;
    default: ok = Ch >= 0x20; break;
  }
  if (!ok) return 0;
  if (s.Case > 0) return static_cast<char16_t>(std::towupper(Ch));
  if (s.Case < 0) return static_cast<char16_t>(std::towlower(Ch));
  return Ch;
}

bool TEditMask::IsComplete(const String& EditText) const {
  for (int i = 0; i < Length(); ++i) {
    if (FSlots[i].Literal || IsOptional(FSlots[i].Char)) continue;
    if (i >= static_cast<int>(EditText.size()) || EditText[i] == FBlank) return false;
  }
  return true;
}

// With the mask "000-0000" and saved literals, both "123-4567" and "1234567" become "123-4567",
// since a literal is skipped in Text only where it matches. "12" becomes "12_-____". A refused
// character is used up and leaves a blank, so the ones after it keep their places.
String TEditMask::EditTextOf(const String& Text) const {
  String out;
  size_t from = 0;
  for (int i = 0; i < Length(); ++i) {
    const Slot& s = FSlots[i];
    if (s.Literal) {
      out += s.Char;
      if (FSaveLiterals && from < Text.size() && Text[from] == s.Char) ++from;
      continue;
    }
    char16_t c = from < Text.size() ? Text[from++] : FBlank;
    char16_t accepted = c == FBlank ? 0 : Accept(i, c);
    out += accepted ? accepted : FBlank;
  }
  return out;
}

String TEditMask::TextOf(const String& EditText) const {
  String out;
  for (int i = 0; i < Length() && i < static_cast<int>(EditText.size()); ++i) {
    if (FSlots[i].Literal) {
      if (FSaveLiterals) out += EditText[i];
      continue;
    }
    // Blanks inside become spaces to hold the positions, and those at the end are trimmed below:
    // "1_3-____" gives "1 3-", or "1 3" when literals are not saved.
    out += EditText[i] == FBlank ? u' ' : EditText[i];
  }
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const String& Mask) {
  // Read before the mask changes, because GetText needs the old mask to take the old literals out.
  String text = GetText();
  FMaskText = Mask;
  FMask = TEditMask(Mask);
  if (IsMasked()) SetMaxLength(FMask.Length());
  SetTextCore(text);
  Invalidate();
}

String TCustomMaskEdit::GetText() const {
  String shown = TCustomEdit::GetText();
  return IsMasked() ? FMask.TextOf(shown) : shown;
}

void TCustomMaskEdit::SetTextCore(const String& v) { TCustomEdit::SetTextCore(IsMasked() ? FMask.EditTextOf(v) : v); }

void TCustomMaskEdit::SetEditText(const String& v) {
  if (!IsMasked()) return SetText(v);
  // The text is expected in its laid-out form: it is cut or padded to the mask's length, but its
  // characters do not go through Accept.
  String text = v.substr(0, FMask.Length());
  while (static_cast<int>(text.size()) < FMask.Length()) text += FMask.Blank();
  FText = text;
  Invalidate();
}

void TCustomMaskEdit::ValidateEdit() {
  if (IsMasked() && !FMask.IsComplete(EditText())) {
    // The focus moves back first, so the user is in the incomplete field when the error is
    // reported.
    SetFocus();
    throw EConvertError(u"Invalid input value.  Use escape key to abandon changes");
  }
}

// The next position the user types into from Pos, moving by Step; -1 for none.
int TCustomMaskEdit::NextInput(int Pos, int Step) const {
  // Pos may lie outside the mask, such as -1 for Backspace at the start; the loop then does not
  // run and the answer is -1.
  for (int i = Pos; i >= 0 && i < FMask.Length(); i += Step)
    if (!FMask.IsLiteral(i)) return i;
  return -1;
}

// The input positions from the caret on blank, the literals kept.
void TCustomMaskEdit::BlankSelection(int Count) {
  for (int i = SelStart(); i < SelStart() + Count && i < FMask.Length(); ++i)
    if (!FMask.IsLiteral(i)) FText[i] = FMask.Blank();
  Modified = true;
  Invalidate();
  Change();
}

// With a mask, characters overwrite the input positions and Delete/Backspace blank them; the
// literals stay where the mask puts them.
void TCustomMaskEdit::DefaultHandler(TMessage& Message) {
  if (!IsMasked() || ReadOnly()) return TCustomEdit::DefaultHandler(Message);
  switch (Message.Msg) {
    case WM_CHAR: {
      char16_t ch = static_cast<char16_t>(Message.WParam);
      if (ch < 0x20 && ch != u'\b') return TCustomEdit::DefaultHandler(Message);  // clipboard keys
      if (ch == u'\b') {
        // Searches backwards over literals: in "123-4567" with the caret at 4, position 3 is the
        // dash, so the 3 at position 2 is blanked and the caret goes there.
        int pos = NextInput(SelStart() - 1, -1);
        if (pos < 0) return;
        FText[pos] = FMask.Blank();
        SetSelStart(pos);
        Modified = true;
        Invalidate();
        return;
      }
      int pos = NextInput(SelStart(), 1);
      char16_t accepted = pos >= 0 ? FMask.Accept(pos, ch) : 0;
      if (!accepted) {
        MessageBeep(0);
        return;
      }
      FText[pos] = accepted;
      // The caret jumps over literals: after typing at position 2 of "000-0000" it stands at 4.
      // Behind the last input position it goes to the end of the mask.
      int next = NextInput(pos + 1, 1);
      SetSelStart(next >= 0 ? next : FMask.Length());
      Modified = true;
      Invalidate();
      Change();
      return;
    }
    case WM_KEYDOWN:
      // Shift+Delete is the cut key and goes to the plain edit. With nothing selected one position
      // counts, which changes no character if it is a literal.
      if (Message.WParam == VK_DELETE && !(KeyDataToShiftState(Message.LParam) & ssShift))
        return BlankSelection(std::max(SelLength(), 1));
      return TCustomEdit::DefaultHandler(Message);
    case WM_CLEAR:
      if (SelLength() > 0) BlankSelection(SelLength());
      return;
    case WM_PASTE:
    case EM_REPLACESEL: {
      String text =
          Message.Msg == WM_PASTE ? Clipboard().AsText() : String(reinterpret_cast<const char16_t*>(Message.LParam));
      // Each character is treated as if typed, so the mask checks it. Pasting "123-4567" into
      // "000-0000" works although the caret has already passed the dash: that character is refused
      // with a beep and the digits after it go on.
      for (char16_t c : text) Perform(WM_CHAR, c);
      return;
    }
    default: TCustomEdit::DefaultHandler(Message);
  }
}

}  // namespace wz
