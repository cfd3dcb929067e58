/*
 * Gives a data grid's cell editor a button at its right edge and a drop-down list of values.
 * UpdateContents takes the edit style and the column's settings from the grid, and the style then
 * decides what the button, the keys and the mouse do. DropDown fills, places and shows the list; a
 * click in the list or a key in the editor ends in CloseUp, which writes an accepted row to the
 * field. For lookup fields FListKeys runs parallel to the list's rows, so the two have to be
 * filled together.
 */
#include "ui/grids/data/db_grid_inplace_edit.h"

#include <algorithm>

#include "platform/data/field.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/virtual_keys.h"
#include "ui/controls/ss_custom_edit.h"
#include "ui/grids/data/ss_vir_db_grid.h"

namespace wz {

namespace {

constexpr int kListBorder = 1;  // the list's frame

// Null when the editor belongs to another kind of grid, so callers test the result.
TssCustomDBGrid* DataGrid(const TGridEditor& Editor) { return dynamic_cast<TssCustomDBGrid*>(Editor.Grid()); }

// The down arrow of a drop-down button or the three dots of an ellipsis button, centred.
void DrawButtonGlyph(TCanvas& Canvas, const TRect& R, bool Ellipsis, bool Pressed) {
  int cx = (R.Left + R.Right) / 2 + (Pressed ? 1 : 0), cy = (R.Top + R.Bottom) / 2 + (Pressed ? 1 : 0);
  Canvas.Brush.Color = clBtnText;
  if (Ellipsis) {
    // Each dot is 2 by 2 pixels, with 4 pixels from one to the next.
    for (int dx : {-4, 0, 4}) Canvas.FillRect(TRect{cx + dx - 1, cy, cx + dx + 1, cy + 2});
    return;
  }
  // Four one-pixel rows that lose a pixel on each side: 7, 5, 3 and 1 wide.
  for (int row = 0; row < 4; ++row) Canvas.FillRect(TRect{cx - 3 + row, cy - 1 + row, cx + 4 - row, cy + row});
}

}  // namespace

TDBGridPickList::TDBGridPickList(TDBGridInplaceEdit& Editor) : TCustomForm(nullptr), FEditor(Editor) {
  Screen().RemoveForm(this);  // a drop-down list is no form of the application
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetColor(clWindow);
}

TDBGridPickList::~TDBGridPickList() = default;

void TDBGridPickList::CreateParams(TCreateParams& Params) {
  TCustomForm::CreateParams(Params);
  // The style is replaced, so nothing the base class chose remains, while the extended styles are
  // added to. WS_EX_NOACTIVATE keeps a click on the list from activating it, which matters because
  // the editor closes the list when it loses the focus.
  Params.Style = WS_POPUP;
  Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

TRect TDBGridPickList::BorderWidths() { return TRect{kListBorder, kListBorder, kListBorder, kListBorder}; }

void TDBGridPickList::PaintNonClient(TCanvas& Canvas) {
  Canvas.Brush.Color = clWindowFrame;
  Canvas.FrameRect(TRect{0, 0, Width(), Height()});
}

void TDBGridPickList::PaintWindow(TCanvas& c) {
  c.Font.Assign(FEditor.Font());
  c.Brush.Color = clWindow;
  c.FillRect(ClientRect());
  int h = RowHeight(), width = ClientWidth();
  // Painting starts at the top row and stops at the lower edge, so a long list costs only the rows
  // in view.
  for (int i = FTopIndex, y = 0; i < static_cast<int>(FItems.size()) && y < ClientHeight(); ++i, y += h) {
    bool chosen = i == FItemIndex;
    c.Brush.Color = chosen ? clHighlight : clWindow;
    c.Font.SetColor(chosen ? clHighlightText : clWindowText);
    c.TextRect(TRect{0, y, width, y + h}, 2, y + 1, FItems[i]);
  }
}

void TDBGridPickList::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      // Moves within the chosen row are skipped, as SetItemIndex repaints each time.
      if (int row = ItemAt(HiWordSigned(Message.LParam)); row >= 0 && row != FItemIndex) SetItemIndex(row);
      break;
    case WM_MOUSEWHEEL:
      // One wheel notch is one row; a positive delta, the wheel turned away from the user, goes
      // towards the first item.
      SetTopIndex(FTopIndex - HiWordSigned(static_cast<intptr_t>(Message.WParam)) / WHEEL_DELTA);
      return;
    case WM_LBUTTONUP:
      if (int row = ItemAt(HiWordSigned(Message.LParam)); row >= 0) {
        // The row is set before CloseUp, which reads ItemIndex to find the accepted value.
        SetItemIndex(row);
        FEditor.CloseUp(true);
        return;
      }
      break;
  }
  TCustomForm::WndProc(Message);
}

