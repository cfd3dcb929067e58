/*
 * Gives the link system's screens their shared behaviour: zoom, fonts, activation, keys, modal
 * locking and grid drawing. Creation records the design scale and puts the screen's own handlers
 * behind the ones here, keeping the old ones to call. Each show reads the settings and scales from
 * the size the screen has now to the one wanted; Scale_BfChg carries that current scale from one
 * show to the next. A modal screen disables its owner's buttons on show and gives them back on
 * close.
 */
#include "ui/link/thwd_001.h"

#include "platform/data/query.h"

#include "foundation/system/os_version.h"
#include "foundation/system/win_api.h"
#include "platform/data/query.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_group_box.h"
#include "ui/controls/ss_image.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"
#include "ui/controls/ss_radio_button.h"
#include "ui/controls/ss_ui_config.h"
#include "ui/forms/page_control.h"
#include "ui/grids/data/ss_db_grid.h"
#include "ui/grids/ss_grids.h"
#include "ui/link/grid_scaling.h"
#include "ui/link/kdn_settings.h"
#include "ui/link/obj_form_control.h"

namespace wz {

namespace {

// The string-table entry of the caption of the button that Escape presses.
constexpr int kCancelCaptionId = 921;

// The column's line along the cell's right edge, one row of pixels past the cell at either end.
// (A frame of no width would draw nothing at all; the line is one pixel wide.)
void DrawHairLine(TCanvas& Canvas, const TRect& Cell) {
  // The grid goes on painting with this canvas, so its brush colour is restored.
  TColor saved = Canvas.Brush.Color;
  Canvas.Brush.Color = clSilver;
  Canvas.FrameRect(TRect{Cell.Right, Cell.Top - 1, Cell.Right + 1, Cell.Bottom + 1});
  Canvas.Brush.Color = saved;
}

template <class T, class F>
void ForEachComponent(TComponent* Owner, F&& f) {
  for (int i = 0; i < Owner->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(Owner->Components(i))) f(c);
}

}  // namespace

TFMTHWD_001::TFMTHWD_001(TComponent* AOwner) : TFMTHWD_FRM(AOwner, NoResources{}) {
  // The form resources must be registered before ReadComponentRes looks for this form's.
  RegisterLinkFormResources();
  ReadComponentRes(this);
}

// Done here, while GridEvents and the other members of this class still exist for the destroy
// handler.
TFMTHWD_001::~TFMTHWD_001() { DoDestroy(); }

String TFMTHWD_001::CancelButtonCaption() { return TResourceModule::Library().LoadString(kCancelCaptionId); }

std::vector<TFMTHWD_001*> TFMTHWD_001::VisibleScreens() {
  std::vector<TFMTHWD_001*> out;
  // The result follows the order of Screen's form list. The window menu relies on it, since a menu
  // position is used as an index into this list.
  for (int i = 0; i < Screen().FormCount(); ++i)
    if (auto* f = dynamic_cast<TFMTHWD_001*>(Screen().Forms(i)); f && f->Visible()) out.push_back(f);
  return out;
}

void TFMTHWD_001::Show() {
  FIsShowModal = false;
  TFMTHWD_FRM::Show();
}

TModalResult TFMTHWD_001::ShowModal() {
  // Set before the inherited call, because the show handler runs inside it and reads the flag.
  FIsShowModal = true;
  return TFMTHWD_FRM::ShowModal();
}

// ---- creation and showing ----

void TFMTHWD_001::FormCreate(TObject*) {
  TssUIConfig::GetInstance().SetActiveEditBackColor(clWindow);
  // The scale the first zoom starts from: a setting of 1024 enlarges by 1024/810 in the one case
  // and by 1024/800 in the other.
  Scale_BfChg = TssOSVer().isAboveWinVista() && !FIs_NormalScale ? 810 : 800;
  PPI_BfChg = 96;
  ForEachComponent<TControl>(this, [this](TControl* c) {
    // Thin lines are noted before any zoom can change them, and ApplyZoom makes them one pixel
    // again. Going by the tests, SaveHorzLines holds controls one pixel wide and SaveVertLines
    // those one pixel high.
    if (c->Width() == 1) SaveHorzLines.push_back(c);
    if (c->Height() == 1) SaveVertLines.push_back(c);
  });
  // The screen's datasets work on the link system's connection (the layer's database datasets are
  // queries).
  ForEachComponent<TFDQuery>(this, [](TFDQuery* ds) { ds->SetConnectionName(u"DB_KDN"); });
  ForEachComponent<TssImage>(this, [](TssImage* image) { image->SetStretch(false); });
  ForEachComponent<TssStringGrid>(this, [this](TssStringGrid* grid) { ChainGridEvents(grid); });
  ForEachComponent<TssDBGrid>(this, [this](TssDBGrid* grid) {
    SetImeMode(grid->Handle(), TImeMode::imClose);
    ChainGridEvents(grid);
  });

  // An invisible place for the focus, used by CanChangeFocus.
  DummyPanel = new TssPanel(this);
  DummyPanel->SetParent(this);
  DummyPanel->SetBounds(0, 0, 0, 0);
  DummyPanel->SetBevelOuter(TBevelCut::bvNone);
  DummyPanel->SetBevelInner(TBevelCut::bvNone);

  // The screen's own handler must be saved before it is replaced; OwnActivate calls it on the
  // first activation after opening.
  SVActivate = OnActivate;
  OnActivate = [this](TObject* Sender) { OwnActivate(Sender); };
  FIsActivated = false;
  SetTabColor(TKdnSettings::ReadTabColor());
  // A screen opened from another takes over its menu string; without an owning screen it is empty.
  TFMTHWD_001* owner = TObj_FormControl::OwnerScreenOf(this);
  FMenuString = owner ? owner->MenuString() : String();
  FScaleChanged = false;
}

void TFMTHWD_001::FormShow(TObject*) {
  TKdnSettings settings = TKdnSettings::Read();
  Scale_AfChg = settings.Scale;
  PPI_AfChg = Screen().PixelsPerInch();
  // Columns are zoomed here, before ApplyZoom moves Scale_BfChg to the new scale; afterwards the
  // factor would be 1. If just the pixels per inch differ, the widths stay the same.
  if (Scale_AfChg != Scale_BfChg || PPI_AfChg != PPI_BfChg) {
    ForEachComponent<TssStringGrid>(this, [this](TssStringGrid* g) { ScaleGridColumns(*g, Scale_BfChg, Scale_AfChg); });
    ForEachComponent<TssDBGrid>(this, [this](TssDBGrid* g) { ScaleGridColumns(*g, Scale_BfChg, Scale_AfChg); });
  }
  PPI_BfChg = PPI_AfChg;

  Font().SetName(settings.FontName);
  Font().SetColor(settings.FontColor);
  Font().SetStyle(settings.FontStyle);
  ApplyZoom();

  // A second show (a new zoom) must not take the owner's list of disabled buttons again: its
  // buttons are all disabled by then, and none would come back when this form closes.
  if (FIsShowModal && !FOwnerButtonsDisabled)
    if (TFMTHWD_001* owner = TObj_FormControl::OwnerScreenOf(this)) {
      owner->ChangeButtons(false);
      FOwnerButtonsDisabled = true;
    }
}

void TFMTHWD_001::ApplyZoom() {
  FOrgHeight = Height();
  FOrgWidth = Width();
  // Worked out now, as Scale_BfChg is overwritten further down.
  const bool changed = Scale_AfChg != Scale_BfChg;
  ScaleBy(Scale_AfChg, Scale_BfChg);
  FScaleChanged = true;
  // A sizeable window gets a 4:3 size, 1024 by 768 for a scale of 1024. Showing it again at the
  // same scale keeps the size the user gave it.
  if (BorderStyle() == TFormBorderStyle::bsSizeable && changed)
    SetBounds(Left(), Top(), Scale_AfChg, Scale_AfChg * 3 / 4);

  ForEachComponent<TssStringGrid>(this, [this](TssStringGrid* g) {
    // A Tag other than 0 is the number of rows that should fill the grid. The height used is the
    // one after ScaleBy, so this can't move above that call. Other grids scale their row height:
    // 20 from 800 to 1024 becomes 26.
    if (g->Tag != 0) {
      int rows = static_cast<int>(g->Tag);
      int border = GridBorderAllowance(g->BorderStyle() == TBorderStyle::bsSingle, g->Ctl3D());
      g->SetDefaultRowHeight(RowHeightForRows(g->Height(), border, g->GridLineWidth(), rows));
    } else {
      g->SetDefaultRowHeight(MulDiv(g->DefaultRowHeight(), Scale_AfChg, Scale_BfChg));
    }
  });
  ForEachComponent<TssDBGrid>(this, [](TssDBGrid* g) { g->SetScrollAllRow(true); });
  // Comes after the last use of the old scale. The next show then starts from here, and an
  // unchanged setting scales by 1.
  Scale_BfChg = Scale_AfChg;
  // At twice the scale a line would have become two pixels thick.
  for (TControl* c : SaveHorzLines) c->SetWidth(1);
  for (TControl* c : SaveVertLines) c->SetHeight(1);
  ForEachComponent<TssLabel>(this, [](TssLabel* label) {
    if (!label->AutoSize()) return;
    // Switching AutoSize off and on makes the label measure itself again after the zoom.
    label->SetAutoSize(false);
    label->SetAutoSize(true);
  });
}

void TFMTHWD_001::FormClose(TObject*, TCloseAction&) {
  if (HandleAllocated()) SetImeMode(Handle(), TImeMode::imClose);
  // The buttons come back only if this form took them. Clearing the flag lets the next modal show
  // take them again.
  if (FIsShowModal && FOwnerButtonsDisabled)
    if (TFMTHWD_001* owner = TObj_FormControl::OwnerScreenOf(this)) owner->ChangeButtons(true);
  FOwnerButtonsDisabled = false;
  // The next activation counts as a first one again.
  FIsActivated = false;
}

void TFMTHWD_001::FormDestroy(TObject*) { GridEvents.clear(); }

// ---- activation and keys ----

void TFMTHWD_001::OwnActivate(TObject* Sender) {
  FTrackFocus = true;
  // Runs on each activation, whereas SVActivate below runs once per opening.
  if (OnOrgActivate) OnOrgActivate(this);
  Invalidate();
  if (!FIsActivated) {
    if (SVActivate) SVActivate(Sender);
    ClearKeyMessage();  // keys and clicks typed ahead while the screen opened are dropped
  }
  FIsActivated = true;
  FLastKey = 0;
}

void TFMTHWD_001::FormDeactivate(TObject*) { FTrackFocus = false; }

void TFMTHWD_001::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  if (Key == VK_ESCAPE) {
    const String caption = CancelButtonCaption();
    for (int i = 0; i < ComponentCount(); ++i) {
      auto* button = dynamic_cast<TssButton*>(Components(i));
      // Escape acts on the first button that has the caption from the string table, can take the
      // focus and has a click handler.
      if (!button || button->Caption() != caption || !button->CanFocus() || !button->OnClick) continue;
      // Moving the focus first lets the control being edited finish. If the focus doesn't arrive,
      // the click is not made.
      button->SetFocus();
      if (button->Focused()) button->OnClick(button);
      break;
    }
    return;
  }
  // Noted before the F10 test, so a swallowed F10 still counts as the last key. Escape has
  // returned above and is never noted.
  if (Key != 0) FLastKey = Key;
  // F10 would open the menu bar; a screen uses it as a function key only through "btnF10".
  if (Key == VK_F10 && !FindComponent(u"btnF10")) Key = 0;
}

