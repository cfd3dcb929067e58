/*
 * Follows simulated keys and clicks through the message loop to the controls and checks both the
 * order of messages and their effect on text, focus and clicks. Input is given first,
 * ProcessMessages then delivers it, and only after that are results compared. RecordingEdit shows
 * the raw order of messages where the effect alone would not tell. The last tests turn to windows
 * themselves: finding them by title, asking them by handle and replacing one under a living
 * control.
 */
#include <gtest/gtest.h>

#include "platform/vcl/button.h"
#include "platform/vcl/clipboard.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/label.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// An edit that records the keyboard messages it receives, in order.
class RecordingEdit : public TEdit {
public:
  using TEdit::TEdit;
  // Each message is logged before it is passed on, so the log shows the order of arrival even if
  // handling one message causes another. Every message still reaches TEdit, which does the real
  // work.
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case CN_KEYDOWN: log.push_back(u"CN_KEYDOWN " + Key(m)); break;
      case WM_KEYDOWN: log.push_back(u"WM_KEYDOWN " + Key(m)); break;
      case WM_CHAR: log.push_back(u"WM_CHAR " + String(1, static_cast<char16_t>(m.WParam))); break;
      case WM_KEYUP: log.push_back(u"WM_KEYUP " + Key(m)); break;
      case WM_SETFOCUS: log.push_back(u"WM_SETFOCUS"); break;
      case WM_KILLFOCUS: log.push_back(u"WM_KILLFOCUS"); break;
      case CM_ENTER: log.push_back(u"CM_ENTER"); break;
      case CM_EXIT: log.push_back(u"CM_EXIT"); break;
      default: break;
    }
    TEdit::WndProc(m);
  }
  // The virtual key code of a letter is its capital, so typing a small a is logged as key A while
  // WM_CHAR carries the small one. Shift has no printable character and gets a name.
  static String Key(const TMessage& m) {
    uint16_t vk = static_cast<uint16_t>(m.WParam);
    if (vk == VK_SHIFT) return u"Shift";
    return String(1, static_cast<char16_t>(vk));
  }
  std::vector<String> log;
};

class MessagesTest : public VclTest {};

TEST_F(MessagesTest, KeysTypedIntoAnEditArriveInWindowsOrderAndEditTheText) {
  auto form = ShownForm();
  auto* edit = new RecordingEdit(form.get());
  edit->SetParent(form.get());
  form->Show();
  edit->SetFocus();
  // Showing the form and focusing the edit have already logged focus messages, which would
  // otherwise stand in front of the expected keys.
  edit->log.clear();
  std::vector<String> pressed;
  form->KeyPreview = true;
  form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { pressed.push_back(String(1, key)); };

  THeadlessInput::TypeText(u"aB");
  Application().ProcessMessages();

  EXPECT_EQ(edit->Text(), u"aB");
  // A capital letter takes a Shift press around the key: Shift goes down before B and comes up
  // after it, and gives no WM_CHAR of its own.
  EXPECT_EQ(edit->log, (std::vector<String>{u"CN_KEYDOWN A", u"WM_KEYDOWN A", u"WM_CHAR a", u"WM_KEYUP A",
                                            u"CN_KEYDOWN Shift", u"WM_KEYDOWN Shift", u"CN_KEYDOWN B", u"WM_KEYDOWN B",
                                            u"WM_CHAR B", u"WM_KEYUP B", u"WM_KEYUP Shift"}));
  // The form's preview saw every key down first.
  EXPECT_EQ(pressed, (std::vector<String>{u"A", String(1, VK_SHIFT), u"B"}));
}

TEST_F(MessagesTest, AKeyEatenInKeyDownStillGivesItsCharacterAsOnWindows) {
  auto form = ShownForm();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  // Zeroing the key here stops only the key-down handling. The character comes as a message of its
  // own, so x is still inserted, and only OnKeyPress can hold it back.
  edit->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == 'X') key = 0;
  };
  std::vector<char16_t> chars;
  edit->OnKeyPress = [&](TObject*, char16_t& key) {
    chars.push_back(key);
    if (key == u'y') key = 0;  // eaten here: never inserted
  };
  form->Show();
  THeadlessInput::TypeText(u"xyz");
  Application().ProcessMessages();
  EXPECT_EQ(chars, (std::vector<char16_t>{u'x', u'y', u'z'}));
  EXPECT_EQ(edit->Text(), u"xz");
}

