/*
 * Implements a text edit with selection, caret, clipboard, one-level undo and painting.
 * DefaultHandler does the work of the edit messages; typing, deleting, cut and paste meet in
 * ReplaceSelection, which trims to the limit, keeps the undo snapshot and then calls SetSelection
 * and Changed. Offsets are UTF-16 units into FText; SetSelection keeps FSelStart at or before
 * FSelEnd, and FAnchor marks the end that stays put while the selection is extended. Painting and
 * caret placing share Lines, TextLeft and FirstLineTop, so the caret falls where the text is
 * drawn.
 */
#include "platform/vcl/edit.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/caret.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

// The system's limit of a single-line edit without EM_LIMITTEXT.
constexpr int kDefaultLimit = 0x7FFFFFFE;

}  // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = csClickEvents | csSetCaption | csDoubleClicks;
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= ES_AUTOHSCROLL;  // the 3-D border is the client edge, not WS_BORDER
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

bool TCustomEdit::IsMultiLine() { return (WindowStyle() & ES_MULTILINE) != 0; }

String TCustomEdit::ReportText() const {
  // One mark per character, so the report carries the length of a password and not its characters.
  if (FPasswordChar) return String(FText.size(), FPasswordChar);
  return FText;
}

void TCustomEdit::SetSelection(int Start, int End) {
  int n = static_cast<int>(FText.size());
  Start = std::clamp(Start, 0, n);
  End = std::clamp(End, 0, n);
  // Start becomes the fixed end and End the one with the caret, even when End is smaller: (7, 3)
  // in a text of 10 selects 3 to 7 with the anchor at 7 and the caret at 3.
  FAnchor = Start;
  FSelStart = std::min(Start, End);
  FSelEnd = std::max(Start, End);
  Invalidate();
  PlaceCaret();
}

void TCustomEdit::SetSelStart(int v) { SetSelection(v, v); }
// A negative length selects backwards: from 5, a length of -2 gives 3 to 5 with the caret at 3.
void TCustomEdit::SetSelLength(int v) { SetSelection(FSelStart, FSelStart + v); }
String TCustomEdit::SelText() const { return FText.substr(FSelStart, FSelEnd - FSelStart); }
void TCustomEdit::SetSelText(const String& v) { Perform(EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(v.c_str())); }
void TCustomEdit::SelectAll() { SetSelection(0, static_cast<int>(FText.size())); }
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY); }
void TCustomEdit::CutToClipboard() { Perform(WM_CUT); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE); }
void TCustomEdit::Undo() { Perform(WM_UNDO); }

void TCustomEdit::SetMaxLength(int v) {
  // 0 means no limit of its own, so kDefaultLimit applies. Text that is already longer is kept;
  // the limit counts in ReplaceSelection.
  FMaxLength = std::max(v, 0);
  if (HandleAllocated()) Perform(EM_LIMITTEXT, static_cast<uintptr_t>(FMaxLength));
}

void TCustomEdit::SetReadOnly(bool v) {
  FReadOnly = v;
  if (HandleAllocated()) Perform(EM_SETREADONLY, v ? 1 : 0);
}

void TCustomEdit::SetPasswordChar(char16_t v) {
  if (v == FPasswordChar) return;
  FPasswordChar = v;
  if (HandleAllocated()) Perform(EM_SETPASSWORDCHAR, v);
  // The message handler only stores the character, so the repaint is asked for here.
  Invalidate();
}

namespace {

// What the edit shows: the text, or one password character per character.
String Shown(const String& text, char16_t password) { return password ? String(text.size(), password) : text; }

}  // namespace