void TFMTHWD_001::ClearKeyMessage() {
  // Asking for Handle() could create a window just to empty its queue.
  if (!HandleAllocated()) return;
  TWindowManager& manager = TWindowManager::Instance();
  manager.RemovePosted(Handle(), WM_KEYFIRST, WM_KEYLAST);
  manager.RemovePosted(Handle(), WM_MOUSEFIRST, WM_MOUSELAST);
}

void TFMTHWD_001::SendKey(TWinControl* AControl, uint16_t Key, TShiftState) {
  if (!AControl) return;
  // Keeps the form's own key handlers from seeing the key sent below. They are saved once: if a
  // second call comes before the key-down handler has fired, OnKeyDown is still the one-shot and
  // must not be saved as the original.
  if (!FKeysSaved) {
    SVOnKeyPress = OnKeyPress;
    SVOnKeyDown = OnKeyDown;
    FKeysSaved = true;
  }
  // Each one-shot handler replaces itself: nothing of it is touched after the assignment.
  OnKeyPress = [this](TObject*, char16_t&) { OnKeyPress = SVOnKeyPress; };
  // Key-down puts both handlers back, so a key that produces no key press leaves nothing replaced.
  OnKeyDown = [this](TObject*, uint16_t&, TShiftState) {
    FKeysSaved = false;
    OnKeyPress = SVOnKeyPress;
    OnKeyDown = SVOnKeyDown;
  };
  HWND target = AControl->Handle();
  SendMessage(target, WM_KEYDOWN, Key, 0);
  SendMessage(target, WM_KEYUP, Key, 0);
}

