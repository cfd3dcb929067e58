/*
 * Checks how the screen object, system metrics, colours, taskbar and style manager answer for a
 * simulated operating system, and how forms and controls react to them. A test installs a profile
 * or the test style, and later queries are answered from it, so both are shared state that
 * TearDown puts back. The remaining tests follow the active form and control, the system menu's
 * close item, style hooks, and repainting after style elements change, which is read from pixels
 * of the form's window image.
 */
#include <gtest/gtest.h>

#include "foundation/system/themes.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/button.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/window_manager.h"
#include "platform/win/os_profile.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

class ScreenTest : public VclTest {
protected:
  // Runs even when an assertion ended the test early, so a changed profile or style does not leak
  // into the next test. It also runs after tests that never installed the style.
  void TearDown() override {
    OsProfile::Reset();
    TStyleManager::TEST_RemoveTestStyle();
    VclTest::TearDown();
  }
};

TEST_F(ScreenTest, TheThreeProfilesGiveTheirMetricsColoursAndScreens) {
  struct Case {
    TOsProfile profile;
    int caption, padded, screenWidth;
    uint32_t btnFace, activeCaption;
  };
  const Case cases[] = {
      {TOsProfile(), 23, 4, 1920, 0xF0F0F0, 0xD1B499},
      {OsProfile::Windows7Classic(), 19, 0, 1920, 0xC8D0D4, 0x6A240A},
      {OsProfile::Windows2000(), 19, 0, 640, 0xC8D0D4, 0x6A240A},
  };
  for (const Case& c : cases) {
    OsProfile::Set(c.profile);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), c.caption);
    EXPECT_EQ(GetSystemMetrics(SM_CXPADDEDBORDER), c.padded);
    EXPECT_EQ(Screen().Width(), c.screenWidth);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), c.btnFace);
    EXPECT_EQ(ColorToRGB(clActiveCaption), c.activeCaption);
    // A dialog's frame follows the metrics.
    TForm form(nullptr);
    // The frame is 3 plus the padding on each side, with the caption on top. The default profile
    // gives 200 + 2 * 7 = 214 by 100 + 14 + 23 = 137; the other two have no padding and give 206
    // by 125.
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.SetClientSize(200, 100);
    EXPECT_EQ(form.Width(), 200 + 2 * (3 + c.padded));
    EXPECT_EQ(form.Height(), 100 + 2 * (3 + c.padded) + c.caption);
  }
  EXPECT_EQ(OsProfile::Windows2000().MajorVersion, 5u);
}

TEST_F(ScreenTest, MonitorsWorkAreaAndTheTaskbarWindow) {
  EXPECT_EQ(Screen().MonitorCount(), 1);
  EXPECT_EQ(Screen().WorkAreaRect(), (TRect{0, 0, 1920, 1040}));
  HWND tray = FindWindow(u"Shell_TrayWnd", nullptr);
  ASSERT_TRUE(IsWindow(tray));
  TRect r;
  ASSERT_TRUE(GetWindowRect(tray, r));
  EXPECT_EQ(r, (TRect{0, 1040, 1920, 1080}));
  TAppBarData bar;
  EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, bar), 1u);
  EXPECT_EQ(bar.Edge, ABE_BOTTOM);
  EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, bar) & ABS_AUTOHIDE, 0u);

  TOsProfile p;
  p.TaskbarEdge = TOsProfile::Edge::Left;
  p.TaskbarSize = 60;
  // Given as left, top, width, height: the monitor ends at 1920 + 2560 = 4480 across and -200 +
  // 1440 = 1240 down, which are the far edges of the desktop rectangle below.
  p.SecondaryMonitors = {{1920, -200, 2560, 1440}};
  OsProfile::Set(p);
  EXPECT_EQ(Screen().MonitorCount(), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(Screen().WorkAreaRect(), (TRect{60, 0, 1920, 1080}));
  EXPECT_EQ(Screen().DesktopRect(), (TRect{0, -200, 4480, 1240}));
  ASSERT_TRUE(GetWindowRect(FindWindow(u"Shell_TrayWnd", nullptr), r));
  EXPECT_EQ(r, (TRect{0, 0, 60, 1080}));
  EXPECT_EQ(Screen().MonitorFromPoint({3000, 100}).MonitorNum, 1);
  EXPECT_FALSE(Screen().MonitorFromPoint({5000, 5000}).Primary);        // the nearest one
  // The rectangle has 120 columns on the primary monitor and 30 on the second.
  EXPECT_TRUE(Screen().MonitorFromRect({1800, 0, 1950, 100}).Primary);  // most of it

  p.TaskbarAutoHide = true;
  OsProfile::Set(p);
  // The taskbar is still 60 wide at the left edge, but once it hides itself it takes nothing from
  // the work area.
  EXPECT_EQ(Screen().WorkAreaRect(), (TRect{0, 0, 1920, 1080}));
  EXPECT_NE(SHAppBarMessage(ABM_GETSTATE, bar) & ABS_AUTOHIDE, 0u);
}

