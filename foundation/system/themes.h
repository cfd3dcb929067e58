#pragma once
#include <cstdint>
#include <functional>

#include "platform/rtl/string.h"

namespace wz {

// Visual styles. This platform has no visual-styles library, so the wrappers answer the neutral
// value that older Windows gets: S_FALSE, a null theme handle or 0. Whether themes are active
// follows the OS profile (off by default, always off below Windows XP).
class TssXPTheme {
public:
  using HRESULT = int32_t;
  using HTHEME = uintptr_t;
  using HWND = uintptr_t;
  using HDC = uintptr_t;
  static constexpr HRESULT S_FALSE = 1;

  static HRESULT CloseThemeData(HTHEME hTheme);
  static bool IsAppThemed();
  static bool IsThemeActive();
  static HRESULT DrawThemeBackground(HTHEME hTheme, HDC hDC, int32_t iPartId, int32_t iStateId, const void* pRect,
                                     const void* pClipRect);
  static HRESULT GetCurrentThemeName(char16_t* pszThemeFileName, int32_t dwMaxNameChars, char16_t* pszColorBuff,
                                     int32_t cchMaxColorChars, char16_t* pszSizeBuff, int32_t cchMaxSizeChars);
  static HRESULT GetThemeColor(HTHEME hTheme, int32_t iPartId, int32_t iStateId, int32_t iPropId, uint32_t* pColor);
  static HRESULT GetThemeEnumValue(HTHEME hTheme, int32_t iPartId, int32_t iStateId, int32_t iPropId, int32_t* piVal);
  static HRESULT GetThemeMetric(HTHEME hTheme, HDC hDC, int32_t iPartId, int32_t iStateId, int32_t iPropId,
                                int32_t* piVal);
  static HTHEME GetWindowTheme(HWND hWnd);
  static HRESULT SetWindowTheme(HWND hWnd, const char16_t* pszSubAppName, const char16_t* pszSubIdList);
  static HTHEME OpenThemeData(HWND hWnd, const char16_t* pszClassList);
  static uint32_t GetThemeAppProperties();
  static void SetThemeAppProperties(uint32_t dwFlags);
};

// The system-menu facts of a window, answered by the widget layer that owns the windows.
struct TSysMenuWindowApi {
  std::function<bool(uintptr_t hWnd)> IsWindow;
  std::function<bool(uintptr_t hWnd)> HasSysMenu;  // style has WS_SYSMENU
  // State of SC_CLOSE in the window's system menu; false when the menu or the item can't be read.
  std::function<bool(uintptr_t hWnd, uint32_t& state)> CloseItemState;
};

// Taskbar helpers. Application IDs belong to an executable and pinning to the shell's window
// property store; neither exists for this library, so those calls do nothing.
class TssWin7Utils {
public:
  static constexpr uint32_t MF_GRAYED = 0x0001;
  static constexpr uint32_t MF_DISABLED = 0x0002;

  static bool CanCloseBySysMenu(uintptr_t hWnd);
  static String GetAppID();
  static void SetAppID(const String& appID);
  static void DisablePinning(uintptr_t hWnd);
  static void EnablePinning(uintptr_t hWnd);
  static void ClearPinning(uintptr_t hWnd);

  // The window layer answers for its windows by default; tests may install other answers.
  static void SetSysMenuWindowApi(TSysMenuWindowApi api);
};

}  // namespace wz
