/*
 * Drives a headless pointer over a small form and checks which windows hear of it, which cursor
 * results, how a hovered control is redrawn and whether a press activates the form. The fixture
 * nests a label in a Recorder and the Recorder in the form, so one move can leave one control and
 * enter another. Input goes in through THeadlessInput and the messages are pumped before a test
 * reads the Recorder's logs, which keep growing until a test clears them.
 */
#include <gtest/gtest.h>

#include "platform/vcl/canvas.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

// A window that notes the pointer messages it gets.
class Recorder : public TCustomControl {
  WZ_CLASS(Recorder, TCustomControl)
public:
  using TCustomControl::TCustomControl;
  // Notes the message first and then lets the base class handle it, so recording does not change
  // behaviour. The exception is WM_MOUSEACTIVATE with a non-zero answer, which returns before the
  // base class can decide.
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case CM_MOUSEENTER: log.push_back(m.LParam ? u"enter child" : u"enter"); break;
      case CM_MOUSELEAVE: log.push_back(m.LParam ? u"leave child" : u"leave"); break;
      // The low word of LParam is the hit-test code. It is read as signed because HTERROR is
      // negative.
      case WM_SETCURSOR: hits.push_back(LoWordSigned(m.LParam)); break;
      case WM_MOUSEACTIVATE:
        log.push_back(u"activate?");
        // Zero is none of the MA_ answers, so it can stand for "no answer of its own" and leave
        // the decision to the base class.
        if (answer) {
          m.Result = answer;
          return;
        }
        break;
      case WM_LBUTTONDOWN: log.push_back(u"down"); break;
      default: break;
    }
    TCustomControl::WndProc(m);
  }
  std::vector<String> log;
  std::vector<int> hits;
  intptr_t answer = 0;

protected:
  // Hot red, else blue, while a style hook leaves the drawing to it.
  void Paint() override { FillRect(Canvas().Handle(), ClientRect(), hot ? clRed : clBlue); }

public:
  // Public because HotHook writes it from outside; Paint only reads it.
  bool hot = false;
};

// Draws the hot state of a recorder under a custom style.
class HotHook : public TStyleHook {
public:
  using TStyleHook::TStyleHook;
  // Samples the hover state when WM_PAINT arrives and returns false, so the message goes on to the
  // control and Paint sees the fresh value. The cast needs the hook to be registered for Recorder
  // alone.
  bool HandleMessage(TMessage& m) override {
    if (m.Msg == WM_PAINT) static_cast<Recorder*>(FControl)->hot = MouseInControl();
    return false;
  }
};

class MouseTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    form = ShownForm();
    // Without a border the client area starts at the window's corner, so client positions can be
    // used directly as positions in the window image.
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    // The form owns the box and the label, so the raw pointers are not deleted in a teardown.
    box = new Recorder(form.get());
    box->SetParent(form.get());
    box->SetBounds(10, 10, 100, 60);
    label = new TLabel(form.get());
    label->SetParent(box);
    // Covers x 50 to 90 and y 5 to 25 of the box, so the box's own points (5, 5), (3, 3) and (5,
    // 40) miss it.
    label->SetBounds(50, 5, 40, 20);
    label->SetCaption(u"label");
    form->Show();
  }
  // Takes the point in c's own client coordinates and pumps the queue, so enter, leave and cursor
  // messages have been handled on return.
  void Move(TControl* c, TPoint p) {
    THeadlessInput::MoveTo(c, p);
    Application().ProcessMessages();
  }
  std::unique_ptr<TForm> form;
  Recorder* box = nullptr;
  TLabel* label = nullptr;
};

TEST_F(MouseTest, TheControlUnderThePointerIsEnteredAndLeftAndItsParentsHear) {
  Move(box, {5, 5});
  EXPECT_TRUE(box->MouseInClient());
  Move(label, {5, 5});
  EXPECT_FALSE(box->MouseInClient());
  EXPECT_TRUE(label->MouseInClient());
  Move(label, {6, 6});  // moving within the control changes nothing
  Move(form.get(), {300, 200});
  EXPECT_FALSE(label->MouseInClient());
  // Box: "enter". Label: the box gets "leave", then "enter child" for the label. Off both: "leave
  // child". The move to (6, 6) adds no entry.
  EXPECT_EQ(box->log, (std::vector<String>{u"enter", u"leave", u"enter child", u"leave child"}));

  // The pointer leaving our windows leaves the control too; a control that goes is forgotten.
  Move(label, {5, 5});
  // Posted by hand while the pointer still rests on the label, so only this message can end the
  // hover.
  TWindowManager::Instance().Post(form->Handle(), TMessage{WM_MOUSELEAVE, 0, 0, 0});
  Application().ProcessMessages();
  EXPECT_FALSE(label->MouseInClient());
  Move(label, {5, 5});
  // The label is the hovered control at this moment, so the next move would touch a dead object if
  // it were still remembered.
  delete label;
  Move(box, {5, 5});
  EXPECT_TRUE(box->MouseInClient());
}

