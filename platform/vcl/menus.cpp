/*
 * Keeps menus in memory as lists of items under numeric handles, with no call to a system menu
 * service. Most functions turn a handle into its item list with Items, or find a single item with
 * Locate, and answer an error value when there is none. A sub-menu is a menu with its own handle,
 * held in the Id of its parent's item. System menus live in the same table, with a second map from
 * window to menu that GetSystemMenu fills on first request and DropSystemMenu empties.
 */
#include "platform/vcl/menus.h"

#include <map>
#include <vector>

#include "platform/vcl/messages.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

struct MenuItem {
  uint32_t Flags;
  uintptr_t Id;  // command, or the sub-menu for MF_POPUP
  String Caption;
};

// Handles start at 0x20000 and go up by 4 (0x20000, 0x20004 and so on); destroying a menu does not
// give its number back.
struct MenuTable {
  std::map<HMENU, std::vector<MenuItem>> menus;
  std::map<HWND, HMENU> systemMenus;
  HMENU next = 0x20000;
};

// Never destroyed: windows that go at exit (the application's own among them) still drop their
// system menus from it after the other statics are gone.
MenuTable& Table() {
  static MenuTable* table = new MenuTable;
  return *table;
}

// The pointer survives the making of other menus, as map entries do not move, but not the
// destruction of this one.
std::vector<MenuItem>* Items(HMENU m) {
  auto it = Table().menus.find(m);
  return it == Table().menus.end() ? nullptr : &it->second;
}

HMENU NewMenu() {
  HMENU h = Table().next;
  Table().next += 4;
  Table().menus[h] = {};
  return h;
}

// Finds the item by command (searching sub-menus) or by position.
MenuItem* Locate(HMENU m, uint32_t pos, uint32_t flags, std::vector<MenuItem>** owner = nullptr) {
  std::vector<MenuItem>* items = Items(m);
  if (!items) return nullptr;
  // The position is unsigned, so a -1 passed in becomes a huge number and fails the range check.
  if (flags & MF_BYPOSITION) {
    if (pos >= items->size()) return nullptr;
    if (owner) *owner = items;
    return &(*items)[pos];
  }
  // Depth first, the first match wins. A popup item is searched but does not match itself, so it
  // can be reached by position only. The owner is the list that directly holds the item, which may
  // be a sub-menu's.
  for (MenuItem& item : *items) {
    if (item.Flags & MF_POPUP) {
      if (MenuItem* inner = Locate(static_cast<HMENU>(item.Id), pos, flags, owner)) return inner;
    } else if (!(item.Flags & MF_SEPARATOR) && item.Id == pos) {
      if (owner) *owner = items;
      return &item;
    }
  }
  return nullptr;
}

// The standard system menu, with the items the window's styles allow enabled.
HMENU StandardSystemMenu(HWND wnd) {
  // A window that is not found counts as having no styles: only move and close are enabled then.
  // For a maximized window restore is enabled, while move, size and maximize are grayed. The
  // states are those of the moment the menu is made.
  HMENU m = NewMenu();
  uint32_t style = 0;
  if (TWinControl* c = TWindowManager::Instance().Find(wnd)) style = c->WindowStyle();
  bool maximized = style & WS_MAXIMIZE;
  auto state = [](bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; };
  AppendMenu(m, state(maximized), SC_RESTORE, u"元のサイズに戻す(&R)");
  AppendMenu(m, state(!maximized), SC_MOVE, u"移動(&M)");
  AppendMenu(m, state(!maximized && (style & WS_THICKFRAME)), SC_SIZE, u"サイズ変更(&S)");
  AppendMenu(m, state(style & WS_MINIMIZEBOX), SC_MINIMIZE, u"最小化(&N)");
  AppendMenu(m, state(!maximized && (style & WS_MAXIMIZEBOX)), SC_MAXIMIZE, u"最大化(&X)");
  AppendMenu(m, MF_SEPARATOR, 0, String());
  AppendMenu(m, MF_DEFAULT, SC_CLOSE, u"閉じる(&C)\tAlt+F4");
  return m;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }

bool DestroyMenu(HMENU Menu) {
  std::vector<MenuItem>* items = Items(Menu);
  if (!items) return false;
  // The menu leaves the table before its sub-menus are destroyed, so a sub-menu that leads back to
  // it finds no entry and the recursion ends. The copy is needed because the erase frees the list.
  std::vector<MenuItem> copy = *items;
  Table().menus.erase(Menu);
  for (const MenuItem& item : copy)
    if (item.Flags & MF_POPUP) DestroyMenu(static_cast<HMENU>(item.Id));
  return true;
}

bool IsMenu(HMENU Menu) { return Items(Menu) != nullptr; }

bool AppendMenu(HMENU Menu, uint32_t Flags, uintptr_t IdOrSubMenu, const String& Caption) {
  std::vector<MenuItem>* items = Items(Menu);
  if (!items) return false;
  // MF_BYPOSITION tells how to find an item and is no state of it, so it is not stored.
  items->push_back({Flags & ~MF_BYPOSITION, IdOrSubMenu, Caption});
  return true;
}

// Inserts before the item found, in the list that holds it: position 1 in A, B, C gives A, new, B,
// C. When nothing is found, as with position 3 there, the item goes to the end of Menu.
bool InsertMenu(HMENU Menu, uint32_t Position, uint32_t Flags, uintptr_t IdOrSubMenu, const String& Caption) {
  std::vector<MenuItem>* owner = nullptr;
  MenuItem* at = Locate(Menu, Position, Flags, &owner);
  if (!at) return AppendMenu(Menu, Flags, IdOrSubMenu, Caption);
  owner->insert(owner->begin() + (at - owner->data()), MenuItem{Flags & ~MF_BYPOSITION, IdOrSubMenu, Caption});
  return true;
}

