#include "foundation/system/themes.h"

#include <utility>

#include "foundation/system/os_version.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"
#include "platform/win/os_profile.h"

namespace wz {

// No visual-styles library exists here: the wrappers of its drawing and theme data take their
// fall-backs.
TssXPTheme::HRESULT TssXPTheme::CloseThemeData(HTHEME) { return S_FALSE; }
// Whether visual styles are on is a fact of the OS profile; older Windows has none.
bool TssXPTheme::IsAppThemed() { return TssOSVer().isAboveWinXP() && OsProfile::Get().ThemesActive; }
bool TssXPTheme::IsThemeActive() { return IsAppThemed(); }
TssXPTheme::HRESULT TssXPTheme::DrawThemeBackground(HTHEME, HDC, int32_t, int32_t, const void*, const void*) {
  return S_FALSE;
}
TssXPTheme::HRESULT TssXPTheme::GetCurrentThemeName(char16_t*, int32_t, char16_t*, int32_t, char16_t*, int32_t) {
  return S_FALSE;
}
TssXPTheme::HRESULT TssXPTheme::GetThemeColor(HTHEME, int32_t, int32_t, int32_t, uint32_t*) { return S_FALSE; }
TssXPTheme::HRESULT TssXPTheme::GetThemeEnumValue(HTHEME, int32_t, int32_t, int32_t, int32_t*) { return S_FALSE; }
TssXPTheme::HRESULT TssXPTheme::GetThemeMetric(HTHEME, HDC, int32_t, int32_t, int32_t, int32_t*) { return S_FALSE; }
TssXPTheme::HTHEME TssXPTheme::GetWindowTheme(HWND) { return 0; }
TssXPTheme::HRESULT TssXPTheme::SetWindowTheme(HWND, const char16_t*, const char16_t*) { return S_FALSE; }
TssXPTheme::HTHEME TssXPTheme::OpenThemeData(HWND, const char16_t*) { return 0; }
uint32_t TssXPTheme::GetThemeAppProperties() { return 0; }
void TssXPTheme::SetThemeAppProperties(uint32_t) {}

namespace {

// The window layer's answers for its own windows, until a caller installs others.
TSysMenuWindowApi WindowLayerApi() {
  TSysMenuWindowApi api;
  api.IsWindow = [](uintptr_t hWnd) { return ::wz::IsWindow(hWnd); };
  api.HasSysMenu = [](uintptr_t hWnd) {
    TWinControl* window = TWindowManager::Instance().Find(hWnd);
    return window && (window->WindowStyle() & WS_SYSMENU) != 0;
  };
  api.CloseItemState = [](uintptr_t hWnd, uint32_t& state) {
    HMENU menu = GetSystemMenu(hWnd, false);
    uint32_t s = menu ? GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) : MF_STATE_ERROR;
    if (s == MF_STATE_ERROR) return false;
    state = s;
    return true;
  };
  return api;
}

TSysMenuWindowApi& WindowApi() {
  static TSysMenuWindowApi api = WindowLayerApi();
  return api;
}

}  // namespace

void TssWin7Utils::SetSysMenuWindowApi(TSysMenuWindowApi api) { WindowApi() = std::move(api); }

bool TssWin7Utils::CanCloseBySysMenu(uintptr_t hWnd) {
  const TSysMenuWindowApi& api = WindowApi();
  if (!api.IsWindow || !api.HasSysMenu || !api.CloseItemState) return false;
  if (!api.IsWindow(hWnd) || !api.HasSysMenu(hWnd)) return false;
  uint32_t state = 0;
  if (!api.CloseItemState(hWnd, state)) return false;
  return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

// Application IDs need an executable, and this code always runs inside the library.
String TssWin7Utils::GetAppID() { return String(); }
void TssWin7Utils::SetAppID(const String&) {}
// The window property store of the shell does not exist here: nothing happens, as without it.
void TssWin7Utils::DisablePinning(uintptr_t) {}
void TssWin7Utils::EnablePinning(uintptr_t) {}
void TssWin7Utils::ClearPinning(uintptr_t) {}

}  // namespace wz