TEST_F(MouseTest, UnderACustomStyleTheHoveredControlRedrawsHot) {
  // The hook and the test style are set through static calls and outlast the form, so both are
  // taken back at the end of the test.
  TStyleManager::RegisterStyleHook(Recorder::StaticClass(),
                                   [](TWinControl* c) { return std::make_unique<HotHook>(c); });
  TStyleManager::TEST_InstallTestStyle();
  // The box stands at (10, 10), so its point (5, 40) is image pixel (15, 50), below the label and
  // therefore filled by Paint.
  auto pixel = [&] { return form->WindowImage()->Canvas().Pixel(10 + 5, 10 + 40); };
  EXPECT_EQ(pixel(), clBlue);
  Move(box, {5, 40});
  EXPECT_EQ(pixel(), clRed);
  Move(form.get(), {300, 200});
  EXPECT_EQ(pixel(), clBlue);
  TStyleManager::TEST_RemoveTestStyle();
  TStyleManager::UnRegisterStyleHook(Recorder::StaticClass());
}

TEST_F(MouseTest, TheCursorIsTheScreensElseTheControlsElseTheWindowClasss) {
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 100, 100, 24);
  box->SetCursor(crHandPoint);
  label->SetCursor(crHSplit);
  // The box and the label have cursors of their own. The edit and the form set none, so they show
  // what their window class gives.
  struct Case {
    TControl* over;
    HCURSOR cursor;
  } cases[] = {{box, IDC_HAND}, {label, CursorHandle(crHSplit)}, {edit, IDC_IBEAM}, {form.get(), IDC_ARROW}};
  for (const Case& c : cases) {
    Move(c.over, {3, 3});
    EXPECT_EQ(GetCursor(), c.cursor) << ToUtf8(c.over->ClassName());
  }

  // The screen's cursor holds everywhere at once; back to the default, the window under the
  // pointer chooses again.
  Move(box, {3, 3});
  int count = Screen().CursorCount();
  Screen().SetCursor(crHourGlass);
  EXPECT_EQ(GetCursor(), IDC_WAIT);
  Move(edit, {3, 3});
  EXPECT_EQ(GetCursor(), IDC_WAIT);
  Move(box, {3, 3});
  // The pointer does not move after this, so the hand must come back from the call itself.
  Screen().SetCursor(crDefault);
  EXPECT_EQ(GetCursor(), IDC_HAND);
  // Setting the hourglass and setting the default each count once; the moves in between do not
  // count.
  EXPECT_EQ(Screen().CursorCount(), count + 2);
  // A control's new cursor shows at once under the pointer.
  box->SetCursor(crCross);
  EXPECT_EQ(GetCursor(), IDC_CROSS);
  TPoint p;
  GetCursorPos(p);
  // Changing the cursor's shape must leave its position alone.
  EXPECT_EQ(p, box->ClientToScreen({3, 3}));
}

TEST_F(MouseTest, ADisabledWindowHoldsThePointerWithHterrorAndGetsNoInput) {
  auto* inner = new Recorder(form.get());
  inner->SetParent(box);
  inner->SetBounds(0, 30, 40, 20);
  box->SetEnabled(false);
  Move(inner, {3, 3});
  THeadlessInput::ClickAt(inner, {3, 3});
  Application().ProcessMessages();
  // The move and the click together produce three cursor queries. They go to the disabled box, not
  // to the child under the pointer.
  EXPECT_EQ(box->hits, (std::vector<int>{HTERROR, HTERROR, HTERROR}));
  EXPECT_TRUE(inner->hits.empty());
  EXPECT_EQ(std::count(inner->log.begin(), inner->log.end(), u"down"), 0) << "no click inside a disabled window";
  box->SetEnabled(true);
  // Cleared so that the next check sees only the query from the move after enabling.
  box->hits.clear();
  Move(box, {3, 3});
  EXPECT_EQ(box->hits, std::vector<int>{HTCLIENT});
}

TEST_F(MouseTest, APressInAnInactiveWindowAsksWhetherToActivateAndToPassTheClickOn) {
  // Activation and the click are separate outcomes: MA_ACTIVATEANDEAT activates but swallows the
  // press, MA_NOACTIVATE does the reverse.
  struct Case {
    intptr_t answer;
    bool activated, clicked;
  } cases[] = {{0, true, true},
               {MA_ACTIVATE, true, true},
               {MA_ACTIVATEANDEAT, true, false},
               {MA_NOACTIVATE, false, true},
               {MA_NOACTIVATEANDEAT, false, false}};
  for (const Case& c : cases) {
    // Showing a second form takes the activation away, which each case needs before its click. It
    // is destroyed at the end of the round.
    auto other = ShownForm(u"Other");
    other->Show();
    ASSERT_FALSE(form->Active());
    box->log.clear();
    box->answer = c.answer;
    THeadlessInput::ClickAt(box, {3, 3});
    Application().ProcessMessages();
    EXPECT_EQ(form->Active(), c.activated) << c.answer;
    std::vector<String> expected{u"activate?"};
    if (c.clicked) expected.push_back(u"down");
    // Whether the pointer enters or leaves depends on where the previous round left it, so those
    // entries are dropped before comparing.
    std::erase_if(box->log, [](const String& s) { return s == u"enter" || s == u"leave"; });
    EXPECT_EQ(box->log, expected) << c.answer;
  }
  // In the active window a child is still asked (only a top-level window is ever active), and
  // the form stays active.
  box->answer = 0;
  form->Show();
  ASSERT_TRUE(form->Active());
  box->log.clear();
  THeadlessInput::ClickAt(box, {3, 3});
  Application().ProcessMessages();
  EXPECT_EQ(std::count(box->log.begin(), box->log.end(), u"activate?"), 1);
  EXPECT_TRUE(form->Active());
}

}  // namespace
}  // namespace wz
