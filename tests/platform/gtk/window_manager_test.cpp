// The forms on screen under a real window manager: openbox, started on the test's own display for
// these tests and ended after them.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/window_backend.h"

// Last: Xlib defines names such as KeyPress as macros.
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include "tests/support/x_user.h"

// Drives a real form with injected pointer input and X messages, and checks that the form's own
// state and the X display come to agree on its place, size and window state. The fixture starts
// openbox once for the suite and waits until it has taken the display; a test then builds a list
// of steps and hands it to RunModalSteps. A step that returns false is asked again, so waiting is
// written as a condition, and the last step ends the modal run with mrOk.
extern char** environ;

namespace wz {
namespace {

using Step = ScreenStep;

// The window manager's check window on the root: there once a manager has taken the display.
bool ManagerRuns(Display* d) {
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property still gives Success, with a count of zero, so the count has to be tested as
  // well.
  bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                  &after, &data) == Success &&
               count == 1;
  if (data) XFree(data);
  return found;
}

class WindowManagerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char* argv[] = {program, noSession, nullptr};
    // A failed spawn is reported by the return value and leaves the pid unspecified, so -1 is
    // stored for SetUp and TearDownTestSuite to test.
    if (posix_spawnp(&fManager, "openbox", nullptr, nullptr, argv, environ) != 0) fManager = -1;
  }
  static void TearDownTestSuite() {
    // kill with a pid of -1 would signal every process this user may signal, so a failed start
    // must leave here. After SIGTERM, waitpid reaps the child so that no zombie remains.
    if (fManager <= 0) return;
    kill(fManager, SIGTERM);
    waitpid(fManager, nullptr, 0);
    fManager = -1;
  }
  void SetUp() override {
    ASSERT_TRUE(WindowBackend().OnScreen()) << "the plug-in did not load on this display";
    ASSERT_GT(fManager, 0) << "openbox could not be started: is it installed (./run installs it)?";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop ends on success or after 20 seconds, so the assertion after it asks once more to
    // tell the two apart.
    while (!ManagerRuns(user.Connection()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(ManagerRuns(user.Connection())) << "openbox did not take the display";
    if (!fSettled) {  // the manager takes over the display's windows first
      std::this_thread::sleep_for(std::chrono::seconds(1));
      fSettled = true;
    }
    form.SetCaption(u"ウィンドウマネージャー");
    form.SetBounds(100, 80, 360, 200);
  }

  Window Native() { return NativeWindow(form); }
  // Where the display has the form's window now.
  TRect OnDisplay() {
    Display* d = user.Connection();
    Window w = Native(), child = 0;
    int x = 0, y = 0;
    XWindowAttributes a;
    // An empty rectangle stands for a window that cannot be read yet. It equals none of the
    // expected places, so PlacedAt goes on waiting.
    if (!w || !XGetWindowAttributes(d, w, &a)) return TRect{};
    // The attributes give x and y relative to the parent, which may be a frame of the manager's,
    // so the corner is translated to root coordinates.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return Bounds(x, y, a.width, a.height);
  }
  // The layer and the display agree on the form's place.
  Step PlacedAt(TRect r) {
    return [this, r] { return form.BoundsRect() == r && OnDisplay() == r; };
  }
  // A point of the caption bar, in the window's coordinates.
  TPoint Caption() {
    // The caption bar lies between the form's top and its client area. With a client area starting
    // 30 below the top and a width of 360, the point is (120, 15).
    int top = form.ClientOrigin().Y - form.Top();
    return {form.Width() / 3, top / 2};
  }
  // The left button goes down at a point of the window, and later (Steps) the pointer moves by
  // (Dx, Dy) and the button comes up: the window manager takes the drag over on the way.
  std::vector<Step> Drag(TPoint At, int Dx, int Dy) {
    // The steps run after Drag has returned, so what they share lives on the heap: the press
    // point, written by the first step and read by the third, and one counter for both pauses. The
    // first pause passes on its 16th call and the second when the count reaches 31, 15 calls
    // later.
    auto root = std::make_shared<TPoint>();
    auto waited = std::make_shared<int>(0);
    Display* d = user.Connection();
    return {[this, d, At, root] {
              Window child = 0;
              // Translated when the step runs, not when the list is built, so a second drag starts
              // from where the first one left the window.
              XTranslateCoordinates(d, Native(), DefaultRootWindow(d), At.X, At.Y, &root->X, &root->Y, &child);
              XTestFakeMotionEvent(d, -1, root->X, root->Y, CurrentTime);
              XTestFakeButtonEvent(d, 1, True, CurrentTime);
              // A small move with the button held makes this a drag rather than a click. XSync
              // then sends the buffered requests and waits until the server has handled them.
              XTestFakeMotionEvent(d, -1, root->X + 5, root->Y + 5, CurrentTime);
              XSync(d, False);
              return true;
            },
            [waited] { return ++*waited > 15; },  // the manager takes the pointer
            [d, root, Dx, Dy] {
              // The target is measured from the press point, not from the small move, so the whole
              // drag is exactly (Dx, Dy).
              XTestFakeMotionEvent(d, -1, root->X + Dx, root->Y + Dy, CurrentTime);
              XSync(d, False);
              return true;
            },
            [waited] { return ++*waited > 30; },
            [d] {
              XTestFakeButtonEvent(d, 1, False, CurrentTime);
              XSync(d, False);
              return true;
            }};
  }
  Step Close() {
    return [this] {
      form.ModalResult = mrOk;
      return true;
    };
  }
  static std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  static pid_t fManager;
  // Static, as the manager is: the settling pause is spent once for the suite, not in each test.
  static bool fSettled;
  XUser user;
  TForm form{nullptr};
};

pid_t WindowManagerTest::fManager = -1;
bool WindowManagerTest::fSettled = false;

// Caption() is called inside the click steps, so the second double click uses the maximized form's
// width. The final place shows that the bounds from before maximizing were kept.
TEST_F(WindowManagerTest, ADoubleClickOnTheCaptionMaximizesTheFormAndAnotherRestoresIt) {
  std::vector<Step> steps = {[this] { return user.Viewable(Native()); },
                             PlacedAt(Bounds(100, 80, 360, 200)),
                             [this] {
                               user.Click(Native(), Caption(), 2);
                               return true;
                             },
                             [this] { return form.WindowState() == TWindowState::wsMaximized; },
                             PlacedAt(wz::Screen().WorkAreaRect()),
                             [this] {
                               user.Click(Native(), Caption(), 2);
                               return true;
                             },
                             [this] { return form.WindowState() == TWindowState::wsNormal; },
                             PlacedAt(Bounds(100, 80, 360, 200)),
                             Close()};
  EXPECT_EQ(RunModalSteps(form, steps), mrOk);
}

// Nothing is expected to happen, so there is no change to wait for: the bounds would match at
// once. The 26 ticks give a wrong maximize time to show before the place is checked again.
TEST_F(WindowManagerTest, WithoutAMaximizeBoxADoubleClickOnTheCaptionLeavesTheForm) {
  form.SetBorderIcons(biSystemMenu);
  int ticks = 0;
  std::vector<Step> steps = {[this] { return user.Viewable(Native()); },
                             PlacedAt(Bounds(100, 80, 360, 200)),
                             [this] {
                               user.Click(Native(), Caption(), 2);
                               return true;
                             },
                             [&ticks] { return ++ticks > 25; },
                             PlacedAt(Bounds(100, 80, 360, 200)),
                             Close()};
  EXPECT_EQ(RunModalSteps(form, steps), mrOk);
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
}

// The caption drag takes (100, 80) to (220, 150) and keeps the size. The second drag grips a point
// 2 pixels inside the bottom right corner and grows 360 by 200 to 420 by 240, leaving the top left
// corner in place.
TEST_F(WindowManagerTest, DraggingTheCaptionMovesTheFormAndDraggingItsCornerSizesIt) {
  std::vector<Step> steps = Join({{[this] { return user.Viewable(Native()); }, PlacedAt(Bounds(100, 80, 360, 200))},
                                  Drag(Caption(), 120, 70),
                                  {PlacedAt(Bounds(220, 150, 360, 200))},
                                  Drag({358, 198}, 60, 40),
                                  {PlacedAt(Bounds(220, 150, 420, 240)), Close()}});
  EXPECT_EQ(RunModalSteps(form, steps), mrOk);
}

TEST_F(WindowManagerTest, TheWindowManagerIconifiesAndRestoresTheFormThroughTheLayer) {
  Display* d = user.Connection();
  std::vector<Step> steps = {[this] { return user.Viewable(Native()); },
                             [this, d] {
                               // This only asks the manager to iconify; the next step waits until
                               // the form itself has noticed.
                               XIconifyWindow(d, Native(), DefaultScreen(d));
                               XSync(d, False);
                               return true;
                             },
                             [this] { return form.WindowState() == TWindowState::wsMinimized; },
                             [this, d] {
                               // What a taskbar asks: activate the window, which gives it back.
                               XEvent e{};
                               e.xclient.type = ClientMessage;
                               e.xclient.window = Native();
                               e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
                               e.xclient.format = 32;
                               e.xclient.data.l[0] = 2;  // from a pager
                               e.xclient.data.l[1] = CurrentTime;
                               // A request to the manager goes to the root window with both
                               // substructure masks, since the manager is the client that selects
                               // redirection there.
                               XSendEvent(d, DefaultRootWindow(d), False,
                                          SubstructureRedirectMask | SubstructureNotifyMask, &e);
                               XSync(d, False);
                               return true;
                             },
                             [this] { return form.WindowState() == TWindowState::wsNormal && user.Viewable(Native()); },
                             PlacedAt(Bounds(100, 80, 360, 200)),
                             Close()};
  EXPECT_EQ(RunModalSteps(form, steps), mrOk);
}

}  // namespace
}  // namespace wz
