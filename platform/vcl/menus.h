#pragma once
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

using HMENU = uintptr_t;

// Menu flags, the Windows bits.
inline constexpr uint32_t MF_BYCOMMAND = 0x0000;
inline constexpr uint32_t MF_ENABLED = 0x0000;
inline constexpr uint32_t MF_STRING = 0x0000;
inline constexpr uint32_t MF_UNCHECKED = 0x0000;
inline constexpr uint32_t MF_GRAYED = 0x0001;
inline constexpr uint32_t MF_DISABLED = 0x0002;
inline constexpr uint32_t MF_CHECKED = 0x0008;
inline constexpr uint32_t MF_POPUP = 0x0010;
inline constexpr uint32_t MF_BYPOSITION = 0x0400;
inline constexpr uint32_t MF_SEPARATOR = 0x0800;
inline constexpr uint32_t MF_DEFAULT = 0x1000;
inline constexpr uint32_t MF_STATE_ERROR = 0xFFFFFFFF;  // what GetMenuState gives for a missing item

// Menus of our windows: the system menu of each window (made from the window's styles on first
// request), and main and popup menus made by code. Menu handles are never reused.
HMENU CreateMenu();
HMENU CreatePopupMenu();
bool DestroyMenu(HMENU Menu);
bool IsMenu(HMENU Menu);
bool AppendMenu(HMENU Menu, uint32_t Flags, uintptr_t IdOrSubMenu, const String& Caption);
bool InsertMenu(HMENU Menu, uint32_t Position, uint32_t Flags, uintptr_t IdOrSubMenu, const String& Caption);
bool DeleteMenu(HMENU Menu, uint32_t Position, uint32_t Flags);
bool RemoveMenu(HMENU Menu, uint32_t Position, uint32_t Flags);
// The previous state (MF_GRAYED | MF_DISABLED bits) or MF_STATE_ERROR.
uint32_t EnableMenuItem(HMENU Menu, uint32_t IdEnableItem, uint32_t Enable);
uint32_t CheckMenuItem(HMENU Menu, uint32_t IdCheckItem, uint32_t Check);
uint32_t GetMenuState(HMENU Menu, uint32_t Id, uint32_t Flags);
int GetMenuItemCount(HMENU Menu);
// The command of the item at the position, or 0xFFFFFFFF for a popup or a missing item.
uint32_t GetMenuItemID(HMENU Menu, int Position);
HMENU GetSubMenu(HMENU Menu, int Position);
String GetMenuString(HMENU Menu, uint32_t Id, uint32_t Flags);
// Revert = false: the window's own system menu (a copy of the standard one made on first use);
// Revert = true: the window goes back to the standard menu and the answer is 0.
HMENU GetSystemMenu(HWND Wnd, bool Revert);
// Forgets the window's system menu (when the window is destroyed).
void DropSystemMenu(HWND Wnd);
// SC_CLOSE is ignored while its item in the window's system menu is grayed or disabled.
bool SysMenuAllowsClose(HWND Wnd);

}  // namespace wz
