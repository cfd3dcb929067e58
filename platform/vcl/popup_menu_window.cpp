#include "platform/vcl/popup_menu_window.h"

#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

constexpr int kBorder = 3;      // the raised edge and one pixel of the menu's face
constexpr int kGutter = 20;     // the check mark's room left of the text
constexpr int kArrowRoom = 20;  // right of the text: a sub-menu's arrow
constexpr int kColumnGap = 24;  // between the caption and the shortcut's text
constexpr int kSeparatorHeight = 9;
constexpr uintptr_t kHoverTimer = 1;

// Where a menu of that size starts on one axis: at At, or, when it would run off the far edge,
// ending at Back instead; never before Low.
int FitOnAxis(int At, int Size, int Back, int Low, int High) {
  if (At + Size > High) At = Back - Size >= Low ? Back - Size : High - Size;
  return std::max(At, Low);
}

bool IsSeparator(uint32_t flags) { return flags & MF_SEPARATOR; }
bool IsGrayed(uint32_t flags) { return flags & (MF_GRAYED | MF_DISABLED); }

TFont MenuFont(bool bold) {
  TFont font;
  font.SetName(u"MS UI Gothic");
  font.SetHeight(-12);
  if (bold) font.SetStyle(fsBold);
  return font;
}

}  // namespace