// Where the line starts: at the left margin, or by ES_RIGHT / ES_CENTER when the text fits.
int TCustomEdit::TextLeft(TCanvas& Canvas, const String& Shown) {
  int left = 1 + FLeftMargin;
  // In a client width of 117 without margins, text 50 wide leaves a room of 65: it starts at 1, at
  // 33 when centred and at 66 when right-aligned. Text that doesn't fit starts at the left in
  // every style.
  int room = ClientWidth() - FRightMargin - 1 - left - Canvas.TextWidth(Shown);
  if (room <= 0) return left;
  switch (WindowStyle() & (ES_RIGHT | ES_CENTER)) {
    case ES_RIGHT: return left + room;
    case ES_CENTER: return left + room / 2;
    default: return left;
  }
}

// Splits at CR, LF or CR LF and leaves the breaks out: "ab\r\ncd" gives {0, 2} and {4, 2}. Empty
// text gives one empty span and a final break adds another, so there is at least one span, which
// CaretPos relies on.
std::vector<TCustomEdit::LineSpan> TCustomEdit::Lines(const String& Shown) {
  if (!IsMultiLine()) return {{0, Shown.size()}};
  std::vector<LineSpan> lines;
  size_t start = 0;
  for (size_t i = 0;; ++i) {
    if (i == Shown.size()) {
      lines.push_back({start, i - start});
      return lines;
    }
    if (Shown[i] != u'\r' && Shown[i] != u'\n') continue;
    lines.push_back({start, i - start});
    if (Shown[i] == u'\r' && i + 1 < Shown.size() && Shown[i + 1] == u'\n') ++i;
    start = i + 1;
  }
}

int TCustomEdit::FirstLineTop(int Count, int LineHeight) {
  // Lines that don't fit together start at 0, so the first stays in view and the overflow falls at
  // the bottom.
  return std::max(0, (ClientHeight() - Count * LineHeight) / 2);
}

TPoint TCustomEdit::CaretPos() {
  TCanvas& c = Canvas();
  c.Font = Font();
  String shown = Shown(FText, FPasswordChar);
  // The caret sits at the end of the selection opposite the anchor.
  size_t caret = static_cast<size_t>(FAnchor == FSelStart ? FSelEnd : FSelStart);
  int lineHeight = c.TextMetrics().tmHeight;
  std::vector<LineSpan> lines = Lines(shown);
  size_t row = 0;
  while (row + 1 < lines.size() && caret >= lines[row + 1].Start) ++row;
  String line = shown.substr(lines[row].Start, lines[row].Length);
  // A caret between CR and LF is beyond its line's text and is shown at the line's end: offset 3
  // in "ab\r\ncd" gives row 0, position 2.
  size_t into = std::min(caret - std::min(caret, lines[row].Start), line.size());
  return {TextLeft(c, line) + c.TextWidth(line.substr(0, into)),
          FirstLineTop(static_cast<int>(lines.size()), lineHeight) + static_cast<int>(row) * lineHeight};
}

void TCustomEdit::PaintLine(TCanvas& Canvas, const String& Line, int X, int Y, int SelFrom, int SelTo, int LineHeight) {
  TCanvas* dc = Canvas.Handle();
  TColor text = Enabled() ? Font().Color() : clGrayText;
  SetTextColor(dc, text);
  if (SelFrom >= SelTo) {
    TextOut(dc, X, Y, Line);
    return;
  }
  // The highlighted part is placed by measuring the text before it, and the rest of the line
  // follows at sx + sw in the normal colour.
  String before = Line.substr(0, SelFrom), sel = Line.substr(SelFrom, SelTo - SelFrom);
  TextOut(dc, X, Y, before);
  int sx = X + Canvas.TextWidth(before), sw = Canvas.TextWidth(sel);
  FillRect(dc, {sx, Y, sx + sw, Y + LineHeight}, clHighlight);
  SetTextColor(dc, clHighlightText);
  TextOut(dc, sx, Y, sel);
  SetTextColor(dc, text);
  TextOut(dc, sx + sw, Y, Line.substr(SelTo));
}

