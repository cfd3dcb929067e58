/*
 * Checks the input method state kept for each window and the drawing of text that is still being
 * composed. Both tests go through the one TInputContexts instance, which files its state under
 * window handles.
 */
#include <gtest/gtest.h>

#include "platform/vcl/canvas.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/ime.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

class ImeTest : public VclTest {};

TEST_F(ImeTest, ModesTakeTheWindowOffTheInputMethodOrPutItBack) {
  auto form = ShownForm();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  HWND h = edit->Handle();
  EXPECT_TRUE(TInputContexts::Instance().Open(h)) << "a window starts with the input method";
  struct Case {
    TImeMode mode;
    bool open;
  } cases[] = {{TImeMode::imClose, false},   {TImeMode::imDontCare, false}, {TImeMode::imHira, true},
               {TImeMode::imDisable, false}, {TImeMode::imSAlpha, true},    {TImeMode::imDontCare, true},
               {TImeMode::imClose, false},   {TImeMode::imOpen, true}};
  // The cases build on each other, so their order matters: imDontCare keeps what the mode before
  // it left, which is closed after imClose but open after imSAlpha.
  for (const Case& c : cases) {
    SetImeMode(h, c.mode);
    EXPECT_EQ(TInputContexts::Instance().Open(h), c.open) << static_cast<int>(c.mode);
  }
  EXPECT_EQ(TInputContexts::Instance().Mode(h), TImeMode::imOpen);
}

TEST_F(ImeTest, TheTextBeingComposedIsDrawnUnderlinedAtTheCaretOfTheWindowThatHasIt) {
  auto form = ShownForm();
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 200, 24);
  edit->SetText(u"AB");
  form->Show();
  edit->SetFocus();
  edit->SetSelStart(2);
  TPoint caret = edit->CaretPos();
  int width = edit->Canvas().TextWidth(u"かな");
  int line = edit->Canvas().TextMetrics().tmHeight;
  TPoint origin = edit->ClientToScreen(caret);
  // The underline is expected on the bottom pixel row of the text line, hence the line height less
  // one. Subtracting the form's corner turns screen positions into picture positions.
  int x = origin.X - form->Left(), y = origin.Y - form->Top() + line - 1;  // the underline, in the picture
  auto underlined = [&] {
    TCanvas& c = form->WindowImage()->Canvas();
    // Takes a new picture on each call and wants black on the row from the third pixel up to the
    // width of the composed text.
    for (int i = 2; i < width; ++i)
      if (c.Pixel(x + i, y) != 0) return false;
    return true;
  };
  EXPECT_FALSE(underlined());

  TInputContexts::Instance().SetComposition(edit->Handle(), u"かな", 1);
  EXPECT_TRUE(underlined());
  EXPECT_EQ(edit->Text(), u"AB") << "composing types nothing";

  // Another window's composition is not this edit's.
  TInputContexts::Instance().SetComposition(form->Handle(), u"かな", 1);
  EXPECT_FALSE(underlined());
  // The composition is held in the shared instance and not in the form, so it is cleared before
  // the test ends.
  TInputContexts::Instance().SetComposition(0, String(), 0);
}

}  // namespace
}  // namespace wz