void TDBGridPickList::SetVisible(bool v) {
  if (v) HandleNeeded();  // shown without taking the activation from the editor's form
  TControl::SetVisible(v);
}

// The old choice and scroll position are dropped because they may lie beyond the new items;
// DropDown chooses a row afterwards.
void TDBGridPickList::SetItems(std::vector<String> Items, int Rows) {
  FItems = std::move(Items);
  FRowCount = std::max(Rows, 1);
  FTopIndex = 0;
  FItemIndex = -1;
  Invalidate();
}

int TDBGridPickList::RowHeight() const {
  TCanvas& c = const_cast<TDBGridPickList*>(this)->Canvas();
  c.Font.Assign(FEditor.Font());
  // The extra 2 leave one pixel above and one below the text, matching the y + 1 in PaintWindow.
  return c.TextHeight(u"Wg") + 2;
}

// With 7 rows allowed, 10 items give 7 and 3 items give 3. An empty list still counts as 1, so the
// window keeps a height.
int TDBGridPickList::VisibleRows() const {
  return std::max(1, std::min(FRowCount, static_cast<int>(FItems.size())));
}

void TDBGridPickList::SetTopIndex(int Index) {
  // With 20 items and 7 visible rows the top runs from 0 to 13; when all items fit it stays 0.
  int top = std::clamp(Index, 0, std::max(0, static_cast<int>(FItems.size()) - VisibleRows()));
  if (top == FTopIndex) return;
  FTopIndex = top;
  Invalidate();
}

// Clamps the index, so the key handling can pass the current one plus or minus a step without
// checking the ends. The list then scrolls just far enough: with top 0 and 7 visible rows,
// choosing row 9 moves the top to 3.
void TDBGridPickList::SetItemIndex(int Index) {
  FItemIndex = FItems.empty() ? -1 : std::clamp(Index, 0, static_cast<int>(FItems.size()) - 1);
  if (FItemIndex >= 0 && FItemIndex < FTopIndex) SetTopIndex(FItemIndex);
  if (FItemIndex >= FTopIndex + VisibleRows()) SetTopIndex(FItemIndex - VisibleRows() + 1);
  Invalidate();
}

int TDBGridPickList::ItemAt(int Y) const {
  // Tested before the division, which truncates towards zero and would turn a small negative Y
  // into the top row.
  if (Y < 0) return -1;
  int i = FTopIndex + Y / RowHeight();
  return i < FTopIndex + VisibleRows() && i < static_cast<int>(FItems.size()) ? i : -1;
}

TDBGridInplaceEdit::TDBGridInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner) {}

TDBGridInplaceEdit::~TDBGridInplaceEdit() = default;

void TDBGridInplaceEdit::UpdateContents() {
  TGridEditor::UpdateContents();
  TssCustomDBGrid* grid = DataGrid(*this);
  if (!grid) return;
  FEditStyle = grid->GetEditStyle(grid->Col(), grid->Row());
  int col = grid->SelectedIndex();
  if (TssColumn* column = grid->VisibleColumn(col)) {
    SetReadOnly(column->ReadOnly());
    Font().Assign(column->Font());
    // The input mode belongs to the window, so it is set only once there is one.
    if (HandleAllocated()) SetWindowImeMode(Handle(), column->ImeMode());
  }
  // Comes last because the text area depends on the button, and the button on the edit style just
  // read.
  BoundsChanged();
}

// An empty rectangle means there is no button; layout, painting and the mouse handling rely on
// that. The button is as wide as a vertical scroll bar.
TRect TDBGridInplaceEdit::ButtonRect() const {
  if (FEditStyle == TEditStyle::esSimple) return TRect{};
  int w = GetSystemMetrics(SM_CXVSCROLL);
  return TRect{Width() - w, 0, Width(), Height()};
}

bool TDBGridInplaceEdit::ListVisible() const { return FPickList && FPickList->Visible(); }