bool TFMTHWD_001::CanChangeFocus() {
  TWinControl* previous = ActiveControl();
  try {
    // Tries the move for real: the active control goes through its normal exit, and if it keeps
    // the focus the answer is false. On success the focus goes back to where it was.
    DummyPanel->SetFocus();
  } catch (const Exception&) {
    return false;  // the panel can't take the focus while the form does not show
  }
  if (!DummyPanel->Focused()) return false;
  if (previous && previous->CanFocus()) previous->SetFocus();
  return true;
}

// ---- buttons, colours, menu ----

void TFMTHWD_001::ChangeButtons(bool Value) {
  // Enables just the buttons that were switched off by the matching call with false; those already
  // disabled before it stay disabled. The focus comes last, as a disabled button can't take it.
  if (Value) {
    for (TControl* c : SaveEnableButtons) c->SetEnabled(true);
    if (SaveActiveButton && SaveActiveButton->CanFocus()) SaveActiveButton->SetFocus();
    return;
  }
  SaveEnableButtons.clear();
  SaveActiveButton = nullptr;
  ForEachComponent<TssButton>(this, [this](TssButton* b) {
    if (!b->Enabled()) return;
    // Must be read before the button is disabled, since it can't stay focused after that.
    if (b->Focused()) SaveActiveButton = b;
    b->SetEnabled(false);
    SaveEnableButtons.push_back(b);
  });
}

