#include "ui/forms/form_style_hook.h"

#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/window_manager.h"
#include "tests/ui/forms/forms_fixture.h"

namespace wz::test {
namespace {

class FormStyleHookTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    TStyleManager::TEST_InstallTestStyle();
  }
  void TearDown() override {
    TStyleManager::TEST_RemoveTestStyle();
    FormsTest::TearDown();
  }
};

TEST_F(FormStyleHookTest, AMaximizedStyledFormLeavesTwoPixelsAtAnAutoHiddenTaskbar) {
  struct Case {
    const char* what;
    bool windows7, autoHide, maxWidth;
    TFormBorderStyle border;
    int height;  // maximized
  } cases[] = {
      {"taskbar shown: the work area", false, false, false, TFormBorderStyle::bsSizeable, 1080 - 40},
      {"auto-hidden at the bottom: two pixels free", false, true, false, TFormBorderStyle::bsSizeable, 1080 - 2},
      {"single border alike", false, true, false, TFormBorderStyle::bsSingle, 1080 - 2},
      {"Windows 7: the platform's", true, true, false, TFormBorderStyle::bsSizeable, 1080},
      {"a maximum width: the platform's", false, true, true, TFormBorderStyle::bsSizeable, 1080},
      {"a tool window: the platform's", false, true, false, TFormBorderStyle::bsSizeToolWin, 1080},
  };
  for (const Case& c : cases) {
    TOsProfile profile = c.windows7 ? OsProfile::Windows7Classic() : OsProfile::Get();
    profile.ScreenWidth = 1920;
    profile.ScreenHeight = 1080;
    profile.TaskbarAutoHide = c.autoHide;
    UseProfile(profile);
    TForm form(nullptr);
    form.SetBorderStyle(c.border);
    form.SetBounds(100, 100, 600, 400);
    if (c.maxWidth) form.Constraints().MaxWidth = 5000;
    form.Show();
    SendMessage(form.Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized) << c.what;
    EXPECT_EQ(form.Height(), c.height) << c.what;
    EXPECT_EQ(form.Top(), 0) << c.what;
  }
}

TEST_F(FormStyleHookTest, TaskbarEdgeFollowsTheTray) {
  struct Case {
    TOsProfile::Edge edge;
    int want;
  } cases[] = {{TOsProfile::Edge::Bottom, 2},
               {TOsProfile::Edge::Top, 1},
               {TOsProfile::Edge::Left, 3},
               {TOsProfile::Edge::Right, 4}};
  for (const Case& c : cases) {
    TOsProfile profile = OsProfile::Get();
    profile.TaskbarEdge = c.edge;
    UseProfile(profile);
    EXPECT_EQ(TssFormStyleHook::TaskbarEdge(), c.want);
    EXPECT_FALSE(TssFormStyleHook::PrimaryWorkAreaIsFull());
  }
}

// Pixels of the caption's close box that are not the caption colour.
int CloseBoxInk(TForm& form) {
  TssFormStyleHook probe(&form);
  TRect box = probe.GetCloseButtonRect();
  TBitmap* image = form.WindowImage();
  TColor caption = image->Canvas().Pixel(box.Left + 1, box.Top + 1);
  int ink = 0;
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x)
      if (image->Canvas().Pixel(x, y) != caption) ++ink;
  return ink;
}

TEST_F(FormStyleHookTest, AFormThatMayNotCloseShowsNoCloseButtonAndIgnoresTheHooksClose) {
  TForm form(nullptr);
  form.SetCaption(u"styled");
  form.SetBounds(100, 100, 300, 200);
  form.Show();
  EXPECT_GT(CloseBoxInk(form), 0);
  HMENU menu = GetSystemMenu(form.Handle(), false);
  EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  form.Invalidate();
  EXPECT_EQ(CloseBoxInk(form), 0);
  TssFormStyleHook hook(&form);
  hook.Close();
  EXPECT_TRUE(form.Visible());
  EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  form.Invalidate();
  EXPECT_GT(CloseBoxInk(form), 0);
  hook.Close();
  EXPECT_FALSE(form.Visible());
}

}  // namespace
}  // namespace wz::test