TEST_F(ScreenTest, ScreenKnowsTheFormsAndTheActiveOne) {
  // Counts are compared with this starting value, so forms that exist already do not matter.
  int before = Screen().FormCount();
  {
    TForm a(nullptr), b(nullptr);
    EXPECT_EQ(Screen().FormCount(), before + 2);
    b.Show();
    EXPECT_EQ(Screen().ActiveForm(), &b);
  }
  EXPECT_EQ(Screen().FormCount(), before);
}

TEST_F(ScreenTest, TheActiveControlFollowsTheFocusOnTheActiveFormAndNeverOutlivesItsControl) {
  std::vector<TWinControl*> seen;
  // The handler stays installed while the forms below are destroyed, so it also runs for changes
  // caused by deletion.
  Screen().OnActiveControlChange = [&seen](TObject* sender) {
    EXPECT_EQ(sender, &Screen());
    seen.push_back(Screen().ActiveControl());
  };
  {
    TForm a(nullptr), b(nullptr);
    auto* a1 = new TButton(&a);
    a1->SetParent(&a);
    auto* a2 = new TButton(&a);
    a2->SetParent(&a);
    a2->SetTop(40);
    auto* b1 = new TButton(&b);
    b1->SetParent(&b);
    a.Show();
    EXPECT_EQ(Screen().ActiveControl(), a1);
    a2->SetFocus();
    EXPECT_EQ(seen, (std::vector<TWinControl*>{a1, a2}));
    b.Show();
    EXPECT_EQ(Screen().ActiveControl(), b1);
    a.Show();  // back to the control that had the focus there
    EXPECT_EQ(Screen().ActiveControl(), a2);
    // Emptied so that the deletion alone is counted: it must notify exactly once. Afterwards a2
    // serves only as an address to compare, never to reach the object.
    seen.clear();
    delete a2;
    EXPECT_NE(Screen().ActiveControl(), a2);
    EXPECT_EQ(seen.size(), 1u);
  }
  EXPECT_EQ(Screen().ActiveControl(), nullptr);
  // The handler holds a reference to the local vector, so it has to go before the test returns.
  Screen().OnActiveControlChange = nullptr;
}

TEST_F(ScreenTest, TheFoundationAsksTheWindowLayerAboutSystemMenus) {
  TForm form(nullptr);
  form.Show();
  EXPECT_TRUE(TssWin7Utils::CanCloseBySysMenu(form.Handle()));
  // Greying the close item of the window's own menu is enough to turn the answer; the form's
  // border icons stay as they were.
  EnableMenuItem(GetSystemMenu(form.Handle(), false), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(form.Handle()));
  TForm plain(nullptr);
  plain.SetBorderIcons(0);
  plain.Show();
  EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(plain.Handle()));
  EXPECT_FALSE(TssWin7Utils::CanCloseBySysMenu(0x7FFFFFF0));
}

// A hook that swallows the clicks of the buttons it styles.
class ClickEater : public TStyleHook {
public:
  using TStyleHook::TStyleHook;
  // Static because the hooks are created by the registered factory, which leaves the test no
  // instance to ask.
  static int seen;
  bool HandleMessage(TMessage& m) override {
    if (m.Msg == CN_COMMAND) {
      ++seen;
      return true;
    }
    return false;
  }
};
int ClickEater::seen = 0;