void TFMTHWD_001::SetTabColor(TColor AColor) {
  ForEachComponent<TssPageControl>(this, [&](TssPageControl* pc) {
    // Children first: they are compared with the control's old colour, which SetColor then
    // replaces.
    for (int i = 0; i < pc->PageCount(); ++i) SetChildColor(pc->Pages(i), pc->Color(), AColor);
    pc->SetColor(AColor);
  });
  ForEachComponent<TssTabControl>(this, [&](TssTabControl* tc) {
    SetChildColor(tc, tc->Color(), AColor);
    tc->SetColor(AColor);
  });
}

void TFMTHWD_001::SetChildColor(TWinControl* AControl, TColor OldColor, TColor NewColor) {
  for (int i = 0; i < AControl->ControlCount(); ++i) {
    TControl* c = AControl->Controls(i);
    if (dynamic_cast<TssPanel*>(c) || dynamic_cast<TssGroupBox*>(c)) {
      // A panel with a colour of its own keeps it, but its children are still searched, since they
      // may have the old colour.
      if (c->Color() == OldColor) c->SetColor(NewColor);
      SetChildColor(static_cast<TWinControl*>(c), OldColor, NewColor);
    } else if (dynamic_cast<TssLabel*>(c) || dynamic_cast<TssRadioButton*>(c)) {
      if (c->Color() == OldColor) c->SetColor(NewColor);
    } else if (dynamic_cast<TssPageControl*>(c) || dynamic_cast<TssTabControl*>(c)) {
      // Nested page and tab controls take the new colour whatever they had.
      c->SetColor(NewColor);
      SetChildColor(static_cast<TWinControl*>(c), OldColor, NewColor);
    }
  }
}