// The lines of text from the left margin, centred together in height; the selection in the
// highlight colours while focused; grayed when disabled. The caret is the system's, placed by
// WndProc.
void TCustomEdit::PaintWindow(TCanvas& Canvas) {
  Canvas.Font = Font();
  TRect client = ClientRect();
  Canvas.Brush = TBrush{Enabled() ? Color() : clBtnFace, TBrushStyle::bsSolid};
  Canvas.FillRect(client);
  String shown = Shown(FText, FPasswordChar);
  TCanvas* dc = Canvas.Handle();
  int lineHeight = Canvas.TextMetrics().tmHeight;
  Canvas.IntersectClip({client.Left + FLeftMargin, client.Top, client.Right - FRightMargin, client.Bottom});
  SetBkMode(dc, TRANSPARENT);
  bool focused = Focused();
  std::vector<LineSpan> lines = Lines(shown);
  int y = FirstLineTop(static_cast<int>(lines.size()), lineHeight);
  for (const LineSpan& span : lines) {
    String line = shown.substr(span.Start, span.Length);
    // Cuts the selection down to this line: 1 to 5 in "ab\r\ncd" gives 1 to 2 on the first line
    // and 0 to 1 on the second.
    auto inLine = [&span](int at) {
      return static_cast<int>(std::clamp<size_t>(static_cast<size_t>(at), span.Start, span.Start + span.Length) -
                              span.Start);
    };
    int from = focused ? inLine(FSelStart) : 0, to = focused ? inLine(FSelEnd) : 0;
    PaintLine(Canvas, line, TextLeft(Canvas, line), y, from, to, lineHeight);
    y += lineHeight;
  }
  const String& composing = TInputContexts::Instance().Composition(Handle());
  if (focused && !composing.empty()) {
    // The input method's text being composed, inline at the caret and underlined, with the caret
    // at the input method's place in it.
    TPoint at = CaretPos();
    int w = Canvas.TextWidth(composing);
    int cursor = Canvas.TextWidth(composing.substr(0, TInputContexts::Instance().CompositionCursor()));
    FillRect(dc, {at.X, at.Y, at.X + w, at.Y + lineHeight}, Color());
    SetTextColor(dc, Font().Color());
    TextOut(dc, at.X, at.Y, composing);
    FillRect(dc, {at.X, at.Y + lineHeight - 1, at.X + w, at.Y + lineHeight}, Font().Color());
    FillRect(dc, {at.X + cursor, at.Y, at.X + cursor + 1, at.Y + lineHeight}, clWindowText);
  }
  Canvas.PopOrigin();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
  // A negative key state means the button is down: an edit entered by a click keeps its selection,
  // and a single-line one entered by keyboard or code is selected whole.
  if (AutoSelect && !IsMultiLine() && !(GetKeyState(VK_LBUTTON) < 0)) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::Changed() {
  Modified = true;
  Invalidate();
  // The parent gets EN_CHANGE first, and the CN_COMMAND branch of WndProc runs Change when the
  // notice comes back. Without a parent or a handle that trip isn't possible, so Change runs at
  // once.
  if (Parent() && HandleAllocated())
    SendMessage(Parent()->Handle(), WM_COMMAND, MakeWParam(0, EN_CHANGE), static_cast<intptr_t>(Handle()));
  else
    Change();
}

bool TCustomEdit::ReplaceSelection(const String& Text, bool CanUndo) {
  String insert = Text;
  int limit = FMaxLength > 0 ? FMaxLength : kDefaultLimit;
  // The selection counts as free space: a limit of 5 and a text of 4 with 1 selected leave room
  // for 2, so "xyz" goes in as "xy". Text already over the limit can make this negative, which
  // counts as 0 below.
  int room = limit - (static_cast<int>(FText.size()) - (FSelEnd - FSelStart));
  if (room < static_cast<int>(insert.size())) {
    insert.resize(std::max(room, 0));
    // Never leave half of a surrogate pair behind.
    if (!insert.empty() && insert.back() >= 0xD800 && insert.back() <= 0xDBFF) insert.pop_back();
    if (Parent() && HandleAllocated())
      SendMessage(Parent()->Handle(), WM_COMMAND, MakeWParam(0, EN_MAXTEXT), static_cast<intptr_t>(Handle()));
    // Fails only when there is nothing to insert and nothing to remove; a selection is still
    // deleted when no new text fits.
    if (insert.empty() && FSelStart == FSelEnd) {
      MessageBeep(0);
      return false;
    }
  }
  if (CanUndo) {
    FUndoText = FText;
    FUndoSelStart = FSelStart;
    FHasUndo = true;
  }
  FText.replace(FSelStart, FSelEnd - FSelStart, insert);
  // SetSelection clamps against FText, so it must follow the replacement; Changed comes last, so
  // handlers see the new text and caret.
  int caret = FSelStart + static_cast<int>(insert.size());
  SetSelection(caret, caret);
  Changed();
  return true;
}

void TCustomEdit::MoveCaret(uint16_t Vk, bool Extend) {
  int n = static_cast<int>(FText.size());
  int caret = FAnchor == FSelStart ? FSelEnd : FSelStart;
  // Without Extend the first arrow key only closes the selection at the side it points to: 3 to 7
  // becomes 3 with Left and 7 with Right.
  if (!Extend && FSelStart != FSelEnd && (Vk == VK_LEFT || Vk == VK_RIGHT)) {
    int to = Vk == VK_LEFT ? FSelStart : FSelEnd;
    SetSelection(to, to);
    return;
  }
  switch (Vk) {
    case VK_LEFT: caret = std::max(caret - 1, 0); break;
    case VK_RIGHT: caret = std::min(caret + 1, n); break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = n; break;
    default: return;
  }
  // With Extend the anchor stays and the caret may cross it: anchor 4, caret 4 and Left give 3 to
  // 4 with the caret at 3.
  int anchor = Extend ? FAnchor : caret;
  SetSelection(anchor, caret);
  FAnchor = anchor;
  PlaceCaret();
}

void TCustomEdit::WndProc(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    if (HiWordSigned(static_cast<intptr_t>(Message.WParam)) == static_cast<int16_t>(EN_CHANGE)) Change();
    return;
  }
  switch (Message.Msg) {
    case WM_SETFOCUS:
      TWinControl::WndProc(Message);
      // A handler may have moved the focus on.
      if (Focused() && CreateCaret(Handle(), 0, 0, CaretHeight())) {
        PlaceCaret();
        ShowCaret(Handle());
      }
      return;
    case WM_KILLFOCUS:
      TWinControl::WndProc(Message);
      // Another window may own the caret by now, since the inherited handling ran first, so only
      // the edit's own is destroyed.
      if (CaretOwner() == Handle()) DestroyCaret();
      return;
    default: break;
  }
  TWinControl::WndProc(Message);
  // Text set by code changes the edit as typing does (the window sends no EN_CHANGE for it).
  if (Message.Msg == CM_TEXTCHANGED) Change();
  // Whatever moved the selection's active end moves the caret with it.
  if (Message.Msg != WM_PAINT && Message.Msg != WM_NCPAINT && Message.Msg != WM_ERASEBKGND) PlaceCaret();
}