TDBGridPickList& TDBGridInplaceEdit::PickList() {
  if (!FPickList) FPickList = std::make_unique<TDBGridPickList>(*this);
  return *FPickList;
}

// Also refills FListKeys: for a lookup field, key i belongs to value i, which CloseUp uses. For a
// pick list the keys stay empty.
std::vector<String> TDBGridInplaceEdit::ListValues() {
  std::vector<String> values;
  FListKeys.clear();
  TssCustomDBGrid* grid = DataGrid(*this);
  TssColumn* column = grid ? grid->VisibleColumn(grid->SelectedIndex()) : nullptr;
  if (!column) return values;
  if (FEditStyle == TEditStyle::esDataList) {
    if (TField* field = column->Field())
      for (auto& [key, text] : field->LookupList()) {
        FListKeys.push_back(key);
        values.push_back(text);
      }
    return values;
  }
  for (int i = 0; column->HasPickList() && i < column->PickList().Count(); ++i) values.push_back(column->PickList()[i]);
  return values;
}

void TDBGridInplaceEdit::DropDown() {
  if (ListVisible() || (FEditStyle != TEditStyle::esPickList && FEditStyle != TEditStyle::esDataList)) return;
  TssCustomDBGrid* grid = DataGrid(*this);
  TssColumn* column = grid ? grid->VisibleColumn(grid->SelectedIndex()) : nullptr;
  TDBGridPickList& list = PickList();
  list.SetItems(ListValues(), column ? column->DropDownRows() : 7);
  // The row of the cell's value is chosen, else none.
  const std::vector<String>& items = list.Items();
  auto at = std::find(items.begin(), items.end(), Text());
  if (at != items.end()) list.SetItemIndex(static_cast<int>(at - items.begin()));
  // The rows plus the frame at top and bottom: 7 rows of 18 pixels give 126 + 2 = 128.
  int h = list.VisibleRows() * list.RowHeight() + 2 * kListBorder;
  TPoint below = ClientToScreen({0, Height()});
  TRect area = Screen().MonitorFromPoint(below).WorkareaRect;
  // If the work area ends at 1040 and the cell at 950, a list 128 high would reach 1078, so its
  // lower edge goes to the cell's top instead.
  int y = below.Y + h > area.Bottom ? ClientToScreen({0, 0}).Y - h : below.Y;  // above the cell when it would not fit
  list.SetBounds(below.X, y, Width(), h);
  list.SetVisible(true);
  TGridEditor::Invalidate();
}

void TDBGridInplaceEdit::CloseUp(bool Accept) {
  if (!ListVisible()) return;
  TDBGridPickList& list = *FPickList;
  // Hidden before anything is written, so a nested call, such as one from losing the focus
  // meanwhile, returns at the first test.
  list.SetVisible(false);
  TGridEditor::Invalidate();
  if (!Accept || list.ItemIndex() < 0) return;
  String value = list.Items()[list.ItemIndex()];
  TssCustomDBGrid* grid = DataGrid(*this);
  TssColumn* column = grid ? grid->VisibleColumn(grid->SelectedIndex()) : nullptr;
  TField* field = column ? column->Field() : nullptr;
  if (!grid || !field) return;
  if (FEditStyle == TEditStyle::esDataList) {
    // The key of the chosen row goes to the field's key field, when the record may be edited.
    TField* key = field->LookupKeyField();
    if (!key || !key->CanModify()) return;
    grid->DataLink().Edit();
    if (!grid->DataLink().Editing()) return;
    key->SetValue(FListKeys.at(static_cast<size_t>(list.ItemIndex())));
    // The text comes from the field once its key is set, not from the list's row.
    SetText(field->DisplayText());
    SelectAll();
    return;
  }
  if (!grid->CanEditModify()) return;
  SetText(value);
  grid->SetEditText(grid->Col(), grid->Row(), value);
  field->SetText(value);
  SelectAll();
}

void TDBGridInplaceEdit::Hide(const TRect& Loc) {
  // The list is a window of its own and is closed here, unaccepted, before the editor goes.
  CloseUp(false);
  TGridEditor::Hide(Loc);
}

void TDBGridInplaceEdit::EditButtonClick() {
  if (TssCustomDBGrid* grid = DataGrid(*this)) grid->EditButtonClick();
}