TEST_F(ScreenTest, StyleHooksSeeMessagesOnlyWhileTheTestStyleIsActive) {
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  EXPECT_EQ(TStyleManager::GetSystemColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  // Registered before the style is active, so the first click shows that registration alone does
  // not divert messages.
  TStyleManager::RegisterStyleHook(TButton::StaticClass(),
                                   [](TWinControl* c) { return std::make_unique<ClickEater>(c); });
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  button->Perform(BM_CLICK);
  EXPECT_EQ(clicks, 1);

  TStyleManager::TEST_InstallTestStyle();
  EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
  EXPECT_EQ(TStyleManager::GetSystemColor(COLOR_BTNFACE), 0x303030u);
  EXPECT_EQ(TStyleManager::ElementSize(u"CaptionHeight").cy, 30);
  // The hook reports CN_COMMAND as handled, so the click is counted there and OnClick does not
  // run: clicks stays at 1.
  button->Perform(BM_CLICK);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ClickEater::seen, 1);

  TStyleManager::TEST_RemoveTestStyle();
  button->Perform(BM_CLICK);
  EXPECT_EQ(clicks, 2);
  // TearDown removes the style but not this registration, which would otherwise still apply to
  // buttons in later tests.
  TStyleManager::UnRegisterStyleHook(TButton::StaticClass());
}

// Draws what its style elements say: the client by seClient, a two-pixel frame by seBorder.
class TElementsBox : public TCustomControl {
  WZ_CLASS(TElementsBox, TCustomControl)
public:
  using TCustomControl::TCustomControl;

protected:
  // Two pixels on each side lie outside the client area, so client point (-1, -1) falls on the
  // frame.
  TRect BorderWidths() override { return TRect{2, 2, 2, 2}; }
  void PaintNonClient(TCanvas& Canvas) override {
    Canvas.Brush = TBrush{StyleElements() & seBorder ? clLime : clBlack, TBrushStyle::bsSolid};
    Canvas.FillRect({0, 0, Width(), Height()});
  }
  void Paint() override {
    Canvas().Brush = TBrush{StyleElements() & seClient ? clRed : clBlue, TBrushStyle::bsSolid};
    Canvas().FillRect(ClientRect());
  }
};

// Without a window: it paints on its parent's picture.
class TElementsSwatch : public TGraphicControl {
  WZ_CLASS(TElementsSwatch, TGraphicControl)
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    Canvas().Brush = TBrush{StyleElements() & seFont ? clYellow : clNavy, TBrushStyle::bsSolid};
    Canvas().FillRect(ClientRect());
  }
};

TEST_F(ScreenTest, ChangedStyleElementsRepaintTheControlAndItsFrameAtOnce) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* box = new TElementsBox(&form);
  box->SetParent(&form);
  box->SetBounds(10, 10, 60, 40);
  auto* swatch = new TElementsSwatch(&form);
  swatch->SetParent(&form);
  swatch->SetBounds(100, 10, 30, 30);
  form.Show();
  // Goes through screen coordinates to reach the form's image, so the same helper serves both the
  // windowed box and the swatch, and negative points reach the frame.
  auto pixel = [&](TControl* c, int x, int y) {
    TPoint at = c->ClientToScreen({x, y});
    return form.WindowImage()->Canvas().Pixel(at.X - form.Left(), at.Y - form.Top());
  };
  EXPECT_EQ(pixel(box, 10, 10), clRed);
  EXPECT_EQ(pixel(box, -1, -1), clLime);
  EXPECT_EQ(pixel(swatch, 5, 5), clYellow);

  box->SetStyleElements(seFont);
  // Asked before any pixel is read: the reads that follow already show the new colours with no
  // message processing between, and by the last check nothing is pending.
  EXPECT_TRUE(form.PaintPending());
  EXPECT_EQ(pixel(box, 10, 10), clBlue);
  EXPECT_EQ(pixel(box, -1, -1), clBlack) << "the frame is drawn again too";
  swatch->SetStyleElements(seClient | seBorder);
  EXPECT_TRUE(form.PaintPending());
  EXPECT_EQ(pixel(swatch, 5, 5), clNavy);

  // The same elements again change nothing, so nothing waits for painting.
  box->SetStyleElements(seFont);
  swatch->SetStyleElements(seClient | seBorder);
  EXPECT_FALSE(form.PaintPending());
  EXPECT_EQ(box->StyleElements(), seFont);
}

}  // namespace
}  // namespace wz
