/*
 * Checks how the form style hook sizes, draws and closes a form while a test style is installed.
 * The fixture installs that style for each test, and the tests then vary the OS profile, the
 * border style or the system menu before looking at the form. Results are read from the form's
 * bounds, from the hook's own methods or from pixels of the window image. One test takes the style
 * away halfway to compare with the system's behaviour, and puts it back for the teardown.
 */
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
  // The base fixture sets up its surroundings first and the style goes on top; TearDown undoes the
  // two in the opposite order.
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
  // The last two members have defaults, so only the MDI and visual themes rows need to name them.
  // With a 1080 pixel screen the expected heights are 1040 beside a visible taskbar of 40, 1078
  // with two pixels left free, and 1080 where the platform's own size stands.
  struct Case {
    const char* what;
    bool windows7, autoHide, maxWidth;
    TFormBorderStyle border;
    int height;  // maximized
    TFormStyle style = TFormStyle::fsNormal;
    bool themes = false;
  } cases[] = {
      {"taskbar shown: the work area", false, false, false, TFormBorderStyle::bsSizeable, 1080 - 40},
      {"auto-hidden at the bottom: two pixels free", false, true, false, TFormBorderStyle::bsSizeable, 1080 - 2},
      {"single border alike", false, true, false, TFormBorderStyle::bsSingle, 1080 - 2},
      {"Windows 7: the platform's", true, true, false, TFormBorderStyle::bsSizeable, 1080},
      {"a maximum width: the platform's", false, true, true, TFormBorderStyle::bsSizeable, 1080},
      {"a tool window: the platform's", false, true, false, TFormBorderStyle::bsSizeToolWin, 1080},
      {"an MDI child: the platform's", false, true, false, TFormBorderStyle::bsSizeable, 1080, TFormStyle::fsMDIChild},
      {"visual themes on: the platform's", false, true, false, TFormBorderStyle::bsSizeable, 1080, TFormStyle::fsNormal,
       true},
  };
  for (const Case& c : cases) {
    TOsProfile profile = c.windows7 ? OsProfile::Windows7Classic() : OsProfile::Get();
    profile.ScreenWidth = 1920;
    profile.ScreenHeight = 1080;
    profile.TaskbarAutoHide = c.autoHide;
    profile.ThemesActive = c.themes;
    UseProfile(profile);
    TForm form(nullptr);
    form.SetBorderStyle(c.border);
    form.FormStyle = c.style;
    form.SetBounds(100, 100, 600, 400);
    // 5000 is wider than the 1920 pixel screen, so it cannot limit the form. The row shows that
    // merely having a maximum width leaves the height to the platform.
    if (c.maxWidth) form.Constraints().MaxWidth = 5000;
    form.Show();
    SendMessage(form.Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized) << c.what;
    EXPECT_EQ(form.Height(), c.height) << c.what;
    // With the top at 0, a height of 1078 ends two pixels above the screen's lower edge, so the
    // free strip is at the bottom, where the taskbar hides.
    EXPECT_EQ(form.Top(), 0) << c.what;
  }
}

