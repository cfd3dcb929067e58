/*
 * Runs forms on a real X display and checks them from outside, as a user and as other X clients
 * would see them. Each test builds a form and gives RunModal a list of steps that run in order
 * while the form's modal loop is going. A step returns false as long as what it waits for hasn't
 * happened, and true to let the next one start, so input and its effect sit in separate steps. The
 * last step closes the form, through its controls or by setting ModalResult, and the checks after
 * the loop look at the result. The fixture's XUser sends the input and supplies the connection for
 * direct Xlib queries.
 */
#include <X11/Xatom.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/popup_menu_window.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/window_backend.h"
#include "platform/vcl/window_manager.h"
#include "platform/win/module_path.h"
#include "ui/forms/main_form_base.h"

// Last: Xlib defines names such as KeyPress as macros.
#include "tests/support/x_user.h"

namespace wz {
namespace {

using Step = ScreenStep;

// A form with a label, an edit and a button that closes it with mrOk.
struct SampleForm {
  // Must stay the first member: members are initialised in order of declaration, and the controls
  // below take this form as their owner.
  TForm form{nullptr};
  TLabel* label = new TLabel(&form);
  TEdit* edit = new TEdit(&form);
  TButton* ok = new TButton(&form);
  SampleForm() {
    form.SetCaption(u"画面のテスト");
    form.SetBounds(100, 80, 360, 200);
    label->SetParent(&form);
    label->SetBounds(16, 16, 80, 20);
    label->SetCaption(u"お名前(&N)");
    label->FocusControl = edit;
    edit->SetParent(&form);
    edit->SetBounds(100, 12, 220, 24);
    ok->SetParent(&form);
    ok->SetBounds(140, 120, 80, 28);
    ok->SetCaption(u"ＯＫ");
    // A click on the button hands this value to the form and ends its modal loop, so no OnClick
    // handler is needed.
    ok->ModalResult = mrOk;
  }
};

// Shares the X user and the step helpers among the tests. GoogleTest builds a new fixture for each
// test, so no test inherits another's XUser.
class OnScreenTest : public ::testing::Test {
protected:
  // A fatal failure in SetUp keeps GoogleTest from running the test body, so no form is shown
  // without the on-screen back end.
  void SetUp() override { ASSERT_TRUE(WindowBackend().OnScreen()) << "the plug-in did not load on this display"; }

  TModalResult RunModal(TCustomForm& form, std::vector<Step> steps) { return RunModalSteps(form, std::move(steps)); }
  Window Native(TWinControl& w) { return NativeWindow(w); }

  // Focuses the shown form's window as a window manager would, once it is on screen.
  Step FocusWindow(TCustomForm& form, TWinControl* expected) {
    // The step runs after this function has returned, so it holds a reference to the form, which
    // must outlive the modal run, and its own copy of the pointer. Both halves are needed: the
    // window has to be focused on the display, and the toolkit has to have put its own focus on
    // the expected control.
    return [this, &form, expected] { return user.FocusShown(form) && GetFocus() == expected->Handle(); };
  }

  bool ScreenShowsPicture(TCustomForm& form, const std::string& png) { return user.ShowsPicture(form, png); }

