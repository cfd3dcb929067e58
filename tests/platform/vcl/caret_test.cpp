/*
 * Checks the text caret by reading pixels from the form's picture, on the rule that a shown caret
 * inverts what lies under it. The fixture puts a white box at a fixed place in a borderless form,
 * so the caret appears as black ink whose bounds can be measured. There is one caret at a time,
 * owned by a window, and it is created hidden. The last test leaves the box and follows the caret
 * that a focused edit shows, moves and gives up.
 */
#include <gtest/gtest.h>

#include "platform/vcl/canvas.h"
#include "platform/vcl/caret.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_manager.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

// A white control at (20, 30) of a borderless form, so that client points are picture points.
class WhiteBox : public TCustomControl {
public:
  using TCustomControl::TCustomControl;

protected:
  void Paint() override { FillRect(Canvas().Handle(), ClientRect(), clWhite); }
};

class CaretTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    form = ShownForm();
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    box = new WhiteBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(20, 30, 100, 40);
    form->Show();
  }
  TColor At(int x, int y) { return form->WindowImage()->Canvas().Pixel(20 + x, 30 + y); }
  // The black pixels of the box's picture.
  TRect Ink() {
    // Starts inside out so that the first black pixel sets all four sides; a Right still negative
    // means that none was found.
    TRect box_{1000, 1000, -1, -1};
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x)
        if (At(x, y) == clBlack) {
          box_.Left = std::min(box_.Left, x);
          box_.Top = std::min(box_.Top, y);
          box_.Right = std::max(box_.Right, x + 1);
          box_.Bottom = std::max(box_.Bottom, y + 1);
        }
    return box_.Right < 0 ? TRect{} : box_;
  }
  std::unique_ptr<TForm> form;
  // Freed by the form as its owner, so it must not be used after form.reset().
  WhiteBox* box = nullptr;
};

TEST_F(CaretTest, TheCaretInvertsItsRectangleWhileShownAndDoesNotBlink) {
  ASSERT_TRUE(CreateCaret(box->Handle(), 0, 2, 14));
  SetCaretPos(5, 3);
  EXPECT_EQ(Ink(), TRect{}) << "a new caret is hidden";
  ShowCaret(box->Handle());
  EXPECT_EQ(Ink(), (TRect{5, 3, 7, 17}));
  // Read again after a second of the loop's time: the same pixels.
  TWindowManager::Instance().AdvanceTick(1000);
  Application().ProcessMessages();
  EXPECT_EQ(Ink(), (TRect{5, 3, 7, 17}));

  SetCaretPos(40, 10);
  EXPECT_EQ(Ink(), (TRect{40, 10, 42, 24}));
  TPoint p;
  ASSERT_TRUE(GetCaretPos(p));
  EXPECT_EQ(p, (TPoint{40, 10}));

  // Hiding counts: two hides need two shows.
  HideCaret(0);
  // With 0 the call acts on the current caret without naming its window, so this is the second
  // hide of the same caret.
  HideCaret(box->Handle());
  ShowCaret(0);
  EXPECT_EQ(Ink(), TRect{});
  ShowCaret(0);
  EXPECT_EQ(Ink(), (TRect{40, 10, 42, 24}));
  EXPECT_FALSE(ShowCaret(form->Handle())) << "another window's caret calls fail";

  ASSERT_TRUE(DestroyCaret());
  EXPECT_EQ(Ink(), TRect{});
  EXPECT_FALSE(SetCaretPos(1, 1));
  EXPECT_FALSE(DestroyCaret());
}

TEST_F(CaretTest, ACaretOfWidthZeroIsABorderWideAndAWindowThatGoesTakesItsCaret) {
  ASSERT_TRUE(CreateCaret(box->Handle(), 0, 0, 10));
  ShowCaret(0);
  EXPECT_EQ(Ink(), (TRect{0, 0, 1, 10}));
  // A second caret replaces the first, in any window.
  ASSERT_TRUE(CreateCaret(form->Handle(), 0, 3, 3));
  EXPECT_EQ(CaretOwner(), form->Handle());
  ShowCaret(0);
  // The box goes first, since the form would free it. The caret belongs to the form by now, so the
  // form has to go as well before the owner must read 0.
  delete box;
  form.reset();
  EXPECT_EQ(CaretOwner(), 0u);
}

TEST_F(CaretTest, TheFocusedEditKeepsTheCaretAtItsSelectionsActiveEnd) {
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 100, 150, 24);
  edit->SetText(u"abcd");
  edit->SetFocus();
  edit->SetSelStart(4);
  THeadlessInput::KeyStroke(VK_LEFT);
  THeadlessInput::KeyStroke(VK_LEFT);
  Application().ProcessMessages();

  EXPECT_EQ(CaretOwner(), edit->Handle());
  TRect caret;
  ASSERT_TRUE(CaretShowing(caret));
  EXPECT_EQ(caret.Left, edit->CaretPos().X);
  TCanvas& measure = edit->Canvas();
  measure.Font = edit->Font();
  // Two steps left from 4 put the caret at 2, after ab; the 1 is the column where the text begins,
  // which the check after SetSelStart(0) confirms.
  EXPECT_EQ(caret.Left, 1 + measure.TextWidth(u"ab"));
  EXPECT_EQ(caret.Height(), measure.TextMetrics().tmHeight);
  // On the picture: the caret's column inverted, the columns beside it as without a caret.
  TPoint at = edit->ClientToScreen({caret.Left, caret.Top});
  // Screen point to picture point; this works because the borderless form's picture begins at its
  // own corner.
  at = {at.X - form->Left(), at.Y - form->Top()};
  auto column = [&](int x) {
    std::vector<uint32_t> pixels;
    TCanvas& c = form->WindowImage()->Canvas();
    for (int y = at.Y; y < at.Y + caret.Height(); ++y) pixels.push_back(ColorToRGB(c.Pixel(x, y)));
    return pixels;
  };
  std::vector<uint32_t> shown = column(at.X), right = column(at.X + 1);
  HideCaret(0);
  std::vector<uint32_t> hidden = column(at.X);
  // Flipping the 24 colour bits is the inversion, so the hidden column flipped must equal the
  // shown one.
  for (uint32_t& p : hidden) p ^= 0xFFFFFF;
  EXPECT_EQ(shown, hidden);
  EXPECT_EQ(column(at.X + 1), right);
  ShowCaret(0);

  // Code that moves the selection moves the caret too.
  edit->SetSelStart(0);
  ASSERT_TRUE(CaretShowing(caret));
  EXPECT_EQ(caret.Left, 1);

  box->SetFocus();
  EXPECT_EQ(CaretOwner(), 0u) << "the edit's caret goes with the focus";
}

}  // namespace
}  // namespace wz