TEST_F(FormStyleHookTest, TaskbarEdgeFollowsTheTray) {
  struct Case {
    TOsProfile::Edge edge;
    // These numbers differ from the Windows ABE_ constants, where left is 0, top 1, right 2 and
    // bottom 3, so the two must not be mixed.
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
  // This hook is made only to ask where the close box lies; the pixels come from the form's own
  // window image.
  TssFormStyleHook probe(&form);
  TRect box = probe.GetCloseButtonRect();
  TBitmap* image = form.WindowImage();
  // The reference colour is taken one pixel inside the box's corner, so the count relies on the
  // button's drawing leaving that pixel in the caption colour. A box of one even colour gives 0,
  // whatever that colour is.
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
  // Shows that the button is drawn at first; without this, the 0 expected below could also come
  // from a caption that draws no button at all.
  EXPECT_GT(CloseBoxInk(form), 0);
  // With false, GetSystemMenu returns this window's own copy of the menu, so greying SC_CLOSE
  // affects no other form. The same handle serves to enable it again below.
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
  // The same hook object that ignored Close before now closes the form, so the menu's state has to
  // be looked up at the call and not kept from construction.
  hook.Close();
  EXPECT_FALSE(form.Visible());
}

TEST_F(FormStyleHookTest, TheStylesFrameSetsTheClientAreaWhileTheStyleDrawsBorders) {
  struct Case {
    const char* what;
    TFormBorderStyle border;
    bool styledBorder;
    // For the sizeable row, 300 x 200 outside gives a client area of 300 - 2 * 4 = 292 by 200 - 30
    // - 4 = 166, starting at screen Y 130.
    int left, top;  // of the frame: the right and bottom are as wide as the left
  } cases[] = {
      {"a sizeable form: caption 30, frame 4", TFormBorderStyle::bsSizeable, true, 4, 30},
      {"a tool window: the small caption and frame", TFormBorderStyle::bsToolWindow, true, 3, 20},
      {"no border", TFormBorderStyle::bsNone, true, 0, 0},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetBorderStyle(c.border);
    form.SetBounds(100, 100, 300, 200);
    form.Show();
    EXPECT_EQ(form.ClientWidth(), 300 - 2 * c.left) << c.what;
    EXPECT_EQ(form.ClientHeight(), 200 - c.top - c.left) << c.what;
    EXPECT_EQ(form.ClientToScreen({0, 0}).Y, 100 + c.top) << c.what;
    TssFormStyleHook probe(&form);
    // GetBorderSize returns the thickness of the four sides in a TRect, not the corners of a
    // rectangle.
    EXPECT_EQ(probe.GetBorderSize(), (TRect{c.left, c.top, c.left, c.left})) << c.what;
  }
  // Without seBorder the system's frame holds.
  TForm form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  // Leaves seBorder out of the set before the window is first shown.
  form.SetStyleElements(seFont | seClient);
  form.Show();
  TRect system = TForm::TEST_SystemFrame(TFormBorderStyle::bsSizeable);
  // The system's sides are subtracted one by one, as nothing here says that they are equally wide.
  EXPECT_EQ(form.ClientWidth(), 300 - system.Left - system.Right);
  EXPECT_EQ(form.ClientHeight(), 200 - system.Top - system.Bottom);
}

TEST_F(FormStyleHookTest, AMoveWhileTheFormActivatesStaysWithTheHook) {
  // A form that counts the place changes it is told of.
  struct TCountingForm : TForm {
    using TForm::TForm;
    void WndProc(TMessage& m) override {
      // Counted before the message is passed on, so the tally does not depend on what TForm does
      // with it.
      if (m.Msg == WM_WINDOWPOSCHANGING) ++changing;
      if (m.Msg == WM_WINDOWPOSCHANGED) ++changed;
      TForm::WndProc(m);
    }
    int changing = 0, changed = 0;
  };
  // The styled pass has to come first, because the second one removes the style.
  for (bool styled : {true, false}) {
    if (!styled) TStyleManager::TEST_RemoveTestStyle();
    TCountingForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    // Moves the form from within Show, while it is being activated.
    form.OnActivate = [&form](TObject*) { form.SetBounds(120, 100, 300, 200); };
    form.Show();
    EXPECT_EQ(form.Left(), 120);
    // While the form activates, the hook keeps WM_WINDOWPOSCHANGING from it, but
    // WM_WINDOWPOSCHANGED still arrives. The counters run on, so changing and changed go from 0
    // and 1 to 1 and 2 when styled, and from 1 and 1 to 2 and 2 under the system style.
    EXPECT_EQ(form.changing, styled ? 0 : 1) << (styled ? "styled" : "system style");
    EXPECT_EQ(form.changed, 1);
    form.SetBounds(140, 100, 320, 200);  // outside an activation the form is told
    EXPECT_EQ(form.changing, styled ? 1 : 2);
    EXPECT_EQ(form.changed, 2);
  }
  // Gives TearDown a style to remove again.
  TStyleManager::TEST_InstallTestStyle();
}

TEST_F(FormStyleHookTest, AHiddenCloseButtonIsCoveredInTheStylesCaptionAndFollowsTheWidth) {
  TForm form(nullptr);
  form.SetCaption(u"styled");
  form.SetBounds(100, 100, 300, 200);
  form.Show();
  EnableMenuItem(GetSystemMenu(form.Handle(), false), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  // Widened after the greying, so the cover has to move along with the box to the new right edge:
  // 360 less the frame of 4 is 356.
  form.SetWidth(360);
  form.Invalidate();
  EXPECT_EQ(CloseBoxInk(form), 0);
  TssFormStyleHook probe(&form);
  TRect box = probe.GetCloseButtonRect();
  EXPECT_EQ(box.Right, 360 - 4);
  // The colour comes from the style, not from GetSysColor. CloseBoxInk compares the box only with
  // itself and would accept a cover in any even colour; the pixel checks below tie it to the
  // caption.
  TColor caption = static_cast<TColor>(TStyleManager::GetSystemColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(form.WindowImage()->Canvas().Pixel(box.Left + 2, box.Top + 2), caption);
  EXPECT_EQ(form.WindowImage()->Canvas().Pixel(box.Left + 2, 1), caption);  // from the top edge
}

}  // namespace
}  // namespace wz::test