// One row of the menu; the report lists it as a button, and a click on it chooses it.
class TMenuEntryControl : public TGraphicControl {
  WZ_CLASS(TMenuEntryControl, TGraphicControl)
public:
  TMenuEntryControl(TPopupMenuWindow* Menu, int Index) : TGraphicControl(Menu), FMenu(Menu), FIndex(Index) {
    ControlStyle = 0;
  }
  bool IsReportButton() const override { return !IsSeparator(FMenu->FEntries[FIndex].Flags); }

protected:
  void Paint() override {
    const TPopupMenuWindow::Entry& e = FMenu->FEntries[FIndex];
    TCanvas& c = Canvas();
    TCanvas* dc = c.Handle();
    TRect r{0, 0, Width(), Height()};
    if (IsSeparator(e.Flags)) {
      FillRect(dc, r, clMenu);
      int y = Height() / 2 - 1;
      FillRect(dc, {1, y, Width() - 1, y + 1}, clBtnShadow);
      FillRect(dc, {1, y + 1, Width() - 1, y + 2}, clBtnHighlight);
      return;
    }
    bool selected = FMenu->FSelected == FIndex;
    bool grayed = IsGrayed(e.Flags);
    FillRect(dc, r, selected ? clHighlight : clMenu);
    TColor ink = grayed ? clGrayText : selected ? clHighlightText : clMenuText;
    c.Font = MenuFont(e.Flags & MF_DEFAULT);
    SetBkMode(dc, TRANSPARENT);
    auto text = [&](int dx, int dy, TColor color) {
      SetTextColor(dc, color);
      TRect t{kGutter + dx, dy, Width(), Height() + dy};
      DrawText(dc, e.Text, t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
      if (!e.ShortCutText.empty()) {
        TRect s{FMenu->FTextColumn + dx, dy, Width(), Height() + dy};
        DrawText(dc, e.ShortCutText, s, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
      }
    };
    // Classic grayed items are embossed: a highlight copy below right of the gray text.
    if (grayed && !selected) text(1, 1, clBtnHighlight);
    text(0, 0, ink);
    int cy = Height() / 2;
    if (e.Flags & MF_CHECKED) {
      // A tick: a short stroke down to the right, then a long one up.
      for (int i = 0; i < 3; ++i) {
        FillRect(dc, Bounds(6 + i, cy - 1 + i, 1, 3), ink);
      }
      for (int i = 0; i < 5; ++i) FillRect(dc, Bounds(9 + i, cy + 1 - i, 1, 3), ink);
    }
    if (e.Flags & MF_POPUP) {
      int x = Width() - kArrowRoom / 2 - 2;
      for (int i = 0; i < 4; ++i) FillRect(dc, {x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, ink);
    }
  }

private:
  TPopupMenuWindow* FMenu;
  int FIndex;
};

TPopupMenuWindow::TPopupMenuWindow(TPopupMenuWindow* Parent, int ItemIndex, HMENU Menu, uint32_t Flags)
    : TCustomForm(Parent), FParentMenu(Parent), FFlags(Flags) {
  Screen().RemoveForm(this);  // a menu is no form of the application
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetColor(clMenu);
  Font() = MenuFont(false);
  int count = GetMenuItemCount(Menu);
  for (int i = 0; i < count; ++i) {
    Entry e;
    uint32_t state = GetMenuState(Menu, static_cast<uint32_t>(i), MF_BYPOSITION);
    // A sub-menu's state has its item count in the high byte.
    e.Flags = (state & MF_POPUP) ? state & 0xFF : state;
    e.Id = GetMenuItemID(Menu, i);
    if (state & MF_POPUP) e.SubMenu = GetSubMenu(Menu, i);
    String caption = GetMenuString(Menu, static_cast<uint32_t>(i), MF_BYPOSITION);
    if (size_t tab = caption.find(u'\t'); tab != String::npos) {
      e.ShortCutText = caption.substr(tab + 1);
      caption.resize(tab);
    }
    e.Text = caption;
    FEntries.push_back(e);
  }
  // The report names a sub-menu's items by the captions that lead to them.
  String path;
  for (TPopupMenuWindow* m = this; m->FParentMenu; m = m->FParentMenu) {
    const TPopupMenuWindow* above = m->FParentMenu;
    path = above->FEntries[m == this ? ItemIndex : above->FSubIndex].Text + u" > " + path;
  }
  for (int i = 0; i < count; ++i) {
    auto* control = new TMenuEntryControl(this, i);
    control->SetCaption(path + FEntries[i].Text);
    control->SetEnabled(!IsGrayed(FEntries[i].Flags));
    control->SetParent(this);
    FEntries[i].Control = control;
  }
  Layout();
}

TPopupMenuWindow::~TPopupMenuWindow() {
  StopHover();
  FSubMenu.reset();
  if (HandleAllocated() && TWindowManager::Instance().MenuWindow() == Handle())
    TWindowManager::Instance().SetMenuWindow(0);
}

TPopupMenuWindow* TPopupMenuWindow::Root() {
  TPopupMenuWindow* m = this;
  while (m->FParentMenu) m = m->FParentMenu;
  return m;
}

void TPopupMenuWindow::CreateParams(TCreateParams& Params) {
  TCustomForm::CreateParams(Params);
  Params.Style = WS_POPUP;
  Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  Params.WinClassName = u"#32768";
}

TRect TPopupMenuWindow::BorderWidths() { return TRect{kBorder, kBorder, kBorder, kBorder}; }

void TPopupMenuWindow::PaintNonClient(TCanvas& Canvas) {
  TRect r{0, 0, Width(), Height()};
  FillRect(Canvas.Handle(), r, clMenu);
  DrawEdge(Canvas.Handle(), r, EDGE_RAISED, BF_RECT);
}

// Rows as tall as the menu font's line plus room, the columns as wide as their widest text.
void TPopupMenuWindow::Layout() {
  TCanvas& c = Canvas();
  int textWidth = 0, shortCutWidth = 0;
  c.Font = MenuFont(false);
  int rowHeight = c.TextMetrics().tmHeight + 7;
  for (const Entry& e : FEntries) {
    c.Font = MenuFont(e.Flags & MF_DEFAULT);
    textWidth = std::max(textWidth, c.TextWidth(StripHotkey(e.Text)));
    shortCutWidth = std::max(shortCutWidth, c.TextWidth(e.ShortCutText));
  }
  FTextColumn = kGutter + textWidth + (shortCutWidth ? kColumnGap : 0);
  int width = FTextColumn + shortCutWidth + kArrowRoom;
  int y = 0;
  for (const Entry& e : FEntries) {
    int h = IsSeparator(e.Flags) ? kSeparatorHeight : rowHeight;
    e.Control->SetBounds(0, y, width, h);
    y += h;
  }
  SetBounds(Left(), Top(), width + 2 * kBorder, std::max(y, rowHeight / 2) + 2 * kBorder);
}

void TPopupMenuWindow::SetVisible(bool v) {
  // Shown without taking the activation: the window below keeps it, and its focus.
  if (v) HandleNeeded();
  TControl::SetVisible(v);
}

bool TPopupMenuWindow::Choosable(int Index) const {
  return Index >= 0 && Index < static_cast<int>(FEntries.size()) && !IsSeparator(FEntries[Index].Flags);
}

bool TPopupMenuWindow::Opens(int Index) const {
  return Choosable(Index) && FEntries[Index].SubMenu && !IsGrayed(FEntries[Index].Flags);
}

void TPopupMenuWindow::Select(int Index) {
  if (!Choosable(Index)) Index = -1;
  if (Index == FSelected) return;
  FSelected = Index;
  Invalidate();
}

// The next row that is no separator, round the end; grayed rows are passed over too, as the
// system highlights them.
void TPopupMenuWindow::Step(int Direction, int From) {
  int n = static_cast<int>(FEntries.size());
  for (int k = 1; k <= n; ++k) {
    int i = ((From + Direction * k) % n + n) % n;
    if (Choosable(i)) {
      Select(i);
      return;
    }
  }
}

// An item with a sub-menu is never chosen itself: it opens its sub-menu, from the keyboard with
// the first item highlighted.
void TPopupMenuWindow::Choose(int Index, bool ByKey) {
  if (!Choosable(Index)) return;
  const Entry& e = FEntries[Index];
  Select(Index);
  if (IsGrayed(e.Flags)) return;
  if (e.SubMenu) {
    if (Index != FSubIndex) {
      OpenSubMenu(Index, ByKey);
    } else if (ByKey && FSubMenu) {
      FSubMenu->Step(1, -1);
    }
    return;
  }
  Root()->Finish(e.Id);
}

void TPopupMenuWindow::Finish(uint32_t Command) {
  FResult = Command;
  FDone = true;
}

void TPopupMenuWindow::Dismiss() { Root()->Finish(0); }

void TPopupMenuWindow::OpenSubMenu(int Index, bool SelectFirst) {
  StopHover();
  CloseSubMenu();
  Select(Index);
  std::unique_ptr<TPopupMenuWindow> sub(new TPopupMenuWindow(this, Index, FEntries[Index].SubMenu, FFlags));
  if (sub->FEntries.empty()) return;
  TRect item = FEntries[Index].Control->BoundsRect();
  TPoint origin = ClientToScreen({0, 0});
  item.Offset(origin.X, origin.Y);
  sub->PlaceBeside(item);
  sub->SetVisible(true);
  if (SelectFirst) sub->Step(1, -1);
  FSubMenu = std::move(sub);
  FSubIndex = Index;
}

void TPopupMenuWindow::CloseSubMenu() {
  if (!FSubMenu) return;
  FSubMenu->SetVisible(false);
  FSubMenu.reset();
  FSubIndex = -1;
}

// Right of the item, its first row level with it; on the monitor's edge it opens to the left,
// or upwards ending level with the item's last row.
void TPopupMenuWindow::PlaceBeside(const TRect& Item) {
  int w = Width(), h = Height();
  TRect area = Screen().MonitorFromPoint({Item.Left, Item.Top}).WorkareaRect;
  int x = FitOnAxis(Item.Right, w, Item.Left, area.Left, area.Right);
  int y = FitOnAxis(Item.Top - kBorder, h, Item.Bottom + kBorder, area.Top, area.Bottom);
  SetBounds(x, y, w, h);
}

// The pointer over a row highlights it; resting there opens its sub-menu, or closes another one,
// after the system's delay. Reaching a sub-menu keeps the items that lead to it highlighted.
void TPopupMenuWindow::PointerAt(TPoint ClientPoint) {
  if (FParentMenu) FParentMenu->KeepSubMenu();
  int i = EntryAt(ClientPoint);
  if (i < 0) return;
  Select(i);
  if (FSubMenu && i == FSubIndex) {
    StopHover();
  } else if (i != FHoverIndex) {
    FHoverIndex = i;
    SetTimer(Handle(), kHoverTimer, kMenuShowDelay);
  }
}

void TPopupMenuWindow::KeepSubMenu() {
  StopHover();
  Select(FSubIndex);
  if (FParentMenu) FParentMenu->KeepSubMenu();
}

void TPopupMenuWindow::StopHover() {
  if (FHoverIndex >= 0 && HandleAllocated()) KillTimer(Handle(), kHoverTimer);
  FHoverIndex = -1;
}

void TPopupMenuWindow::HoverElapsed() {
  int i = FHoverIndex;
  StopHover();
  if (i != FSelected || (FSubMenu && i == FSubIndex)) return;
  CloseSubMenu();
  if (Opens(i)) OpenSubMenu(i, false);
}

int TPopupMenuWindow::EntryAt(TPoint p) const {
  for (size_t i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].Control->BoundsRect().Contains(p)) return static_cast<int>(i);
  return -1;
}

// The answer is true when this sub-menu asks to be closed (Left, Escape).
bool TPopupMenuWindow::KeyDown(uint16_t Vk) {
  int n = static_cast<int>(FEntries.size());
  switch (Vk) {
    case VK_DOWN: Step(1, FSelected < 0 ? -1 : FSelected); break;
    case VK_UP: Step(-1, FSelected < 0 ? n : FSelected); break;
    case VK_HOME: Step(1, -1); break;
    case VK_END: Step(-1, n); break;
    case VK_RETURN: Choose(FSelected, true); break;
    case VK_RIGHT:
      if (Opens(FSelected)) OpenSubMenu(FSelected, true);
      break;
    case VK_LEFT: return FParentMenu != nullptr;
    case VK_ESCAPE:
      if (FParentMenu) return true;
      Dismiss();
      break;
    case VK_F10: Dismiss(); break;
    default: break;
  }
  return false;
}

// The item's hot key chooses it; when several share it, each press highlights the next.
void TPopupMenuWindow::CharTyped(char16_t Ch) {
  std::vector<int> matches;
  for (size_t i = 0; i < FEntries.size(); ++i)
    if (Choosable(static_cast<int>(i)) && IsAccel(Ch, FEntries[i].Text)) matches.push_back(static_cast<int>(i));
  if (matches.size() == 1) {
    Choose(matches[0], true);
  } else if (!matches.empty()) {
    auto next = std::upper_bound(matches.begin(), matches.end(), FSelected);
    Select(next == matches.end() ? matches.front() : *next);
  }
}

void TPopupMenuWindow::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // The keys are the menu's own: no dialog keys, no accelerators of a form.
    case CN_KEYDOWN:
    case CN_KEYUP:
    case CN_CHAR:
    case CN_SYSKEYDOWN:
    case CN_SYSCHAR: Message.Result = 0; return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR: KeyMessage(Message); return;
    case WM_MOUSEMOVE: PointerAt({LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)}); return;
    case WM_TIMER:
      if (Message.WParam == kHoverTimer) HoverElapsed();
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      Select(EntryAt(p));
      return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (Message.Msg == WM_RBUTTONUP && !(FFlags & TPM_RIGHTBUTTON)) return;
      TPoint p{LoWordSigned(Message.LParam), HiWordSigned(Message.LParam)};
      Choose(EntryAt(p), false);
      return;
    }
    case WM_CANCELMODE:
    case WM_CLOSE: Dismiss(); return;
    case WM_SYSCOMMAND:
      if ((Message.WParam & 0xFFF0) == SC_CLOSE) {
        Dismiss();
        return;
      }
      break;
    default: break;
  }
  TCustomForm::WndProc(Message);
}

