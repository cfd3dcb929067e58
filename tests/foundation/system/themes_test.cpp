/*
 * Pins down how the theme wrappers answer when no theme data is available, and when a window
 * counts as closable from its system menu. The theme functions return fixed fallbacks, except that
 * the two activity queries follow OsProfile. The system menu check asks three callbacks installed
 * with SetSysMenuWindowApi; they are shared by the process, so each test that installs them clears
 * them at its end.
 */
#include "foundation/system/themes.h"

#include <gtest/gtest.h>

#include "platform/win/os_profile.h"

namespace wz {
namespace {

TEST(TssXPThemeTest, EveryWrapperAnswersItsFallBack) {
  // The sevens and the x are markers: they must be unchanged at the end, so callers cannot count
  // on a wrapper to fill its out-parameters.
  int32_t value = 7;
  uint32_t color = 7;
  char16_t buf[8] = u"x";
  EXPECT_EQ(TssXPTheme::CloseThemeData(1), TssXPTheme::S_FALSE);
  EXPECT_FALSE(TssXPTheme::IsAppThemed());
  EXPECT_FALSE(TssXPTheme::IsThemeActive());
  EXPECT_EQ(TssXPTheme::DrawThemeBackground(1, 1, 0, 0, nullptr, nullptr), 1);
  EXPECT_EQ(TssXPTheme::GetCurrentThemeName(buf, 8, buf, 8, buf, 8), 1);
  EXPECT_EQ(TssXPTheme::GetThemeColor(1, 0, 0, 0, &color), 1);
  EXPECT_EQ(TssXPTheme::GetThemeEnumValue(1, 0, 0, 0, &value), 1);
  EXPECT_EQ(TssXPTheme::GetThemeMetric(1, 1, 0, 0, 0, &value), 1);
  EXPECT_EQ(TssXPTheme::GetWindowTheme(1), 0u);
  EXPECT_EQ(TssXPTheme::SetWindowTheme(1, u"", u""), 1);
  EXPECT_EQ(TssXPTheme::OpenThemeData(1, u"BUTTON"), 0u);
  TssXPTheme::SetThemeAppProperties(3);
  // The flags set just before are dropped, so 0 comes back and not 3.
  EXPECT_EQ(TssXPTheme::GetThemeAppProperties(), 0u);
  // Out-parameters are left alone.
  EXPECT_EQ(value, 7);
  EXPECT_EQ(color, 7u);
  EXPECT_EQ(buf[0], u'x');
}

TEST(TssXPThemeTest, ActiveThemesFollowTheProfileFromWindowsXPOn) {
  TOsProfile profile = OsProfile::Get();
  profile.ThemesActive = true;
  OsProfile::Set(profile);
  EXPECT_TRUE(TssXPTheme::IsThemeActive());
  EXPECT_TRUE(TssXPTheme::IsAppThemed());
  EXPECT_EQ(TssXPTheme::OpenThemeData(1, u"BUTTON"), 0u);  // still no theme data
  profile.MajorVersion = 5;
  profile.MinorVersion = 0;
  // The profile still has themes switched on, but version 5.0 is older than Windows XP and has
  // none.
  OsProfile::Set(profile);
  EXPECT_FALSE(TssXPTheme::IsThemeActive());
  // Removes the changed profile for later tests as well as checking that themes are off by
  // default.
  OsProfile::Reset();
  EXPECT_FALSE(TssXPTheme::IsThemeActive());
}

TEST(TssWin7UtilsTest, CloseFromSysMenuNeedsWindowSysMenuAndEnabledCloseItem) {
  EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(0));  // no window layer installed
  // Window 1: enabled close item; 2: no WS_SYSMENU; 3: greyed; 4: disabled; 5: menu unreadable.
  TSysMenuWindowApi api;
  api.IsWindow = [](uintptr_t h) { return h >= 1 && h <= 5; };
  api.HasSysMenu = [](uintptr_t h) { return h != 2; };
  api.CloseItemState = [](uintptr_t h, uint32_t& state) {
    // Window 5 reports an enabled state but returns false, so a caller that ignored the return
    // value would wrongly take it as closable.
    state = h == 3 ? TssWin7Utils::MF_GRAYED : h == 4 ? TssWin7Utils::MF_DISABLED : 0;
    return h != 5;
  };
  TssWin7Utils::SetSysMenuWindowApi(api);
  // Indexed by window number from 0 to 6. 0 and 6 are not windows, and of the five that are, only
  // window 1 meets every condition.
  const bool expected[] = {false, true, false, false, false, false, false};
  for (uintptr_t h = 0; h <= 6; ++h) EXPECT_EQ(TssWin7Utils::CanCloseBySysMenu(h), expected[h]) << h;
  // Empty callbacks stand for no window layer, and window 1 is then refused as well.
  TssWin7Utils::SetSysMenuWindowApi({});
  EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(1));
}

TEST(TssWin7UtilsTest, TaskbarCallsInsideTheLibraryChangeNothing) {
  // Window 1 may be closed from its system menu; the pinning calls on it, on the application's
  // window (0) and on no window at all must neither raise nor touch the window or the ID.
  TSysMenuWindowApi api;
  api.IsWindow = [](uintptr_t h) { return h == 1; };
  api.HasSysMenu = [](uintptr_t) { return true; };
  api.CloseItemState = [](uintptr_t, uint32_t& state) {
    state = 0;
    return true;
  };
  TssWin7Utils::SetSysMenuWindowApi(api);
  TssWin7Utils::SetAppID(u"VOR.WZ2");
  EXPECT_EQ(TssWin7Utils::GetAppID(), u"") << "no application ID inside a library";
  // 99 is a number that IsWindow rejects, so the calls also have to cope with a window that does
  // not exist.
  for (uintptr_t h : {uintptr_t{0}, uintptr_t{1}, uintptr_t{99}}) {
    EXPECT_NO_THROW(TssWin7Utils::DisablePinning(h));
    EXPECT_NO_THROW(TssWin7Utils::EnablePinning(h));
    EXPECT_NO_THROW(TssWin7Utils::ClearPinning(h));
  }
  // Asked after the pinning calls, this shows that window 1 kept its close item; the ID is checked
  // again for the same reason.
  EXPECT_TRUE(TssWin7Utils::CanCloseBySysMenu(1));
  EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(99));
  EXPECT_EQ(TssWin7Utils::GetAppID(), u"");
  TssWin7Utils::SetSysMenuWindowApi({});
}

}  // namespace
}  // namespace wz