TEST_F(MessagesTest, EditSelectionMaxLengthPasteAndUndo) {
  auto form = ShownForm();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetMaxLength(6);
  form->Show();
  THeadlessInput::TypeText(u"給与abc");
  Application().ProcessMessages();
  EXPECT_EQ(edit->Text(), u"給与abc");

  // Shift+Home selects back to the start; Ctrl+C copies, End and Ctrl+V paste what fits.
  THeadlessInput::KeyStroke(VK_LEFT);
  THeadlessInput::KeyStroke(VK_HOME, ssShift);
  THeadlessInput::KeyStroke('C', ssCtrl);
  THeadlessInput::KeyStroke(VK_END);
  THeadlessInput::KeyStroke('V', ssCtrl);
  Application().ProcessMessages();
  EXPECT_EQ(Clipboard().AsText(), u"給与ab");
  EXPECT_EQ(edit->Text(), u"給与abc給");  // MaxLength 6 keeps one character of the paste

  // Undo takes back the paste alone, not the typing before it.
  THeadlessInput::KeyStroke('Z', ssCtrl);
  Application().ProcessMessages();
  EXPECT_EQ(edit->Text(), u"給与abc");

  // A password edit never gives its text to the clipboard.
  edit->SetPasswordChar(u'*');
  edit->SelectAll();
  edit->CopyToClipboard();
  // The clipboard still holds the earlier copy, which shows that the password edit put nothing
  // there.
  EXPECT_EQ(Clipboard().AsText(), u"給与ab");
}

TEST_F(MessagesTest, TabMovesThroughTheTabOrderSkippingWhatCannotTakeTheFocus) {
  auto form = ShownForm();
  auto make = [&](const String& name) {
    auto* e = new TEdit(form.get());
    e->SetName(name);
    e->SetParent(form.get());
    return e;
  };
  make(u"A");
  TEdit* b = make(u"B");
  TEdit* c = make(u"C");
  TEdit* d = make(u"D");
  b->SetEnabled(false);
  d->SetTabStop(false);
  // B is disabled and D is no tab stop, so Tab only alternates between C and A. From C, three tabs
  // visit A, C and A, and Shift+Tab goes back to C.
  c->SetTabOrder(0);  // order: C, A, B, D
  form->Show();
  EXPECT_EQ(form->ActiveControl(), c);
  EXPECT_EQ(GetFocus(), c->Handle());

  std::vector<String> visited;
  for (int i = 0; i < 3; ++i) {
    THeadlessInput::KeyStroke(VK_TAB);
    Application().ProcessMessages();
    visited.push_back(form->ActiveControl()->Name());
  }
  THeadlessInput::KeyStroke(VK_TAB, ssShift);
  Application().ProcessMessages();
  visited.push_back(form->ActiveControl()->Name());
  EXPECT_EQ(visited, (std::vector<String>{u"A", u"C", u"A", u"C"}));
  EXPECT_EQ(c->Text(), u"");  // the tab never reached the edit as a character
  // Asking for the focus directly is an error for a disabled control, whereas Tab passes over it
  // silently.
  EXPECT_THROW(b->SetFocus(), EInvalidOperation);
}

TEST_F(MessagesTest, FocusMovesWithKillFocusSetFocusThenExitAndEnter) {
  auto form = ShownForm();
  auto* first = new RecordingEdit(form.get());
  auto* second = new RecordingEdit(form.get());
  first->SetParent(form.get());
  second->SetParent(form.get());
  form->Show();
  first->log.clear();
  second->log.clear();
  // Each edit keeps its own log, so the order is compared within one edit: the window message
  // comes first, then the control's exit or enter notice.
  second->SetFocus();
  EXPECT_EQ(first->log, (std::vector<String>{u"WM_KILLFOCUS", u"CM_EXIT"}));
  EXPECT_EQ(second->log, (std::vector<String>{u"WM_SETFOCUS", u"CM_ENTER"}));
}

TEST_F(MessagesTest, EnterPressesTheDefaultButtonEscapeTheCancelButton) {
  auto form = ShownForm();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  auto* ok = new TButton(form.get());
  ok->SetParent(form.get());
  ok->SetDefault(true);
  ok->ModalResult = mrOk;
  auto* cancel = new TButton(form.get());
  cancel->SetParent(form.get());
  cancel->Cancel = true;
  int okClicks = 0, cancelClicks = 0;
  ok->OnClick = [&](TObject*) { ++okClicks; };
  cancel->OnClick = [&](TObject*) { ++cancelClicks; };
  form->Show();
  // The edit has to hold the focus here, since a focused button would take Enter for itself, as
  // the end of this test shows.
  ASSERT_EQ(form->ActiveControl(), edit);

  THeadlessInput::KeyStroke(VK_RETURN);
  THeadlessInput::KeyStroke(VK_ESCAPE);
  Application().ProcessMessages();
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(cancelClicks, 1);
  // Pressing the default button copied its result to the form. The cancel button was given no
  // result, and its click leaves mrOk in place.
  EXPECT_EQ(form->ModalResult, mrOk);
  EXPECT_EQ(edit->Text(), u"");  // Enter was a dialog key, not a character

  // With the cancel button focused, Enter presses it and not the default one.
  cancel->SetFocus();
  THeadlessInput::KeyStroke(VK_RETURN);
  Application().ProcessMessages();
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(cancelClicks, 2);
}