  XUser user;
};

TEST_F(OnScreenTest, KeysTypedAtTheDisplayReachTheEditAndAClickOnTheButtonClosesTheForm) {
  SampleForm f;
  std::vector<std::string> clicks;
  f.label->OnClick = [&](TObject*) { clicks.push_back("click"); };
  f.label->OnDblClick = [&](TObject*) { clicks.push_back("double"); };
  // Three clicks produce four calls (click, double, click, click), so a later step waits for a
  // count of 4 before any key is typed.
  std::vector<Step> steps = {FocusWindow(f.form, f.edit),
                             [&] {
                               // Three quick clicks: a click, the double click in place of the second press, a click.
                               user.Click(Native(f.form), CentreInWindow(f.form, *f.label), 3);
                               return true;
                             },
                             [&] { return clicks.size() == 4; },
                             [&] {
                               user.Type("aB1-xy");
                               // Takes back the "y", so the edit ends with "aB1-x" and the test
                               // covers an editing key as well as characters.
                               user.Key(XK_BackSpace);
                               return true;
                             },
                             [&] { return f.edit->Text() == u"aB1-x"; },
                             [&] { return ScreenShowsPicture(f.form, "on_screen_form.png"); },
                             [&] {
                               user.Click(Native(f.form), CentreInWindow(f.form, *f.ok));
                               return true;
                             }};
  TModalResult result = RunModal(f.form, steps);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(f.edit->Text(), u"aB1-x");
  EXPECT_EQ(clicks, (std::vector<std::string>{"click", "double", "click", "click"}));
  // Works off the messages left after the modal loop. The form object still exists here, but its
  // native window must be gone by now.
  Application().ProcessMessages();
  EXPECT_EQ(Native(f.form), 0u) << "the display's window goes with the form";
}

// A dialog of the program on its base form, designed 800 pixels wide.
class TZoomedDialog : public TssDlgFmBase {
  WZ_CLASS(TZoomedDialog, TssDlgFmBase)
public:
  explicit TZoomedDialog(TComponent* owner) : TssDlgFmBase(owner) {
    SetCaption(u"拡大した画面");
    SetBounds(20, 20, 500, 240);
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetBounds(16, 16, 80, 20);
    label->SetCaption(u"社員番号");
    edit = new TEdit(this);
    edit->SetParent(this);
    edit->SetBounds(100, 12, 220, 24);
    edit->SetText(u"000123");
    auto* ok = new TButton(this);
    ok->SetParent(this);
    ok->SetBounds(200, 150, 80, 28);
    ok->SetCaption(u"ＯＫ");
    ok->ModalResult = mrOk;
    // Called last, when the bounds and all the controls are set, so that whatever the base form
    // does here finds the complete layout.
    AfterConstruction();
  }
  TEdit* edit;
};

TEST_F(OnScreenTest, AZoomedBaseFormShowsOnScreenAsTheLayerPaintsIt) {
  // The form-size memory lives beside the program: a folder of the test's own.
  char folder[] = "/tmp/wz_zoomed_XXXXXX";
  // mkdtemp writes the unique name over the X's in place, which is why the folder is a writable
  // array and not a string constant.
  ASSERT_NE(mkdtemp(folder), nullptr);
  // Turns the host path into Windows form: /tmp/wz_zoomed_ab becomes Z:\tmp\wz_zoomed_ab once the
  // slashes are replaced.
  String windowsFolder = u"Z:" + FromUtf8(folder);
  std::replace(windowsFolder.begin(), windowsFolder.end(), u'/', u'\\');
  // Has to come before the dialog is built and resized, because the program's file name decides
  // where form sizes are remembered.
  SetProgramFileName(windowsFolder + u"\\Payroll.exe");
  {
    // The inner block destroys the dialog while the program name still points into the test's
    // folder and the folder still exists.
    TZoomedDialog form(nullptr);
    form.ChangeSize(1024);
    // The design width is 800, so the zoom is 1024 / 800 = 1.28 and the edit's left edge moves
    // from 100 to 128.
    EXPECT_EQ(form.edit->Left(), 128);
    std::vector<Step> steps = {[&] { return user.Viewable(Native(form)); },
                               [&] { return ScreenShowsPicture(form, "on_screen_zoomed_form.png"); },
                               [&] {
                                 form.ModalResult = mrOk;
                                 return true;
                               }};
    EXPECT_EQ(RunModal(form, steps), mrOk);
  }
  // The name set above would outlast this test, so it is cleared before its folder is deleted.
  SetProgramFileName(String());
  std::filesystem::remove_all(folder);
}

TEST_F(OnScreenTest, AFormSmallerThanItsEditsShowsItsBarAndTheWheelScrollsIt) {
  SampleForm f;
  auto* low = new TEdit(&f.form);
  low->SetParent(&f.form);
  // The bottom edge lies at 400 + 24 = 424, far below a form 200 high, which is what makes the
  // vertical scroll bar appear.
  low->SetBounds(100, 400, 220, 24);
  f.form.VertScrollBar().SetIncrement(30);
  std::vector<Step> steps = {FocusWindow(f.form, f.edit),
                             [&] {
                               // Two notches down at an increment of 30 each give the position of
                               // 60 that the next step waits for.
                               user.Wheel(Native(f.form), CentreInWindow(f.form, *f.label), -2);
                               return true;
                             },
                             [&] { return f.form.VertScrollBar().Position() == 60; },
                             [&] { return ScreenShowsPicture(f.form, "on_screen_scrolled_form.png"); },
                             [&] {
                               f.form.ModalResult = mrOk;
                               return true;
                             }};
  EXPECT_EQ(RunModal(f.form, steps), mrOk);
  EXPECT_TRUE(f.form.VertScrollBar().IsScrollBarVisible());
  // Scrolling moves the controls themselves: the edit designed at 12 now reports -48.
  EXPECT_EQ(f.edit->Top(), 12 - 60);
}

TEST_F(OnScreenTest, TheInputMethodComposesInlineCommitsAsCharactersAndStaysOutWhileClosed) {
  SampleForm f;
  // One object serves every window and looks up the composition by window handle, so the steps can
  // watch it for this edit alone.
  TInputContexts& ime = TInputContexts::Instance();
  TModalResult result =
      RunModal(f.form, {FocusWindow(f.form, f.edit),
                        [&] {
                          // The toolkit's own input method: Ctrl+Shift+U and a code point composes it.
                          user.Key(XK_u, true, true);
                          // 3042 is the hexadecimal code point of あ. While it is being composed
                          // the digits belong to the composition and not to the edit's text.
                          user.Type("3042");
                          return true;
                        },
                        [&] { return ime.Composition(f.edit->Handle()).find(u"3042") != String::npos; },
                        [&] {
                          EXPECT_EQ(f.edit->Text(), u"") << "nothing is typed while it composes";
                          return ScreenShowsPicture(f.form, "on_screen_composition.png");
                        },
                        [&] {
                          // The space ends the composition and isn't typed itself: the edit
                          // receives just あ, and the composition becomes empty.
                          user.Key(XK_space);
                          return true;
                        },
                        [&] { return f.edit->Text() == u"あ" && ime.Composition(f.edit->Handle()).empty(); },
                        [&] {
                          // With the input method closed, the same key combination starts no
                          // composition, so the "12" that follows arrives as two plain characters
                          // after あ.
                          SetImeMode(f.edit->Handle(), TImeMode::imClose);
                          user.Key(XK_u, true, true);
                          user.Type("12");
                          return true;
                        },
                        [&] { return f.edit->Text() == u"あ12"; },
                        [&] {
                          EXPECT_TRUE(ime.Composition(f.edit->Handle()).empty());
                          f.form.ModalResult = mrOk;
                          return true;
                        }});
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(f.edit->Text(), u"あ12");
}

TEST_F(OnScreenTest, TheScreenIsTheDisplaysAMaximizedFormCoversItAndTheCloseBoxClosesTheForm) {
  // Xvfb's one screen, without a taskbar.
  EXPECT_EQ(Screen().Width(), 1280);
  EXPECT_EQ(Screen().Height(), 1024);
  EXPECT_EQ(Screen().WorkAreaRect(), Bounds(0, 0, 1280, 1024));
  SampleForm f;
  // Compares the window's real place on the display with the wanted one. It gives false while
  // there is no native window yet, so it can serve directly as a waiting step.
  auto placedAt = [&](const TRect& r) {
    Display* d = user.Connection();
    Window w = Native(f.form), child = 0;
    int x = 0, y = 0;
    XWindowAttributes a;
    if (!w || !XGetWindowAttributes(d, w, &a)) return false;
    // The x and y among the attributes are relative to the parent window, which need not be the
    // root, so the window's origin is translated to root coordinates instead.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return Bounds(x, y, a.width, a.height) == r;
  };
  TModalResult result =
      RunModal(f.form, {FocusWindow(f.form, f.edit), [&] { return placedAt(Bounds(100, 80, 360, 200)); },
                        [&] {
                          // Sends the command that a caption's maximize box would send, so the
                          // form takes its ordinary path for maximizing.
                          SendMessage(f.form.Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
                          return true;
                        },
                        [&] { return placedAt(Bounds(0, 0, 1280, 1024)); },
                        [&] {
                          // The close box sits at the right end of the caption.
                          TPoint origin = f.form.ClientOrigin();
                          // The caption is part of the form's own window, so its height is the
                          // distance from the form's top to its client area. With a height of 24
                          // on a form 1280 wide, the click lands at (1268, 12), the centre of a
                          // square box in the corner.
                          int top = origin.Y - f.form.Top();
                          user.Click(Native(f.form), {f.form.Width() - top / 2, top / 2});
                          return true;
                        }});
  // Closing a modal form by its close box counts as cancelling, although no control set a result.
  EXPECT_EQ(result, mrCancel);
}

// The window manager's view of a window: its owner and the states asked of it.
struct WindowHints {
  // Stays 0 when the window names no owner.
  Window transientFor = 0;
  std::vector<std::string> states;
};

// Reads both hints straight from the X server, so the test sees what a window manager would see
// and not what the toolkit believes it has set.
WindowHints HintsOf(Display* d, Window w) {
  WindowHints hints;
  XGetTransientForHint(d, w, &hints.transientFor);
  Atom type;
  int format;
  unsigned long n = 0, rest = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so at most 64 states are read. Without the property, n stays 0
  // and the list stays empty.
  XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format, &n, &rest,
                     &data);
  for (unsigned long i = 0; i < n; ++i) {
    // Xlib returns 32-bit property items as an array of longs, whatever their size on the wire, so
    // the data has to be stepped through as Atom and not as a 32-bit type.
    char* name = XGetAtomName(d, reinterpret_cast<Atom*>(data)[i]);
    hints.states.push_back(name);
    XFree(name);
  }
  XFree(data);
  // The order of the states in the property carries no meaning. Sorting lets the test compare them
  // with a fixed list.
  std::sort(hints.states.begin(), hints.states.end());
  return hints;
}

TEST_F(OnScreenTest, AModalFormBelongsToItsOwnerAndOtherSourcesOfTheMainLoopRunWhileItWaits) {
  SampleForm owner;
  owner.form.Show();
  // The form passed here is the dialog's owner, and its window is the one expected as transientFor
  // below.
  auto* dialog = new TForm(&owner.form);
  dialog->SetCaption(u"確認");
  dialog->SetBounds(200, 150, 240, 120);
  // Shows up on the display as _NET_WM_STATE_ABOVE in the states checked below.
  dialog->FormStyle = TFormStyle::fsStayOnTop;
  // A host's own work on the default GLib main context, such as its windows' painting.
  int hostTicks = 0;
  // The callback gets the address of a local variable, so the source has to be removed before this
  // test returns.
  guint source = g_timeout_add(
      5,
      [](gpointer ticks) {
        ++*static_cast<int*>(ticks);
        return gboolean{G_SOURCE_CONTINUE};
      },
      &hostTicks);
  WindowHints hints;
  TModalResult result = RunModal(*dialog, {[&] { return user.Viewable(Native(*dialog)); },
                                           [&] {
                                             // Read while the dialog is up, because its window is
                                             // gone after the modal run. Repeating the step just
                                             // reads the hints again.
                                             hints = HintsOf(user.Connection(), Native(*dialog));
                                             // The ticks can only rise if the modal loop also
                                             // serves the default main context. A loop that
                                             // handled the toolkit's messages alone would wait
                                             // here without end.
                                             return hostTicks >= 3;
                                           },
                                           [&] {
                                             dialog->ModalResult = mrOk;
                                             return true;
                                           }});
  g_source_remove(source);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(hints.transientFor, Native(owner.form));
  EXPECT_EQ(hints.states, (std::vector<std::string>{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"}));
  // A modal run disables the other forms while it lasts, so the owner has to accept input again
  // afterwards.
  EXPECT_TRUE(IsWindowEnabled(owner.form.Handle()));
}

// Another client of the display that owns the clipboard and serves its text, on a thread of its
// own while the form's loop waits for the answer.
class ClipboardOwner {
public:
  explicit ClipboardOwner(const std::string& text) : text_(text) {
    // Uses a connection of its own, so the server treats it as a separate client and the serving
    // thread shares no Xlib connection with the test's thread.
    display_ = XOpenDisplay(nullptr);
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    // Waits until the server has handled the ownership request, so a paste sent right after
    // construction already finds this owner.
    XSync(display_, False);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ClipboardOwner() {
    // The order matters: the thread has to see the flag and finish before the connection it reads
    // from is closed.
    stop_ = true;
    thread_.join();
    XCloseDisplay(display_);
  }

private:
  void Serve() {
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False), targets = XInternAtom(display_, "TARGETS", False);
    while (!stop_) {
      // XNextEvent would block without an event and the thread would never notice stop_. Polling
      // lets the destructor's join return within a few milliseconds.
      if (!XPending(display_)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      XEvent e;
      XNextEvent(display_, &e);
      if (e.type != SelectionRequest) continue;
      XSelectionRequestEvent& r = e.xselectionrequest;
      // The answer starts with the property None, which tells the requestor that the conversion
      // was refused. It keeps that value for every target other than the two handled below.
      XSelectionEvent answer{SelectionNotify, 0, True, display_, r.requestor, r.selection, r.target, None, r.time};
      if (r.target == targets) {
        // Answers the question of which formats are on offer. The items are Atoms, as Xlib expects
        // longs for format 32.
        Atom list[] = {targets, utf8};
        XChangeProperty(display_, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(list), 2);
        answer.property = r.property;
      } else if (r.target == utf8) {
        XChangeProperty(display_, r.requestor, r.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_.data()), static_cast<int>(text_.size()));
        answer.property = r.property;
      }
      // The X server doesn't tell the requestor that its data is ready; the selection's owner must
      // send this event itself, after the property is written.
      XSendEvent(display_, r.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
      XFlush(display_);
    }
  }

  std::string text_;
  Display* display_;
  Window window_;
  Atom clipboard_;
  // Atomic because the destructor sets it on one thread while Serve reads it on another.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(OnScreenTest, TheEditCutsAndPastesThroughTheDisplaysClipboard) {
  SampleForm f;
  Display* d = user.Connection();
  // Never mapped: it exists to receive the SelectionNotify event and the property that holds the
  // copied text.
  Window reader = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom property = XInternAtom(d, "WZ_TEST_PASTE", False);
  std::string copied;
  std::unique_ptr<ClipboardOwner> other;
  f.edit->SetText(u"給与 2026");
  TModalResult result = RunModal(f.form, {FocusWindow(f.form, f.edit),
                                          [&] {
                                            user.Key(XK_a, true);  // select all, copy
                                            user.Key(XK_c, true);
                                            return true;
                                          },
                                          [&] {
                                            // Another client asks the clipboard's owner for its text.
                                            if (XGetSelectionOwner(d, clipboard) == None) return false;
                                            // This only asks. The form's own loop has to run to
                                            // answer, so the reply is collected in a later step.
                                            XConvertSelection(d, clipboard, utf8, property, reader, CurrentTime);
                                            XSync(d, False);
                                            return true;
                                          },
                                          [&] {
                                            XEvent e;
                                            // Checks without blocking. Waiting here for the event
                                            // would hold up the very loop that must produce it.
                                            if (!XCheckTypedWindowEvent(d, reader, SelectionNotify, &e)) return false;
                                            Atom type;
                                            int format;
                                            unsigned long n = 0, rest = 0;
                                            unsigned char* data = nullptr;
                                            // The True deletes the property once it has been read,
                                            // as the requestor of a selection is expected to do.
                                            XGetWindowProperty(d, reader, property, 0, 1024, True, AnyPropertyType,
                                                               &type, &format, &n, &rest, &data);
                                            // The text comes as 8-bit items, so n is its length in
                                            // bytes; the UTF-8 is copied by that length.
                                            if (data) copied.assign(reinterpret_cast<char*>(data), n);
                                            XFree(data);
                                            return true;
                                          },
                                          [&] {
                                            // Takes the clipboard over from the edit, which is why
                                            // it waits until the edit's own copy has been read.
                                            other = std::make_unique<ClipboardOwner>("社員一覧\n二行目");
                                            // Everything is still selected from the copy. End
                                            // drops the selection and moves the caret behind the
                                            // text, so the paste appends instead of replacing.
                                            user.Key(XK_End);
                                            user.Key(XK_v, true);
                                            return true;
                                          },
                                          [&] { return f.edit->Text() != u"給与 2026"; },
                                          [&] {
                                            f.form.ModalResult = mrOk;
                                            return true;
                                          }});
  // Stops the serving thread now that the paste is done, before the results are checked.
  other.reset();
  XDestroyWindow(d, reader);
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(copied, "給与 2026");
  // A single-line edit takes the first line of what it pastes.
  EXPECT_EQ(f.edit->Text(), u"給与 2026社員一覧");
}

TEST_F(OnScreenTest, ShiftF10OpensTheEditsMenuAndKeysChooseFromItsSubMenuOnScreen) {
  SampleForm f;
  TPopupMenu menu(nullptr);
  auto* windows = new TMenuItem(&menu);
  windows->Caption = u"ウィンドウ(&W)";
  menu.Items()->Add(windows);
  auto* first = new TMenuItem(&menu);
  first->Caption = u"画面1(&1)";
  // Only this handler sets a result, so mrOk at the end proves that the keys reached the sub-item.
  first->OnClick = [&](TObject*) { f.form.ModalResult = mrOk; };
  windows->Add(first);
  f.edit->SetPopupMenu(&menu);
  // Asks the window manager afresh each time, since the menu opens and closes between steps. The
  // result is null when no popup menu is being tracked.
  auto tracked = [] {
    TWindowManager& wm = TWindowManager::Instance();
    return dynamic_cast<TPopupMenuWindow*>(wm.Find(wm.MenuWindow()));
  };
  TModalResult result = RunModal(f.form, {FocusWindow(f.form, f.edit),
                                          [&] {
                                            user.Key(XK_F10, false, true);
                                            return true;
                                          },
                                          [&] {
                                            TPopupMenuWindow* top = tracked();
                                            if (!top || !user.Viewable(Native(*top))) return false;
                                            // Sent only once the menu is visible, since earlier
                                            // keys could still reach the edit. Down selects the
                                            // one item and Right opens its sub-menu.
                                            user.Key(XK_Down);
                                            user.Key(XK_Right);
                                            return true;
                                          },
                                          [&] {
                                            TPopupMenuWindow* sub = tracked() ? tracked()->SubMenu() : nullptr;
                                            return sub && user.Viewable(Native(*sub)) &&
                                                   ScreenShowsPicture(*sub, "on_screen_sub_menu.png");
                                          },
                                          [&] {
                                            // No Down is needed first: the sub-menu opened by
                                            // Right already has its first item selected.
                                            user.Key(XK_Return);
                                            return true;
                                          }});
  EXPECT_EQ(result, mrOk) << "the sub-item's handler closed the form";
  // Choosing an item must end the tracking of the whole menu, and not just close the sub-menu.
  EXPECT_EQ(tracked(), nullptr);
}

}  // namespace
}  // namespace wz