void TFMTHWD_001::DoExitForm() {
  if (OnExitForm) OnExitForm(this);
}

void TFMTHWD_001::WinSizeChg(int Scale) {
  // Written first, because the show handlers run below read the scale back from the file.
  TKdnSettings::WriteScale(Scale);
  std::vector<TFMTHWD_001*> screens = VisibleScreens();
  // Works on a copied list, so a handler that changes the order of the forms doesn't disturb the
  // loop.
  for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    if ((*it)->OnShow) (*it)->OnShow(Application().MainForm);
}

void TFMTHWD_001::MakeWindowMenu(TMenuItem* AMenu) {
  // Other windows can't be reached from a modal screen, so the menu is just greyed.
  if (FIsShowModal) {
    AMenu->Enabled = false;
    return;
  }
  AMenu->Clear();
  for (TFMTHWD_001* screen : VisibleScreens()) {
    auto* item = new TMenuItem(nullptr);
    item->Caption = screen->Caption();
    item->Tag = 1;
    item->Checked = screen == this;
    item->OnClick = [this](TObject* Sender) { MenuWindowClick(Sender); };
    AMenu->Add(item);
  }
}

void TFMTHWD_001::MenuWindowClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  // The list is taken afresh, so the position fits only while the same screens are visible as when
  // the menu was built. Rebuild the menu before it opens; the range check covers a list that has
  // become shorter.
  std::vector<TFMTHWD_001*> screens = VisibleScreens();
  int index = item->MenuIndex();
  if (index < 0 || index >= static_cast<int>(screens.size())) return;
  TFMTHWD_001* screen = screens[index];
  // A minimized screen is restored before it is brought forward.
  if (screen->WindowState() == TWindowState::wsMinimized) screen->SetWindowState(TWindowState::wsNormal);
  TssWinApi().ssSetForegroundWindowEx(screen->Handle());
}

// ---- grids ----

void TFMTHWD_001::ChainGridEvents(TssStringGrid* Grid) {
  // Saves the grid's handlers before replacing them. Call this once per grid: a second time would
  // save the replacements, which would then call themselves without end.
  GridEvents[Grid] = GridEventRec{Grid->OnColumnMoved, Grid->OnDrawCell, nullptr};
  Grid->OnColumnMoved = [this](TObject* s, int from, int to) { GridColumnMoved(s, from, to); };
  Grid->OnDrawCell = [this](TObject* s, int c, int r, TRect rect, TGridDrawState state) {
    StringGridDrawCell(s, c, r, rect, state);
  };
}

void TFMTHWD_001::GridColumnMoved(TObject* Sender, int FromIndex, int ToIndex) {
  // Tells the title-click tests that the mouse was dragging a column, not clicking.
  FIsColumnMoved = true;
  if (auto it = GridEvents.find(Sender); it != GridEvents.end() && it->second.OnColumnMoved)
    it->second.OnColumnMoved(Sender, FromIndex, ToIndex);
}

