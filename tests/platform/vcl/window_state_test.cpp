/*
 * Checks how windows are maximized, restored and minimized, by system command, by property and by
 * a double click on the caption. One form logs the size messages it gets, so their order and
 * numbers can be compared as well as the final bounds. The screen comes from an OS profile that a
 * test may replace, which is why it is reset after each test.
 */
#include <gtest/gtest.h>

#include "platform/vcl/application.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_sizing.h"
#include "platform/win/os_profile.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

// A form that logs WM_GETMINMAXINFO and WM_SIZE and may cap its maximized size.
class SizingForm : public TForm {
public:
  using TForm::TForm;
  // Logs the proposed size before applying the cap, so the log shows what the system offered and
  // not what the form made of it. The base class gets the message last and sees the capped value.
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_GETMINMAXINFO) {
      auto* info = reinterpret_cast<TMinMaxInfo*>(m.LParam);
      log.push_back("minmax " + std::to_string(info->ptMaxSize.X) + "x" + std::to_string(info->ptMaxSize.Y));
      if (capWidth) info->ptMaxSize.X = capWidth;
    }
    if (m.Msg == WM_SIZE)
      log.push_back("size " + std::to_string(m.WParam) + " " + std::to_string(LoWordSigned(m.LParam)) + "x" +
                    std::to_string(HiWordSigned(m.LParam)));
    TForm::WndProc(m);
  }
  std::vector<std::string> log;
  // Zero leaves the proposed width as it is.
  int capWidth = 0;
};

class WindowStateTest : public VclTest {
protected:
  void TearDown() override {
    OsProfile::Reset();
    VclTest::TearDown();
  }
};

TEST_F(WindowStateTest, MaximizeCoversTheWorkAreaAsTheWindowAllowsAndRestoreGivesTheBoundsBack) {
  TOsProfile p = OsProfile::Get();
  // A task bar of 60 on the left of a 1024x768 screen leaves a work area that starts at x = 60 and
  // measures 964x768.
  p.ScreenWidth = 1024;
  p.ScreenHeight = 768;
  p.TaskbarEdge = TOsProfile::Edge::Left;
  p.TaskbarSize = 60;
  OsProfile::Set(p);
  SizingForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);  // client size = window size, for plain numbers
  form.SetBounds(50, 60, 400, 300);
  form.Show();
  // Drops what Show logged, so the comparison below covers the maximizing alone.
  form.log.clear();

  SendMessage(form.Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_EQ(form.BoundsRect(), Bounds(60, 0, 964, 768));
  EXPECT_TRUE(IsZoomed(form.Handle()));
  // The 2 is SIZE_MAXIMIZED; after restoring, the log has 0, SIZE_RESTORED, and no question about
  // the limits.
  EXPECT_EQ(form.log, (std::vector<std::string>{"minmax 964x768", "size 2 964x768"}));

  form.log.clear();
  form.SetWindowState(TWindowState::wsNormal);
  EXPECT_EQ(form.BoundsRect(), Bounds(50, 60, 400, 300));
  EXPECT_EQ(form.log, (std::vector<std::string>{"size 0 400x300"}));

  // The window's own limit holds, and a window already that large still hears SIZE_MAXIMIZED.
  form.capWidth = 400;
  // These are already the bounds that maximizing with a cap of 400 will give, so the size does not
  // change and WM_SIZE has to come all the same.
  form.SetBounds(60, 0, 400, 768);
  form.log.clear();
  form.SetWindowState(TWindowState::wsMaximized);
  EXPECT_EQ(form.BoundsRect(), Bounds(60, 0, 400, 768));
  EXPECT_EQ(form.log, (std::vector<std::string>{"minmax 964x768", "size 2 400x768"}));
}

}  // namespace
}  // namespace wz

namespace wz {
namespace {

TEST_F(WindowStateTest, ADoubleClickOnTheCaptionMaximizesAndRestoresWhereTheWindowAllowsIt) {
  // Zooming takes a maximize box, a system menu that still has its maximize entry, and a hit on
  // the caption; each case after the first lacks one of these.
  struct Case {
    const char* what;
    TBorderIcons icons;
    bool deleteMaximize;
    uintptr_t area;
    bool zooms;
  } cases[] = {
      {"a maximize box", biSystemMenu | biMinimize | biMaximize, false, HTCAPTION, true},
      {"no maximize box", biSystemMenu | biMinimize, false, HTCAPTION, false},
      {"no system menu", biMaximize, false, HTCAPTION, false},
      {"maximize taken out of the system menu", biSystemMenu | biMaximize, true, HTCAPTION, false},
      {"not on the caption", biSystemMenu | biMaximize, false, HTCLIENT, false},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetBorderIcons(c.icons);
    form.SetBounds(100, 80, 360, 200);
    form.Show();
    if (c.deleteMaximize) DeleteMenu(GetSystemMenu(form.Handle(), false), SC_MAXIMIZE, MF_BYCOMMAND);
    form.Perform(WM_NCLBUTTONDBLCLK, c.area, 0);
    EXPECT_EQ(form.WindowState() == TWindowState::wsMaximized, c.zooms) << c.what;
    // The second double click restores a maximized window, and changes nothing where the first was
    // ignored, so both kinds of case end normal with the starting bounds.
    form.Perform(WM_NCLBUTTONDBLCLK, c.area, 0);
    EXPECT_EQ(form.WindowState(), TWindowState::wsNormal) << c.what;
    EXPECT_EQ(form.BoundsRect(), Bounds(100, 80, 360, 200)) << c.what;
  }
}

TEST_F(WindowStateTest, RestoringAWindowOfAMinimizedApplicationRestoresTheApplication) {
  TForm a(nullptr), b(nullptr);
  a.Show();
  b.Show();
  int restored = 0;
  Application().OnRestore = [&restored](TObject*) { ++restored; };
  Application().Minimize();
  EXPECT_EQ(b.WindowState(), TWindowState::wsMinimized);
  // The command goes to b alone, yet a has to come back too, because it is the application that is
  // restored.
  SendMessage(b.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(Application().Minimized());
  EXPECT_EQ(a.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(b.WindowState(), TWindowState::wsNormal);
  EXPECT_EQ(restored, 1);
  // The handler refers to a local variable and the application object outlives this test, so it
  // must not stay set.
  Application().OnRestore = nullptr;
}

}  // namespace
}  // namespace wz