int TCustomEdit::CaretHeight() {
  TCanvas& c = Canvas();
  c.Font = Font();
  return c.TextMetrics().tmHeight;
}

void TCustomEdit::PlaceCaret() {
  // SetSelection calls this for edits without focus too; the check keeps them from moving another
  // window's caret.
  if (!HandleAllocated() || CaretOwner() != Handle()) return;
  TPoint at = CaretPos();
  SetCaretPos(at.X, at.Y);
}

// What the system's edit window does.
void TCustomEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // DLGC_WANTALLKEYS lets a multi-line edit have Enter, which a single-line edit leaves to the
      // dialog handling.
      Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL | (IsMultiLine() ? DLGC_WANTALLKEYS : 0);
      return;
    case WM_SETTEXT:
      TWinControl::DefaultHandler(Message);
      // The snapshot belongs to the replaced text, so undo must not bring it back.
      FHasUndo = false;
      SetSelection(0, 0);
      return;
    case WM_CHAR: {
      char16_t ch = static_cast<char16_t>(Message.WParam);
      TShiftState shift = KeyboardStateToShiftState();
      switch (ch) {
        case 0x01: SelectAll(); return;        // Ctrl+A
        case 0x03: Perform(WM_COPY); return;   // Ctrl+C
        case 0x16: Perform(WM_PASTE); return;  // Ctrl+V
        case 0x18: Perform(WM_CUT); return;    // Ctrl+X
        case 0x1A: Perform(WM_UNDO); return;   // Ctrl+Z
        case u'\b':
          if (FReadOnly || (shift & ssCtrl)) return;
          if (FSelStart == FSelEnd && FSelStart > 0) {
            int from = FSelStart - 1;
            // Takes both halves of a surrogate pair: in a text of "a" and one emoji, length 3, the
            // caret at 3 steps to 2, finds the low half and goes on to 1, so 1 to 3 is removed.
            if (from > 0 && FText[from] >= 0xDC00 && FText[from] <= 0xDFFF) --from;
            SetSelection(from, FSelEnd);
          }
          if (FSelStart != FSelEnd) ReplaceSelection(String(), true);
          return;
        case u'\r':
          if (IsMultiLine() && !FReadOnly) ReplaceSelection(u"\r\n", true);
          return;
        default: break;
      }
      if (ch < 0x20 || FReadOnly) {
        if (FReadOnly && ch >= 0x20) MessageBeep(0);
        return;
      }
      ReplaceSelection(String(1, ch), true);
      return;
    }
    case WM_KEYDOWN: {
      TShiftState shift = KeyDataToShiftState(Message.LParam);
      uint16_t vk = static_cast<uint16_t>(Message.WParam);
      switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END: MoveCaret(vk, shift & ssShift); return;
        case VK_DELETE:
          // Shift+Delete cuts. Plain Delete with nothing selected first selects the next
          // character, so both cases end in the same replacement; at the end of the text nothing
          // happens.
          if (shift & ssShift) {
            Perform(WM_CUT);
          } else if (!FReadOnly) {
            if (FSelStart == FSelEnd && FSelEnd < static_cast<int>(FText.size())) SetSelection(FSelStart, FSelEnd + 1);
            if (FSelStart != FSelEnd) ReplaceSelection(String(), true);
          }
          return;
        case VK_INSERT:
          if (shift & ssCtrl) Perform(WM_COPY);
          if (shift & ssShift) Perform(WM_PASTE);
          return;
        default: return;
      }
    }
    case WM_LBUTTONDOWN: ::wz::SetFocus(Handle()); return;
    case WM_COPY:
      // The system never copies out of a password edit.
      if (!FPasswordChar && FSelStart != FSelEnd) Clipboard().SetAsText(SelText());
      return;
    case WM_CUT:
      // Nothing is removed unless it is also copied, so a password edit refuses to cut as it
      // refuses to copy.
      if (FPasswordChar || FReadOnly || FSelStart == FSelEnd) return;
      Clipboard().SetAsText(SelText());
      ReplaceSelection(String(), true);
      return;
    case WM_PASTE: {
      if (FReadOnly || !Clipboard().HasText()) return;
      String text = Clipboard().AsText();
      // A single-line edit takes the first line only.
      if (!IsMultiLine()) {
        size_t eol = text.find_first_of(u"\r\n");
        if (eol != String::npos) text.resize(eol);
      }
      ReplaceSelection(text, true);
      return;
    }
    case WM_CLEAR:
      if (!FReadOnly && FSelStart != FSelEnd) ReplaceSelection(String(), true);
      return;
    case WM_UNDO:
    case EM_UNDO: {
      if (!FHasUndo || FReadOnly) {
        Message.Result = 0;
        return;
      }
      // One level, and undoing the undo redoes it, as in the system's edit.
      String redo = FText;
      // Text and caret position are swapped with the snapshot: after "abc" grew to "abcd", undo
      // gives "abc" and keeps "abcd" for the next undo.
      int redoSel = FSelStart;
      FText = FUndoText;
      FUndoText = redo;
      int caret = std::min(FUndoSelStart, static_cast<int>(FText.size()));
      FUndoSelStart = redoSel;
      SetSelection(caret, caret);
      Changed();
      Message.Result = 1;
      return;
    }
    case EM_CANUNDO: Message.Result = FHasUndo ? 1 : 0; return;
    case EM_EMPTYUNDOBUFFER: FHasUndo = false; return;
    case EM_GETSEL:
      // Either pointer may be null. The packed result holds 16 bits of each end, so larger offsets
      // are complete only through the pointers.
      if (auto* s = reinterpret_cast<uint32_t*>(Message.WParam)) *s = static_cast<uint32_t>(FSelStart);
      if (auto* e = reinterpret_cast<uint32_t*>(Message.LParam)) *e = static_cast<uint32_t>(FSelEnd);
      Message.Result = MakeLParam(static_cast<int16_t>(FSelStart), static_cast<int16_t>(FSelEnd));
      return;
    case EM_SETSEL: {
      int start = static_cast<int>(static_cast<intptr_t>(Message.WParam));
      int end = static_cast<int>(Message.LParam);
      int n = static_cast<int>(FText.size());
      if (start == -1) {
        SetSelection(FSelEnd, FSelEnd);  // -1 removes the selection
        return;
      }
      // A negative end means the end of the text, so (0, -1) selects everything.
      if (end < 0 || end > n) end = n;
      SetSelection(start, end);
      return;
    }
    case EM_REPLACESEL: {  // the system replaces the selection of a read-only edit too
      String text = Message.LParam ? String(reinterpret_cast<const char16_t*>(Message.LParam)) : String();
      ReplaceSelection(text, Message.WParam != 0);
    }
      return;
    // 0 turns the limit back to kDefaultLimit.
    case EM_LIMITTEXT: FMaxLength = static_cast<int>(Message.WParam); return;
    case EM_GETLIMITTEXT: Message.Result = FMaxLength > 0 ? FMaxLength : kDefaultLimit; return;
    case EM_SETREADONLY:
      FReadOnly = Message.WParam != 0;
      Message.Result = 1;
      return;
    case EM_SETPASSWORDCHAR: FPasswordChar = static_cast<char16_t>(Message.WParam); return;
    case EM_GETPASSWORDCHAR: Message.Result = FPasswordChar; return;
    case EM_GETMODIFY: Message.Result = Modified ? 1 : 0; return;
    case EM_SETMODIFY: Modified = Message.WParam != 0; return;
    case EM_SETMARGINS:
      // Each margin changes only with its own flag; the left one is in the low word and the right
      // one in the high word.
      if (Message.WParam & EC_LEFTMARGIN) FLeftMargin = LoWordSigned(Message.LParam);
      if (Message.WParam & EC_RIGHTMARGIN) FRightMargin = HiWordSigned(Message.LParam);
      return;
    case EM_GETMARGINS:
      Message.Result = MakeLParam(static_cast<int16_t>(FLeftMargin), static_cast<int16_t>(FRightMargin));
      return;
    case EM_GETLINECOUNT: {
      // Starts at 1, so empty text counts as one line and "a\r\nb" as two.
      int lines = 1;
      for (char16_t c : FText)
        if (c == u'\n') ++lines;
      Message.Result = lines;
      return;
    }
    case EM_SCROLLCARET:
    case EM_SETRECTNP:
    case EM_SETRECT: return;
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<TRect*>(Message.LParam)) {
        TRect c = ClientRect();
        *r = TRect{c.Left + FLeftMargin, c.Top, c.Right - FRightMargin, c.Bottom};
      }
      return;
    default: TWinControl::DefaultHandler(Message);
  }
}

}  // namespace wz