// A removed popup item leaves its sub-menu alive under its own handle; DeleteMenu destroys it as
// well.
bool RemoveMenu(HMENU Menu, uint32_t Position, uint32_t Flags) {
  std::vector<MenuItem>* owner = nullptr;
  MenuItem* at = Locate(Menu, Position, Flags, &owner);
  if (!at) return false;
  owner->erase(owner->begin() + (at - owner->data()));
  return true;
}

bool DeleteMenu(HMENU Menu, uint32_t Position, uint32_t Flags) {
  std::vector<MenuItem>* owner = nullptr;
  MenuItem* at = Locate(Menu, Position, Flags, &owner);
  if (!at) return false;
  if (at->Flags & MF_POPUP) DestroyMenu(static_cast<HMENU>(at->Id));
  owner->erase(owner->begin() + (at - owner->data()));
  return true;
}

// Enable carries both the lookup mode and the new state. Enabling a grayed item by command passes
// 0, clears both bits and answers 1.
uint32_t EnableMenuItem(HMENU Menu, uint32_t IdEnableItem, uint32_t Enable) {
  MenuItem* item = Locate(Menu, IdEnableItem, Enable);
  if (!item) return MF_STATE_ERROR;
  uint32_t old = item->Flags & (MF_GRAYED | MF_DISABLED);
  item->Flags = (item->Flags & ~(MF_GRAYED | MF_DISABLED)) | (Enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

uint32_t CheckMenuItem(HMENU Menu, uint32_t IdCheckItem, uint32_t Check) {
  MenuItem* item = Locate(Menu, IdCheckItem, Check);
  if (!item) return MF_STATE_ERROR;
  uint32_t old = item->Flags & MF_CHECKED;
  item->Flags = (item->Flags & ~MF_CHECKED) | (Check & MF_CHECKED);
  return old;
}

uint32_t GetMenuState(HMENU Menu, uint32_t Id, uint32_t Flags) {
  MenuItem* item = Locate(Menu, Id, Flags);
  if (!item) return MF_STATE_ERROR;
  // A popup answers its item count above the low byte: a grayed popup with 3 items gives 0x311.
  // Cutting the flags to 8 bits keeps MF_DEFAULT out of the count.
  if (item->Flags & MF_POPUP) {
    std::vector<MenuItem>* sub = Items(static_cast<HMENU>(item->Id));
    return (static_cast<uint32_t>(sub ? sub->size() : 0) << 8) | (item->Flags & 0xFF);
  }
  return item->Flags & 0xFFFF & ~MF_BYPOSITION;
}

// An empty menu gives 0, an unknown handle -1.
int GetMenuItemCount(HMENU Menu) {
  std::vector<MenuItem>* items = Items(Menu);
  return items ? static_cast<int>(items->size()) : -1;
}

uint32_t GetMenuItemID(HMENU Menu, int Position) {
  std::vector<MenuItem>* items = Items(Menu);
  if (!items || Position < 0 || Position >= static_cast<int>(items->size())) return 0xFFFFFFFF;
  const MenuItem& item = (*items)[Position];
  if (item.Flags & MF_POPUP) return 0xFFFFFFFF;
  return static_cast<uint32_t>(item.Id);
}

HMENU GetSubMenu(HMENU Menu, int Position) {
  std::vector<MenuItem>* items = Items(Menu);
  if (!items || Position < 0 || Position >= static_cast<int>(items->size())) return 0;
  const MenuItem& item = (*items)[Position];
  return (item.Flags & MF_POPUP) ? static_cast<HMENU>(item.Id) : 0;
}

String GetMenuString(HMENU Menu, uint32_t Id, uint32_t Flags) {
  MenuItem* item = Locate(Menu, Id, Flags);
  return item ? item->Caption : String();
}

HMENU GetSystemMenu(HWND Wnd, bool Revert) {
  if (!IsWindow(Wnd)) return 0;
  auto& menus = Table().systemMenus;
  auto it = menus.find(Wnd);
  // Reverting makes a handle given out earlier invalid; the next request builds a new menu from
  // the styles the window has then.
  if (Revert) {
    if (it != menus.end()) {
      DestroyMenu(it->second);
      menus.erase(it);
    }
    return 0;
  }
  if (it != menus.end()) return it->second;
  HMENU m = StandardSystemMenu(Wnd);
  menus[Wnd] = m;
  return m;
}

// Does not ask IsWindow, so it also works for a window that is no longer registered.
void DropSystemMenu(HWND Wnd) {
  auto& menus = Table().systemMenus;
  auto it = menus.find(Wnd);
  if (it == menus.end()) return;
  DestroyMenu(it->second);
  menus.erase(it);
}

// Looks into the map directly, so that asking does not create a menu.
bool SysMenuAllowsClose(HWND Wnd) {
  auto& menus = Table().systemMenus;
  auto it = menus.find(Wnd);
  if (it == menus.end()) return true;  // the standard menu: close is enabled
  uint32_t state = GetMenuState(it->second, SC_CLOSE, MF_BYCOMMAND);
  // A deleted close item disables Alt+F4 as a grayed one does.
  return state != MF_STATE_ERROR && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace wz