void TDBGridInplaceEdit::BoundsChanged() {
  TRect button = ButtonRect();
  // The text keeps 2 pixels from the left edge and from the button: a width of 100 with a button
  // of 17 gives 2 to 81.
  TRect r{2, 2, (button.IsEmpty() ? Width() : button.Left) - 2, Height()};
  Perform(EM_SETRECTNP, 0, reinterpret_cast<intptr_t>(&r));
  Perform(EM_SCROLLCARET);
}

void TDBGridInplaceEdit::PaintWindow(TCanvas& Canvas) {
  TInplaceEdit::PaintWindow(Canvas);
  TRect r = ButtonRect();
  if (r.IsEmpty()) return;
  // The button also looks pressed for as long as the list is open.
  bool pressed = FButtonDown || ListVisible();
  TRect face = r;
  DrawFrameControl(Canvas.Handle(), face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  DrawButtonGlyph(Canvas, r, FEditStyle == TEditStyle::esEllipsis, pressed);
}

void TDBGridInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  bool lists = FEditStyle == TEditStyle::esPickList || FEditStyle == TEditStyle::esDataList;
  // F4, Alt+Down and Alt+Up both open and close the list, and closing this way accepts the chosen
  // row. This is tested before the list's own keys, or Alt+Down would only move the choice.
  if (lists && (Key == VK_F4 || (Key == VK_DOWN && (Shift & ssAlt)) || (Key == VK_UP && (Shift & ssAlt)))) {
    if (ListVisible())
      CloseUp(true);
    else
      DropDown();
    Key = 0;
    return;
  }
  if (FEditStyle == TEditStyle::esEllipsis && Key == VK_RETURN && (Shift & ssCtrl)) {
    EditButtonClick();
    // The key press still produces a character message after this one; the flag lets KeyPress drop
    // it.
    FSwallowChar = true;
    Key = 0;
    return;
  }
  if (ListVisible()) {
    TDBGridPickList& list = *FPickList;
    int page = list.VisibleRows();
    switch (Key) {
      case VK_UP: list.SetItemIndex(list.ItemIndex() - 1); break;
      case VK_DOWN: list.SetItemIndex(list.ItemIndex() + 1); break;
      case VK_PRIOR: list.SetItemIndex(list.ItemIndex() - page); break;
      case VK_NEXT: list.SetItemIndex(list.ItemIndex() + page); break;
      case VK_HOME: list.SetItemIndex(0); break;
      case VK_END: list.SetItemIndex(static_cast<int>(list.Items().size()) - 1); break;
      case VK_RETURN:
      case VK_ESCAPE:
        CloseUp(Key == VK_RETURN);
        FSwallowChar = true;
        break;
      // Other keys go on to the edit while the list stays open.
      default: return TInplaceEdit::KeyDown(Key, Shift);
    }
    Key = 0;
    return;
  }
  TInplaceEdit::KeyDown(Key, Shift);
}

void TDBGridInplaceEdit::KeyPress(char16_t& Key) {
  // The character of a key the editor took (Enter or Escape closing the list, Ctrl+Enter on an
  // ellipsis) is not the grid's.
  if (FSwallowChar && (Key == u'\r' || Key == u'\n' || Key == 0x1B)) {
    FSwallowChar = false;
    Key = 0;
    return;
  }
  // Any other character ends the wait, so a later Enter or Escape reaches the grid.
  FSwallowChar = false;
  TInplaceEdit::KeyPress(Key);
}

void TDBGridInplaceEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      if (ButtonRect().Contains(p)) {
        if (ListVisible()) {
          // A second click on the button closes the list without taking the chosen row.
          CloseUp(false);
        } else {
          FButtonDown = true;
          TGridEditor::Invalidate();
          if (FEditStyle != TEditStyle::esEllipsis) DropDown();
        }
        // Returning here keeps a click on the button from the edit control, which would otherwise
        // treat it as a click in its text.
        return;
      }
      break;
    }
    case WM_LBUTTONUP:
      if (FButtonDown) {
        FButtonDown = false;
        TGridEditor::Invalidate();
        TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
        // An ellipsis acts on release, and only over the button, so sliding off it before letting
        // go cancels the click.
        if (FEditStyle == TEditStyle::esEllipsis && ButtonRect().Contains(p)) EditButtonClick();
        return;
      }
      break;
    case WM_KILLFOCUS: CloseUp(false); break;
  }
  TInplaceEdit::WndProc(Message);
}

}  // namespace wz