void TFMTHWD_001::StringGridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State) {
  // The screen's own handler draws first, so the line ends up on top of it.
  if (auto it = GridEvents.find(Sender); it != GridEvents.end() && it->second.OnDrawCell)
    it->second.OnDrawCell(Sender, ACol, ARow, Rect, State);
  auto* grid = dynamic_cast<TssStringGrid*>(Sender);
  if (FNoGridDraw || !grid || (State & gdFixed)) return;
  // The extra line is drawn only where the grid shows both kinds of lines and both are one-pixel
  // silver for this cell; other line styles are left as they are.
  if (!(grid->Options() & goVertLine) || !(grid->Options() & goHorzLine)) return;
  auto silverHairLine = [](const TPen& pen) { return pen.Width == 1 && pen.Color == clSilver; };
  if (!silverHairLine(grid->EffectiveColLine(ACol)) || !silverHairLine(grid->EffectiveRowLine(ARow))) return;
  DrawHairLine(grid->Canvas(), Rect);
}

void TFMTHWD_001::ChainGridEvents(TssDBGrid* Grid) {
  GridEvents[Grid] = GridEventRec{Grid->OnColumnMoved, nullptr, Grid->OnDrawColumnCell};
  Grid->OnColumnMoved = [this](TObject* s, int from, int to) { GridColumnMoved(s, from, to); };
  Grid->OnDrawColumnCell = [this](TObject* s, const TRect& r, int col, TssColumn* column, TGridDrawState state) {
    DBGridDrawColumnCell(s, r, col, column, state);
  };
}

void TFMTHWD_001::DBGridDrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TssColumn* Column,
                                       TGridDrawState State) {
  if (auto it = GridEvents.find(Sender); it != GridEvents.end() && it->second.OnDrawColumnCell)
    it->second.OnDrawColumnCell(Sender, Rect, DataCol, Column, State);
  auto* grid = dynamic_cast<TssDBGrid*>(Sender);
  if (FNoGridDraw || !grid || (State & gdFixed)) return;
  DrawHairLine(grid->Canvas(), Rect);
}

bool TFMTHWD_001::IsDBTitleClick(TssColumn*) {
  // Reading the flag clears it: after a column drag the first call answers false and the next one
  // true.
  const bool moved = FIsColumnMoved;
  FIsColumnMoved = false;
  return !moved;
}

bool TFMTHWD_001::IsTitleClick(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
  // Taken and cleared before any early return, so a drag can't suppress a later click.
  const bool moved = FIsColumnMoved;
  FIsColumnMoved = false;
  auto* grid = dynamic_cast<TssStringGrid*>(Sender);
  if (!grid) return false;
  int col = -1, row = -1;
  grid->MouseToCell(X, Y, col, row);
  // With one fixed row, row 0 alone is a title; a point outside the cells or in the data is not.
  if (row < 0 || row >= grid->FixedRows()) return false;
  // Releasing the mouse after resizing a column is no click either.
  return grid->GridState() != TGridState::gsColSizing && !moved;
}

// ---- messages and the caption ----

void TFMTHWD_001::WndProc(TMessage& Message) {
  // FLargeCaption sees each message first and gets the inherited handler as a callback. True means
  // it has dealt with the message, so nothing below runs.
  if (FLargeCaption.WndProc(*this, Message, IsLargeCaptionActive(), [this](TMessage& m) { TFMTHWD_FRM::WndProc(m); }))
    return;
  // Posting this message runs FAfterExecute later, from the message loop; it isn't passed on, even
  // without a handler.
  if (Message.Msg == WM_USER + 1) {
    if (FAfterExecute) FAfterExecute(this);
    return;
  }
  // A key belongs to the control that had the focus, so it is forgotten when the focus moves.
  // FTrackFocus limits this to the time the form is active.
  if (Message.Msg == CM_FOCUSCHANGED && FTrackFocus) FLastKey = 0;
  TFMTHWD_FRM::WndProc(Message);
}

void TFMTHWD_001::SetTextCore(const String& v) {
  // Told first, because messages sent while the inherited call sets the text pass through WndProc,
  // which asks FLargeCaption.
  FLargeCaption.SetCaption(v);
  TFMTHWD_FRM::SetTextCore(v);
}

String TFMTHWD_001::GetText() const {
  if (FLargeCaption.EmptyCaption()) return String();
  return TFMTHWD_FRM::GetText();
}

}  // namespace wz