TEST_F(MessagesTest, AcceleratorsPressButtonsAndFocusThroughLabels) {
  auto form = ShownForm();
  auto* label = new TLabel(form.get());
  label->SetParent(form.get());
  label->SetCaption(u"氏名(&N)");
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  // A label cannot take the focus, so its accelerator passes it on to this control.
  label->FocusControl = edit;
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetCaption(u"検索(&S)");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  button->SetFocus();

  THeadlessInput::KeyStroke('N', ssAlt);
  Application().ProcessMessages();
  EXPECT_EQ(form->ActiveControl(), edit);
  // The focus is in the edit at this point, so Alt+S reaches the button without the button being
  // focused.
  THeadlessInput::KeyStroke('S', ssAlt);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit->Text(), u"");  // Alt+letter is no character for the edit
  // On a button a plain letter is an accelerator too; in an edit it is text.
  button->SetFocus();
  THeadlessInput::KeyStroke('S');
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 2);
}

TEST_F(MessagesTest, AClickOrSpacePressesAButtonAndFocusesIt) {
  auto form = ShownForm();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetBounds(10, 40, 80, 24);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  ASSERT_TRUE(edit->Focused());

  // One click does two things: it moves the focus from the edit to the button and presses it, so
  // the space that follows goes to the button.
  THeadlessInput::Click(button);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->Focused());
  THeadlessInput::KeyStroke(VK_SPACE);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 2);
  // A press that leaves the button before the release is no click.
  THeadlessInput::ClickAt(button, {-5, -5});
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 2);
  // A disabled button takes no click.
  button->SetEnabled(false);
  THeadlessInput::Click(button);
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 2);
}

TEST_F(MessagesTest, KeyboardStateKeepsDownAndToggleBits) {
  auto form = ShownForm();
  form->Show();
  THeadlessInput::KeyStroke(VK_KANJI);
  THeadlessInput::KeyStroke(VK_CAPITAL);
  Application().ProcessMessages();
  uint8_t keys[256];
  ASSERT_TRUE(GetKeyboardState(keys));
  // Bit 0x80 says the key is down and bit 0x01 flips with each press. One full stroke therefore
  // leaves 0x01, and a second stroke of the same key brings it back to 0.
  EXPECT_EQ(keys[VK_KANJI] & 0x81, 0x01);  // up, toggled on
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  THeadlessInput::KeyStroke(VK_CAPITAL);
  Application().ProcessMessages();
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

TEST_F(MessagesTest, WindowsAreFoundAndAnsweredByHandle) {
  auto form = ShownForm(u"給与計算");
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  form->SetWindowState(TWindowState::wsMaximized);
  form->Show();
  HWND h = form->Handle();
  EXPECT_EQ(FindWindow(u"TForm", u"給与計算"), h);
  EXPECT_EQ(FindWindow(nullptr, u"給与計算"), h);
  EXPECT_EQ(FindWindow(u"TForm", u"other"), 0u);
  EXPECT_TRUE(IsWindow(h));
  EXPECT_TRUE(IsZoomed(h));
  EXPECT_EQ(GetForegroundWindow(), h);
  EXPECT_EQ(GetParent(button->Handle()), h);
  // Room for four characters and the closing zero. The count that WM_GETTEXT returns leaves the
  // zero out, hence 4.
  char16_t buffer[5];
  EXPECT_EQ(SendMessage(h, WM_GETTEXT, 5, reinterpret_cast<intptr_t>(buffer)), 4);
  EXPECT_EQ(String(buffer), u"給与計算");
  // The handle is kept because the button is destroyed together with the form that owns it and
  // cannot be asked afterwards.
  HWND buttonHandle = button->Handle();
  form.reset();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(IsWindow(buttonHandle));
  EXPECT_FALSE(PostMessage(h, WM_CLOSE, 0, 0));
}

TEST_F(MessagesTest, RecreateWndKeepsStateAndFocus) {
  auto form = ShownForm();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetText(u"abc");
  form->Show();
  HWND before = edit->Handle();
  int recreated = 0;
  // The hook sees messages before the control does and must pass each one on to WndProc, or the
  // edit would stop working and never be recreated.
  edit->WindowProc = [&](TMessage& m) {
    if (m.Msg == CM_RECREATEWND) ++recreated;
    edit->WndProc(m);
  };
  edit->RecreateWnd();
  EXPECT_EQ(recreated, 1);
  // The control object lives on while its window is replaced, so a handle stored earlier no longer
  // names a window, yet text and focus carry over.
  EXPECT_NE(edit->Handle(), before);
  EXPECT_FALSE(IsWindow(before));
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), u"abc");
}

}  // namespace
}  // namespace wz
