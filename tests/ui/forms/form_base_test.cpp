/*
 * Checks how the base form behaves under simulated Windows settings: zoomed positions, monitors,
 * caption drawing, system menus, minimizing, keys, help and cursors. The tests build small forms,
 * send them window messages or headless input, and then read their state or their pixels.
 * UseProfile replaces the system values the layer sees, so it comes before the step that depends
 * on them. Posted messages and simulated input are followed by ProcessMessages before the result
 * is read. The application object, its menu and the form size memory are shared between forms, so
 * several tests put them back at the end.
 */
#include "ui/forms/form_base.h"

#include <gtest/gtest.h>

#include "foundation/system/registry.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/help.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "platform/win/registry_store.h"
#include "tests/ui/forms/forms_fixture.h"
#include "tests/ui/forms/sample_form.h"
#include "ui/controls/ss_edit.h"
#include "ui/forms/adjust_form_pos.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/form_size_mem.h"

namespace wz::test {
namespace {

class TPlainForm : public TssFormFmBase {
  WZ_CLASS(TPlainForm, TssFormFmBase)
public:
  TPlainForm(TComponent* owner, int width, int height) : TssFormFmBase(owner) {
    SetBounds(0, 0, width, height);
    // Called last, so that it finds the form with its final bounds.
    AfterConstruction();
  }
};

// A form whose file binds a help handler, with an edit that has a help context.
class THelpForm : public TssFormFmBase {
  WZ_CLASS(THelpForm, TssFormFmBase)
public:
  explicit THelpForm(TComponent* owner, bool withHandler) : TssFormFmBase(owner) {
    SetBounds(0, 0, 300, 200);
    if (withHandler) {
      TFormReader reader(this);
      // The reader binds OnHelp by the method's name, so FormHelpHandler must already be
      // registered for this class when a form with a handler is made.
      reader.Read(u"object HelpForm: THelpForm\n  OnHelp = FormHelpHandler\nend\n");
      reader.Finish();
    }
    edit = new TssEdit(this);
    edit->SetParent(this);
    edit->SetBounds(10, 10, 100, 24);
    edit->SetHelpContext(55);
    AfterConstruction();
  }
  bool FormHelpHandler(uint16_t, intptr_t data, bool& callHelp) {
    contexts.push_back(data);
    // The two answers are separate: the return value says that the handler took the request, and
    // callHelp says whether the help system should still be called.
    callHelp = keepHelpSystem;
    return true;
  }
  TssEdit* edit;
  std::vector<intptr_t> contexts;
  bool keepHelpSystem = false;
};

using FormBaseTest = FormsTest;

TEST_F(FormBaseTest, PositionsRelativeToTheReferenceFormAtZoom1024) {
  TSampleMainForm main(nullptr);
  main.ChangeSize(1024);
  // MoveForm takes the top first and the left second, the other way round from SetBounds.
  main.MoveForm(40, 50);
  auto* dialog = new TSampleDialog(&main);  // owned by the main form: its reference form
  ASSERT_EQ(GetRefForm(dialog), &main);
  ASSERT_EQ(dialog->FormResize()->NowWidth(), 1024);

  // The zoom factor is 1024 / 800 = 1.28. Going to the screen rounds up and coming back truncates,
  // which returns the design offset: 1 becomes 1.28 and then 2, and 2 * 800 / 1024 = 1.56 becomes
  // 1.
  struct Case {
    int top, left;  // design offsets given
    int screenTop, screenLeft;
    int backTop, backLeft;  // what GetNowPosEx answers
  } cases[] = {
      {100, 101, 40 + 128, 50 + 130, 100, 101},  // 128 exactly, Ceil(129.28) = 130
      {0, 0, 40, 50, 0, 0},
      {-25, 7, 40 - 32, 50 + 9, -25, 7},  // Ceil(8.96) = 9; Trunc(9 * 800 / 1024) = 7
      {3, 1, 40 + 4, 50 + 2, 3, 1},       // Ceil(3.84) = 4 gives back Trunc(3.125) = 3
  };
  for (const Case& c : cases) {
    dialog->SetNewPosEx(c.top, c.left);
    EXPECT_EQ(dialog->Top(), c.screenTop) << c.top;
    EXPECT_EQ(dialog->Left(), c.screenLeft) << c.left;
    int top = 0, left = 0;
    dialog->GetNowPosEx(top, left);
    EXPECT_EQ(top, c.backTop) << c.top;
    EXPECT_EQ(left, c.backLeft) << c.left;
  }
  // Without a reference form the memory's position is the origin.
  TPlainForm alone(nullptr, 300, 200);
  alone.ChangeSize(1024);
  // The memory's corner now takes the reference form's part: 100 * 1.28 = 128 is added to 10 and
  // to 20.
  FormSizeMem()->SetTop(10);
  FormSizeMem()->SetLeft(20);
  alone.SetNewPosEx(100, 100);
  EXPECT_EQ(alone.Top(), 10 + 128);
  EXPECT_EQ(alone.Left(), 20 + 128);
}

TEST_F(FormBaseTest, CentringKeepsNegativeCoordinatesAndStayLeavesTheFormWhereItIs) {
  TOsProfile profile = OsProfile::Get();
  profile.ScreenWidth = 1024;
  profile.ScreenHeight = 768;
  UseProfile(profile);
  // Centring halves the spare room without clamping it at zero: (1024 - 1200) / 2 = -88, (768 -
  // 500) / 2 = 134 and (768 - 900) / 2 = -66.
  struct Case {
    int width, height;
    TPosition position;
    int left, top;
  } cases[] = {
      {1200, 500, TPosition::poScreenCenter, -88, 134},
      {600, 900, TPosition::poScreenCenter, 212, -66},
      {400, 300, TPosition::poScreenCenter, 312, 234},
      {1200, 500, TPosition::poDesktopCenter, -88, 134},
  };
  for (const Case& c : cases) {
    TPlainForm form(nullptr, c.width, c.height);
    // Without this, the monitor check of the first show could move a form again, and the test
    // would no longer see the result of centring alone.
    form.SetAutoAdjustFormPos(false);
    form.SetPosition(c.position);
    form.Show(kStayTop, 0);
    EXPECT_EQ(form.Left(), c.left) << c.width;
    EXPECT_EQ(form.Top(), c.top) << c.width;
    EXPECT_EQ(form.Width(), c.width);
  }
  TPlainForm stay(nullptr, 300, 200);
  stay.MoveForm(33, 44);
  // kStayTop leaves both coordinates alone, so the 500 passed for the left is not used.
  stay.Show(kStayTop, 500);
  EXPECT_EQ(stay.Top(), 33);
  EXPECT_EQ(stay.Left(), 44);
}

TEST_F(FormBaseTest, TheFirstShowBringsAFormOffEveryMonitorBack) {
  TOsProfile profile = OsProfile::Get();  // 1920 x 1080, and a second monitor at its right
  // The second monitor covers columns 1920 to 3199 and rows 0 to 1023.
  profile.SecondaryMonitors = {{1920, 0, 1280, 1024}};
  UseProfile(profile);
  // A form stays where it is while the 150 pixel square at its top left corner lies on a monitor;
  // at 3050, 874 the square ends exactly on column 3199 and row 1023. A form with both top corners
  // off is centred on the primary monitor, at (1920 - 400) / 2 = 760 and (1080 - 200) / 2 = 440,
  // or on the reference form's monitor, at 1920 + (1280 - 400) / 2 = 2360 and (1024 - 200) / 2 =
  // 412.
  struct Case {
    const char* what;
    int left, top, width;
    bool withReference;
    int wantLeft, wantTop;
  } cases[] = {
      {"on the primary monitor", 100, 100, 400, false, 100, 100},
      {"top-left square on, top-right off", 3000, 100, 400, false, 3000, 100},
      {"square ending on the last column", 3200 - 150, 874, 400, false, 3200 - 150, 874},
      {"both squares off", -500, 100, 400, false, 760, 440},
      {"off, centred on the reference's monitor", -500, 100, 400, true, 1920 + 440, 412},
      {"above every monitor", 100, -400, 400, false, 760, 440},
  };
  TPlainForm reference(nullptr, 300, 300);
  // Top 50, left 2000 puts the reference on the second monitor.
  reference.MoveForm(50, 2000);
  for (const Case& c : cases) {
    TPlainForm form(nullptr, c.width, 200);
    form.MoveForm(c.top, c.left);
    AdjustFormPos(&form, c.withReference ? &reference : nullptr);
    EXPECT_EQ(form.Left(), c.wantLeft) << c.what;
    EXPECT_EQ(form.Top(), c.wantTop) << c.what;
  }
  // Shown the first time, the check runs by itself.
  TPlainForm lost(nullptr, 400, 200);
  lost.MoveForm(-900, -900);
  lost.Show(kStayTop, 0);
  EXPECT_EQ(lost.Left(), 760);
  EXPECT_EQ(lost.Top(), 440);
}

// The caption's text in a buffer of 10 characters: 9 and the zero.
TEST_F(FormBaseTest, GetTextIntoAShortBuffer) {
  // The large caption is inactive in the first round and active in the second; the text messages
  // must answer the same in both.
  for (bool classic : {false, true}) {
    if (classic) UseProfile(OsProfile::Windows7Classic());
    TPlainForm form(nullptr, 400, 300);
    EXPECT_EQ(form.IsLargeCaptionActive(), classic);
    form.SetCaption(u"給与計算　社員情報の登録と修正画面");  // 17 characters
    char16_t buffer[10];
    // The filler makes a missing terminator visible, because the string read back would then run
    // on past the ninth character.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    intptr_t n = SendMessage(form.Handle(), WM_GETTEXT, 10, reinterpret_cast<intptr_t>(buffer));
    EXPECT_EQ(n, 9);
    EXPECT_EQ(String(buffer), u"給与計算　社員情報");
    EXPECT_EQ(SendMessage(form.Handle(), WM_GETTEXTLENGTH, 0, 0), 17);
  }
}

TEST_F(FormBaseTest, TheLargeCaptionIsDrawnOnClassicWindows7AndCanBeSwitchedOff) {
  UseProfile(OsProfile::Windows7Classic());
  TPlainForm form(nullptr, 500, 300);
  form.SetCaption(u"社員情報");
  form.Show(kStayTop, 0);
  ASSERT_TRUE(form.IsLargeCaptionActive());
  // Both measurements use the same form and text, so only the caption's font can make the
  // difference.
  int large = CaptionTextRows(form);
  form.SetLargeCaption(false);
  int normal = CaptionTextRows(form);
  EXPECT_GT(normal, 0);
  EXPECT_GT(large, normal) << "11 points against the system's 9";

  // The user's switch in the registry turns it off for every form.
  form.SetLargeCaption(true);
  TssVORRegistry registry(u"Common");
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(u"Linkora", true));
  registry.WriteString(u"DisableLargeCaption", u"1");  // a text is not the switch
  EXPECT_TRUE(form.IsLargeCaptionActive());
  registry.WriteInteger(u"DisableLargeCaption", 1);
  // The setting is read again on each question, so a form that already exists changes its answer
  // right after the write and needs no new window.
  EXPECT_FALSE(form.IsLargeCaptionActive());
  EXPECT_EQ(CaptionTextRows(form), normal);
}

TEST_F(FormBaseTest, ACaptionTooLongForTheBarIsCut) {
  UseProfile(OsProfile::Windows7Classic());
  TPlainForm form(nullptr, 160, 120);
  form.SetCaption(u"社員情報の登録と修正と確認と印刷");
  form.Show(kStayTop, 0);
  // The text ends before the caption buttons: nothing drawn right of the text's rectangle.
  TBitmap* image = form.WindowImage();
  TColor text = static_cast<TColor>(GetSysColor(COLOR_CAPTIONTEXT));
  int rightmost = 0;
  // The difference between window height and client height covers the caption and the horizontal
  // borders, so the search stays near the top of the window.
  for (int y = 0; y < form.Height() - form.ClientHeight(); ++y)
    for (int x = 0; x < form.Width(); ++x)
      if (image->Canvas().Pixel(x, y) == text) rightmost = std::max(rightmost, x);
  // Without this lower bound a caption that was not drawn at all would pass the next check with 0.
  EXPECT_GT(rightmost, 0);
  EXPECT_LT(rightmost, form.Width() - 4);
}

TEST_F(FormBaseTest, CloseThroughTheSystemMenuIsRefusedWhileItsItemIsDisabled) {
  TPlainForm form(nullptr, 300, 200);
  int queries = 0;
  // The handler only counts and leaves the permission to close as it was. The count shows whether
  // a request got as far as asking the form.
  form.OnCloseQuery = [&queries](TObject*, bool&) { ++queries; };
  form.Show(kStayTop, 0);
  HMENU menu = GetSystemMenu(form.Handle(), false);
  EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_EQ(SendMessage(form.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  // Alt+F4 as the layer delivers it from the keyboard.
  PostMessage(form.Handle(), WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN_LPARAM);
  // The key message was only posted, so nothing has been tested until the queue is worked off
  // here.
  Application().ProcessMessages();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(queries, 0);

  EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  // SC_CLOSE is 0xF060, so the value sent is 0xF063; masking with 0xFFF0 gives the command back.
  SendMessage(form.Handle(), WM_SYSCOMMAND, SC_CLOSE | 0x0003, 0);  // the low bits don't count
  EXPECT_EQ(queries, 1);
  EXPECT_FALSE(form.Visible());
}

TEST_F(FormBaseTest, AModalFormTakesRestoreMinimizeAndCloseOutOfTheApplicationMenuWhileActive) {
  HWND app = Application().Handle();
  // Passing true resets the application's menu to the standard one, so the item count below starts
  // from a known state.
  GetSystemMenu(app, true);
  TPlainForm form(nullptr, 300, 200);
  struct Seen {
    uint32_t restore, minimize, close;
    int count;
  } seen{};
  // The menu has to be read inside the script, while the form is active; by the time ShowModal
  // returns, the items have been brought back.
  UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
    HMENU menu = GetSystemMenu(app, false);
    seen = {GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND),
            GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), GetMenuItemCount(menu)};
    return std::nullopt;
  });
  form.ShowModal(kStayTop, 0);
  // GetMenuState gives this value for an item that does not exist, which tells a removed item from
  // one that is merely greyed.
  EXPECT_EQ(seen.restore, MF_STATE_ERROR);
  EXPECT_EQ(seen.minimize, MF_STATE_ERROR);
  EXPECT_EQ(seen.close, MF_STATE_ERROR);
  EXPECT_EQ(seen.count, 3);  // of seven: the first item (move) went too

  // Deactivated: the standard menu without maximize, size and move, the others as they were.
  HMENU menu = GetSystemMenu(app, false);
  EXPECT_NE(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND), MF_STATE_ERROR);
  EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
  EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), MF_STATE_ERROR);
  EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), MF_STATE_ERROR);
  GetSystemMenu(app, true);

  // Before the new-style controls (Windows 4) the move item stays.
  TOsProfile old = OsProfile::Get();
  old.MajorVersion = 3;
  // The form made above is used again, so the version must be looked at when the form is activated
  // or deactivated and not only when it is created.
  UseProfile(old);
  form.ShowModal(kStayTop, 0);
  EXPECT_NE(GetMenuState(GetSystemMenu(app, false), SC_MOVE, MF_BYCOMMAND), MF_STATE_ERROR);
  EXPECT_EQ(GetMenuState(GetSystemMenu(app, false), SC_SIZE, MF_BYCOMMAND), MF_STATE_ERROR);
  GetSystemMenu(app, true);
}