// The keys go to the innermost open menu; the answer is true when this sub-menu is to close.
bool TPopupMenuWindow::KeyMessage(const TMessage& Message) {
  if (FSubMenu) {
    if (FSubMenu->KeyMessage(Message)) CloseSubMenu();
    return false;
  }
  auto vk = static_cast<uint16_t>(Message.WParam);
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (vk == VK_MENU) {
        FAltAlone = true;
        return false;
      }
      FAltAlone = false;
      if (Message.Msg == WM_SYSKEYDOWN && vk == VK_F4) {
        Dismiss();
        return false;
      }
      return KeyDown(vk);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (vk == VK_MENU && FAltAlone) Dismiss();
      return false;
    default: CharTyped(static_cast<char16_t>(Message.WParam)); return false;
  }
}

uint32_t TPopupMenuWindow::Track(int X, int Y) {
  if (FEntries.empty()) return 0;
  int w = Width(), h = Height();
  if (FFlags & TPM_RIGHTALIGN)
    X -= w;
  else if (FFlags & TPM_CENTERALIGN)
    X -= w / 2;
  if (FFlags & TPM_BOTTOMALIGN)
    Y -= h;
  else if (FFlags & TPM_VCENTERALIGN)
    Y -= h / 2;
  // Kept on the monitor: a menu that would run off it opens the other way from the point.
  TRect area = Screen().MonitorFromPoint({X, Y}).WorkareaRect;
  SetBounds(FitOnAxis(X, w, X, area.Left, area.Right), FitOnAxis(Y, h, Y, area.Top, area.Bottom), w, h);

  TWindowManager& wm = TWindowManager::Instance();
  if (HWND cap = GetCapture()) SendMessage(cap, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  SetVisible(true);
  wm.SetMenuWindow(Handle());
  struct EndTracking {
    TPopupMenuWindow* menu;
    ~EndTracking() {
      TWindowManager::Instance().SetMenuWindow(0);
      menu->StopHover();
      menu->CloseSubMenu();
      menu->SetVisible(false);
    }
  } end{this};
  TApplication::ModalScope scope(this);
  while (!FDone && !Application().Terminated()) Application().HandleMessage();
  return FDone ? FResult : 0;
}

bool IsTrackedMenuWindow(HWND Wnd) {
  TWindowManager& wm = TWindowManager::Instance();
  auto* menu = dynamic_cast<TPopupMenuWindow*>(wm.Find(Wnd));
  while (menu && menu->ParentMenu()) menu = menu->ParentMenu();
  return menu && wm.MenuWindow() && menu->Handle() == wm.MenuWindow();
}

intptr_t TrackPopupMenu(HMENU Menu, uint32_t Flags, int X, int Y, int, HWND Wnd, const TRect*) {
  // One menu is tracked at a time, as on the system.
  if (!IsMenu(Menu) || TWindowManager::Instance().MenuWindow()) return 0;
  uint32_t command;
  {
    TPopupMenuWindow menu(Menu, Flags);
    command = menu.Track(X, Y);
  }
  if (Flags & TPM_RETURNCMD) return command;
  if (command && !(Flags & TPM_NONOTIFY) && IsWindow(Wnd)) PostMessage(Wnd, WM_COMMAND, command, 0);
  return command != 0;
}

}  // namespace wz
