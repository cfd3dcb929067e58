/*
 * Builds trees of menu items, finds an item in them by shortcut or command number, and shows them
 * as window menus. CreateHandle copies the visible part of a tree into a temporary window menu
 * whose entries carry the items' command numbers. Popup tracks that copy. The chosen number comes
 * back as WM_COMMAND to one hidden window, which searches the registered popup menus for the item
 * and clicks it. The number is thus the only link between the window menu and the tree.
 */
#include "platform/vcl/menu_items.h"

#include <algorithm>

#include "platform/rtl/string_utils.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/popup_menu_window.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// When the counter runs past 65535 it wraps to 0 and is moved on to 1, so 0 is not handed out.
// AppendItems gives separators that id.
uint16_t NextCommand() {
  static uint16_t next = 0;
  if (++next == 0) next = 1;
  return next;
}

// The shown popup menus, and the hidden window their chosen commands come to.
std::vector<TPopupMenu*>& PopupMenus() {
  static std::vector<TPopupMenu*> menus;
  return menus;
}

class TPopupListWindow : public TWinControl {
  WZ_CLASS(TPUtilWindow, TWinControl)
public:
  TPopupListWindow() : TWinControl(nullptr) { SetVisible(false); }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_COMMAND && Message.LParam == 0) {
      uint16_t command = static_cast<uint16_t>(Message.WParam & 0xFFFF);
      for (TPopupMenu* menu : std::vector<TPopupMenu*>(PopupMenus()))
        if (std::find(PopupMenus().begin(), PopupMenus().end(), menu) != PopupMenus().end())
          if (TMenuItem* item = menu->FindItem(command)) {
            // The handler may free the menu or the item, so neither is touched after the click.
            item->Click();
            return;
          }
      // A menu command that no popup menu knows ends here and does not reach the inherited
      // handler.
      return;
    }
    TWinControl::WndProc(Message);
  }
};

HWND PopupListHandle() {
  static TPopupListWindow* window = new TPopupListWindow;  // lives as long as the window manager
  return window->Handle();
}

bool Equivalent(const String& a, const String& b) { return SameText(StripHotkey(a), StripHotkey(b)); }

}  // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(NextCommand()) {}

// Leaving the parent first keeps the parent's list free of a dangling pointer.
TMenuItem::~TMenuItem() {
  if (FParent) FParent->Remove(this);
  Clear();
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

// The index is clamped: with 3 items, -1 inserts at 0 and 99 at 3. The parent check comes before
// any change, so a raised error leaves both items as they were.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) return;
  if (Item->FParent) throw EMenuError(u"Menu inserted twice");
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParent = nullptr;
}

// Takes the item out without freeing it; an index out of range throws from Items.
void TMenuItem::Delete(int Index) { Remove(Items(Index)); }

// The loop ends because each deleted item removes itself from FItems in its destructor.
void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
  for (TMenuItem* item : FItems)
    if (Equivalent(item->Caption, ACaption)) return item;
  return nullptr;
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

TMenu::~TMenu() {
  SetComponentState(csDestroying, true);
  DestroyComponents();  // the root item, and with it the tree
}

namespace {

// Depth first, the first match wins. A hidden item hides its whole sub-tree, and the shortcut of
// an item with sub-items is ignored. Disabled items still match, so IsShortCut can refuse them.
TMenuItem* FindByShortCut(TMenuItem* parent, TShortCut sc) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (!item->Visible) continue;
    if (item->Count() > 0) {
      if (TMenuItem* inner = FindByShortCut(item, sc)) return inner;
    } else if (item->ShortCut == sc) {
      return item;
    }
  }
  return nullptr;
}

// Unlike the shortcut search, this one also finds hidden items.
TMenuItem* FindByCommand(TMenuItem* parent, uint16_t command) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (item->Command() == command) return item;
    if (TMenuItem* inner = FindByCommand(item, command)) return inner;
  }
  return nullptr;
}

void AppendItems(HMENU menu, const TMenuItem* parent) {
  for (int i = 0; i < parent->Count(); ++i) {
    const TMenuItem* item = parent->Items(i);
    if (!item->Visible) continue;
    if (item->IsLine()) {
      AppendMenu(menu, MF_SEPARATOR, 0, String());
      continue;
    }
    uint32_t flags = (item->Enabled ? MF_ENABLED : MF_GRAYED) | (item->Checked ? MF_CHECKED : MF_UNCHECKED) |
                     (item->Default ? MF_DEFAULT : 0);
    String text = item->Caption;
    if (item->ShortCut != scNone) text += u"\t" + ShortCutToText(item->ShortCut);
    if (item->Count() > 0) {
      // The sub-menu's handle takes the place of the command, and destroying the outer menu
      // destroys it too.
      HMENU sub = CreatePopupMenu();
      AppendItems(sub, item);
      AppendMenu(menu, flags | MF_POPUP, sub, text);
    } else {
      AppendMenu(menu, flags, item->Command(), text);
    }
  }
}

}  // namespace

bool TMenu::IsShortCut(uint16_t Key, TShiftState Shift) {
  TShortCut sc = ShortCut(Key, Shift);
  if ((sc & 0xFF) == 0) return false;
  TMenuItem* item = FindByShortCut(FItems, sc);
  if (!item) return false;
  // The walk starts at the item and goes up to the root, so one disabled ancestor blocks the
  // shortcut.
  for (TMenuItem* p = item; p; p = p->Parent())
    if (!p->Enabled) return false;
  item->Click();
  return true;
}

TMenuItem* TMenu::FindItem(uint16_t Command) const { return FindByCommand(FItems, Command); }

HMENU TMenu::CreateHandle() const {
  HMENU menu = CreatePopupMenu();
  AppendItems(menu, FItems);
  return menu;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) { PopupMenus().push_back(this); }

TPopupMenu::~TPopupMenu() { std::erase(PopupMenus(), this); }

void TPopupMenu::DoPopup() {
  if (OnPopup) OnPopup(this);
}

void TPopupMenu::Popup(int X, int Y) {
  PopupPoint = {X, Y};
  // OnPopup runs before the handle is made, so changes it makes to the items show in this popup.
  DoPopup();
  HMENU menu = CreateHandle();
  // Destroys the window menu on an exception as well. A later WM_COMMAND does not need it, since
  // the lookup goes through the item tree.
  struct Destroy {
    HMENU m;
    ~Destroy() { DestroyMenu(m); }
  } destroy{menu};
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, X, Y, 0, PopupListHandle(), nullptr);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == PopupComponent) PopupComponent = nullptr;
}

}  // namespace wz