TEST_F(FormBaseTest, MinimizingAFormMinimizesTheApplicationAndTheRestoreBringsTheFormsBackInOrder) {
  auto order = [](TCustomForm& a, TCustomForm& b) {  // a lies over b
    std::vector<HWND> z = TWindowManager::Instance().TopLevelWindows();
    // The list runs from the front window to the back one, so a smaller index means lying on top.
    return std::find(z.begin(), z.end(), a.Handle()) < std::find(z.begin(), z.end(), b.Handle());
  };
  // The first round minimizes the other form and the second the main form, because the order after
  // the restore differs between them.
  for (bool fromMain : {false, true}) {
    TPlainForm main(nullptr, 400, 300), other(nullptr, 300, 200);
    TForm onTop(nullptr);
    onTop.FormStyle = TFormStyle::fsStayOnTop;
    auto* edit = new TssEdit(&other);
    edit->SetParent(&other);
    edit->SetBounds(10, 40, 100, 24);
    auto* first = new TssEdit(&other);
    first->SetParent(&other);
    first->SetBounds(10, 10, 100, 24);
    Application().MainForm = &main;
    main.Show();
    onTop.Show();
    other.Show();
    edit->SetFocus();
    if (fromMain) main.SetFocus();
    TssFormFmBase& minimized = fromMain ? static_cast<TssFormFmBase&>(main) : other;
    SendMessage(minimized.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(Application().Minimized()) << fromMain;
    EXPECT_FALSE(main.Visible()) << fromMain;
    Application().Restore();
    EXPECT_TRUE(main.Visible()) << fromMain;
    // The application outlives these forms, so no restore handler may be left on it.
    EXPECT_FALSE(Application().OnRestore) << fromMain;
    if (fromMain) {
      EXPECT_TRUE(order(onTop, main)) << "the stay-on-top form comes back over the main form";
    } else {
      EXPECT_TRUE(order(other, main)) << "the main form goes to the back";
      EXPECT_TRUE(order(onTop, main));
      EXPECT_EQ(GetFocus(), edit->Handle()) << "the focus goes back where it was";
    }
    // The main form is a local of this round and is about to be destroyed; the shared application
    // must not keep pointing at it. ShowMainForm goes back to true for the next round.
    Application().MainForm = nullptr;
    Application().ShowMainForm = true;
  }
}

// An edit that follows its form's clear key while ParentClearKey is set.
class TKeyEdit : public TEdit {
  WZ_CLASS(TKeyEdit, TEdit)
public:
  using TEdit::TEdit;
  bool parentClearKey = true;
  TShortCut clearKey = 0;
  // Setting true copies the form's present key at once, and setting it again refreshes the copy.
  // Setting false leaves the last key in place.
  void SetParentClearKey(bool v) {
    parentClearKey = v;
    if (v)
      if (auto* form = dynamic_cast<TssFormFmBase*>(GetParentForm(this))) clearKey = form->ClearKey();
  }
};

TEST_F(FormBaseTest, TheClearKeyReachesTheEditsThatFollowTheForm) {
  // The form cannot know this test class, so the registered name ParentClearKey is its way to the
  // property. Get tells it which edits follow, and Set makes those fetch the new key.
  TPropInfo info;
  info.Name = u"ParentClearKey";
  info.Set = [](TObject* o, const TPropValue& v, const std::any&) {
    static_cast<TKeyEdit*>(o)->SetParentClearKey(v.AsBoolean());
  };
  info.Get = [](const TObject* o) {
    return TPropValue::OfIdent(static_cast<const TKeyEdit*>(o)->parentClearKey ? u"True" : u"False");
  };
  RegisterProperty(TKeyEdit::StaticClass(), info);

  TPlainForm form(nullptr, 300, 200);
  auto* follows = new TKeyEdit(&form);
  follows->SetParent(&form);
  auto* own = new TKeyEdit(&form);
  own->SetParent(&form);
  // The fields are written directly, so no key is fetched from the form and F2 stays.
  own->parentClearKey = false;
  own->clearKey = VK_F2;
  form.SetClearKeyValue(VK_DELETE);
  EXPECT_EQ(follows->clearKey, VK_DELETE);
  EXPECT_TRUE(follows->parentClearKey);
  EXPECT_EQ(own->clearKey, VK_F2);
}

TEST_F(FormBaseTest, TheFormsClearKeyEmptiesARealEditThatFollowsIt) {
  TPlainForm form(nullptr, 300, 200);
  auto* follows = new TssEdit(&form);
  follows->SetParent(&form);
  follows->SetBounds(10, 10, 120, 24);
  auto* own = new TssEdit(&form);
  own->SetParent(&form);
  own->SetBounds(10, 40, 120, 24);
  // Giving the edit its own key also ends its following of the form, as the ParentClearKey check
  // below confirms.
  own->SetClearKey(VK_F2);
  form.SetClearKeyValue(VK_F3);
  EXPECT_EQ(follows->ClearKey(), VK_F3);
  EXPECT_TRUE(follows->ParentClearKey());
  EXPECT_EQ(own->ClearKey(), VK_F2);
  EXPECT_FALSE(own->ParentClearKey());

  form.Show();
  for (TssEdit* edit : {follows, own}) {
    edit->SetFocus();
    edit->SetText(u"山田");
    THeadlessInput::KeyStroke(VK_F3);
    Application().ProcessMessages();
  }
  EXPECT_EQ(follows->Text(), u"");
  EXPECT_EQ(own->Text(), u"山田") << "its own key is F2";
  // The loop left the focus on the second edit, so this stroke reaches the one whose key is F2.
  THeadlessInput::KeyStroke(VK_F2);
  Application().ProcessMessages();
  EXPECT_EQ(own->Text(), u"");
}

TEST_F(FormBaseTest, AnEndSessionRefusedByTheFormIsAnsweredWithoutAskingToClose) {
  TPlainForm form(nullptr, 300, 200);
  int queries = 0;
  form.OnCloseQuery = [&queries](TObject*, bool&) { ++queries; };
  form.OnEndSessionQuery = [] { return false; };
  // Zero refuses the end of the session. The form's OnEndSessionQuery says no first, and
  // OnCloseQuery is then not called at all.
  EXPECT_EQ(SendMessage(form.Handle(), WM_QUERYENDSESSION, 0, 0), 0);
  EXPECT_EQ(queries, 0);
}

TEST_F(FormBaseTest, TheLastFormLeavesItsPositionInTheFile) {
  {
    TPlainForm first(nullptr, 300, 200);
    TPlainForm second(nullptr, 300, 200);
    EXPECT_EQ(FormCount(), 2);
    second.MoveForm(11, 22);
    first.MoveForm(33, 44);
  }  // second goes first (declared last): first is the last form
  // The shared memory goes away with the last form. The new object below therefore has to load
  // what that form stored, 33 and 44, and not the 11 and 22 of the form destroyed before it.
  EXPECT_EQ(FormSizeMem(), nullptr);
  TssFormSizeMem memory;
  EXPECT_EQ(memory.Top(), 33);
  EXPECT_EQ(memory.Left(), 44);
}

TEST_F(FormBaseTest, F1GoesThroughTheHelpHookToTheFormFilesHandlerAndNotToTheApplication) {
  RegisterMethod(THelpForm::StaticClass(), u"FormHelpHandler", [](TComponent* root) {
    auto* f = static_cast<THelpForm*>(root);
    // The any has to hold a THelpEvent and not the bare lambda, because a cast out of std::any
    // needs the exact stored type.
    return std::any(THelpEvent([f](uint16_t c, intptr_t d, bool& h) { return f->FormHelpHandler(c, d, h); }));
  });
  int application = 0;
  Application().OnHelp = [&](uint16_t, intptr_t, bool&) { return ++application, true; };
  struct Restore {
    ~Restore() { Application().OnHelp = nullptr; }
  } restore;
  for (bool withHandler : {true, false}) {
    THelpForm form(nullptr, withHandler);
    form.Show();
    form.edit->SetFocus();
    THeadlessInput::KeyStroke(VK_F1);
    Application().ProcessMessages();
    // Compared before the direct HelpContext calls below, which would bring further contexts to
    // the same handler. The edit's own context, 55, is what F1 delivers.
    EXPECT_EQ(form.contexts, withHandler ? std::vector<intptr_t>{55} : std::vector<intptr_t>{});
    // The hook answers for the form: the help system stays out unless the handler asks for it.
    EXPECT_TRUE(Application().HelpContext(7));
    form.keepHelpSystem = true;
    // With a handler, keepHelpSystem now sends the request on to the help system and the answer is
    // false. Without one nobody reads the flag, and the hook still answers true.
    EXPECT_EQ(Application().HelpContext(8), !withHandler);
  }
  // Even the form without a handler keeps the request from the application's own handler, so the
  // count stays 0 over both rounds.
  EXPECT_EQ(application, 0);
}

TEST_F(FormBaseTest, ADisabledFormShowsTheHourglassOverItselfAndItsControls) {
  THelpForm form(nullptr, false);
  form.Show();
  auto over = [](TControl* c) {
    // The cursor is chosen while the mouse messages are handled, so it is read only after they
    // have been processed.
    THeadlessInput::MoveTo(c, {3, 3});
    Application().ProcessMessages();
    return GetCursor();
  };
  EXPECT_EQ(over(form.edit), IDC_IBEAM);
  // Only the form is disabled and the edit's own flag is untouched, yet the edit must show the
  // hourglass too.
  form.SetEnabled(false);
  EXPECT_EQ(over(form.edit), IDC_WAIT);
  EXPECT_EQ(over(&form), IDC_WAIT);
  form.SetEnabled(true);
  EXPECT_EQ(over(form.edit), IDC_IBEAM);
  EXPECT_EQ(over(&form), IDC_ARROW);
}

}  // namespace
}  // namespace wz::test
