/*
 * Lays an edit over one cell of a grid and divides keys, focus and messages between the two. Move
 * and UpdateLoc both end in InternalMove, which shows the edit or, for an empty rectangle, hides
 * it. The key steps set a key to zero once it is used up or refused, and what is left goes on to
 * the edit's base class. They use FGrid without testing it, so SetGrid has to come first.
 */
#include "platform/vcl/inplace_edit.h"

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {
// The system's double-click time.
constexpr uint32_t kDoubleClickTime = 500;
}  // namespace

// The old text is emptied first, because SetEditMask carries the current text over into the new
// mask. The mask must be in place before the cell's text is set, so that the text is laid out by
// it.
void TGridEditor::UpdateContents() {
  FEdit.SetText(String());
  FEdit.SetEditMask(FGrid->GetEditMask(FGrid->Col(), FGrid->Row()));
  FEdit.SetText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
  FEdit.SetMaxLength(FGrid->GetEditLimit());
}

void TGridEditor::InternalMove(const TRect& Loc, bool Redraw) {
  if (Loc.IsEmpty()) {
    Hide(Loc);
    return;
  }
  FEdit.HandleNeeded();
  Redraw = Redraw || !FEdit.Visible();
  // Invalidated once at the old place and, when a redraw is due, again at the new one.
  Invalidate();
  FEdit.SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
  FEdit.SetVisible(true);
  BoundsChanged();
  if (Redraw) Invalidate();
  // The editor takes the focus only from its grid, so placing it does not pull the focus out of
  // another control.
  if (FGrid->Focused()) ::wz::SetFocus(FEdit.Handle());
}

void TGridEditor::BoundsChanged() {
  // Two pixels are kept free at the left, top and right: an 80x20 edit gets {2, 2, 78, 20}.
  TRect r{2, 2, FEdit.Width() - 2, FEdit.Height()};
  FEdit.Perform(EM_SETRECTNP, 0, reinterpret_cast<intptr_t>(&r));
  FEdit.Perform(EM_SCROLLCARET);
}

void TGridEditor::Hide(const TRect&) {
  if (!FEdit.HandleAllocated() || !FEdit.Visible()) return;
  // Asked before the window is hidden, since a hidden window cannot keep the focus; the grid then
  // gets it back.
  bool hadFocus = FEdit.Focused();
  Invalidate();
  FEdit.SetBounds(0, 0, 0, 0);
  FEdit.SetVisible(false);
  if (hadFocus) ::wz::SetFocus(FGrid->Handle());
}

void TGridEditor::Deselect() { FEdit.Perform(EM_SETSEL, 0x7FFFFFFF, -1); }

bool TGridEditor::Visible() const { return FEdit.HandleAllocated() && FEdit.Visible(); }

bool TGridEditor::PosEqual(const TRect& Rect) const { return FEdit.BoundsRect() == Rect; }

void TGridEditor::SetFocus() {
  if (Visible()) ::wz::SetFocus(FEdit.Handle());
}

void TGridEditor::Invalidate() {
  FEdit.Invalidate();
  if (FGrid) FGrid->Invalidate();
}

void TGridEditor::EditorKeyDown(uint16_t& Key, TShiftState Shift) {
  auto sendToParent = [&] {
    FGrid->KeyDown(Key, Shift);
    Key = 0;
  };
  auto parentEvent = [&] {
    if (FGrid->OnKeyDown) FGrid->OnKeyDown(FGrid, Key, Shift);
  };
  bool forward = (FGrid->Options() & goAlwaysShowEditor) != 0;
  bool ctrl = (Shift & ssCtrl) != 0;
  int start = FEdit.SelStart(), end = start + FEdit.SelLength(), length = static_cast<int>(FEdit.Text().size());
  // Tells whether an arrow key would leave the text. With "abc", a caret at 0 is the left side and
  // one at 3 the right; all selected (0 to 3) counts as both, and a selection from 1 to 3 as
  // neither.
  bool leftSide = start == 0 && (end == 0 || end == length);
  bool rightSide = (start == 0 || end == start) && end == length;
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE: sendToParent(); break;
    case VK_INSERT:
      // Plain Insert belongs to the grid. Shift+Insert pastes, so it is dropped when the cell may
      // not be changed; other combinations go on to the edit.
      if ((Shift & (ssShift | ssCtrl | ssAlt)) == 0)
        sendToParent();
      else if ((Shift & (ssShift | ssCtrl | ssAlt)) == ssShift && !FGrid->CanEditModify())
        Key = 0;
      break;
    case VK_LEFT:
    case VK_HOME:
      if (forward && (ctrl || leftSide)) sendToParent();
      break;
    case VK_RIGHT:
    case VK_END:
      if (forward && (ctrl || rightSide)) sendToParent();
      break;
    case VK_F2:
      parentEvent();
      // The handler may have zeroed the key. Returning here keeps it from being called a second
      // time for the same F2.
      if (Key == VK_F2) {
        Deselect();
        return;
      }
      break;
    case VK_TAB:
      if (!(Shift & ssAlt)) sendToParent();
      break;
    case VK_DELETE:
      if (!FGrid->CanEditModify()) Key = 0;
      break;
    default: break;
  }
  if (Key != 0) {
    parentEvent();
    if (Key != 0) BaseKeyDown(Key, Shift);
  }
}

void TGridEditor::EditorKeyPress(char16_t& Key) {
  FGrid->KeyPress(Key);
  if (Key >= 0x20 && Key <= 0xFF && !FGrid->CanEditAcceptKey(Key)) {
    Key = 0;
    MessageBeep(0);
  }
  switch (Key) {
    case 0: break;
    case u'\t':
    case 0x1B: Key = 0; break;
    case u'\r':
      // Enter switches between everything selected and the caret at the end, and is then used up
      // so that the multi-line edit gets no line break.
      if (FEdit.SelStart() == 0 && FEdit.SelLength() == static_cast<int>(FEdit.Text().size()))
        Deselect();
      else
        FEdit.SelectAll();
      Key = 0;
      break;
    default:
      // Backspace, Ctrl+V and Ctrl+X change the text and need the grid's consent like printable
      // characters do; Ctrl+C (3) passes.
      if ((Key == 0x08 || Key == 0x16 || Key == 0x18 || (Key >= 0x20 && Key <= 0xF8F3)) && !FGrid->CanEditModify())
        Key = 0;
      break;
  }
  if (Key != 0) BaseKeyPress(Key);
}

void TGridEditor::EditorKeyUp(uint16_t& Key, TShiftState Shift) { FGrid->KeyUp(Key, Shift); }

void TGridEditor::EditorDblClick() {
  if (FGrid) FGrid->DblClick();
}

bool TGridEditor::EditorMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: {
      // The grid stays the form's active control while its editor has the focus.
      TCustomForm* form = GetParentForm(&FEdit);
      if (!form || form->SetFocusedControl(FGrid)) FEdit.DefaultHandler(Message);
      return true;
    }
    case WM_LBUTTONDOWN:
      // The first click of a pair may have landed on the grid. A second one within the time is
      // renamed, and false lets the edit handle it as a double click.
      if (GetTickCount() - FClickTime < kDoubleClickTime) Message.Msg = WM_LBUTTONDBLCLK;
      FClickTime = 0;
      return false;
    case WM_GETDLGCODE:
      FEdit.DefaultHandler(Message);
      // Without this flag dialog navigation would take Tab before EditorKeyDown could hand it to
      // the grid.
      if (FGrid->Options() & goTabs) Message.Result |= DLGC_WANTTAB;
      return true;
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR: return !FGrid->CanEditModify();
    case CM_SHOWINGCHANGED: return true;  // only the grid shows and hides the editor
    case WM_MOUSEWHEEL: Message.Result = FGrid->Perform(Message.Msg, Message.WParam, Message.LParam); return true;
    default: return false;
  }
}

}  // namespace wz
