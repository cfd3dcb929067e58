/*
 * Clicks one of two radio buttons on a form while a third sits on a panel, then checks that only
 * the sibling with the same parent is cleared and that the click handler runs once. State is read
 * from the property, from button messages and from pixels of the window image. The pixel checks
 * depend on the earlier click, which decides where the dot is.
 */
#include "platform/vcl/radio_button.h"

#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

class RadioButtonTest : public VclTest {};

TEST_F(RadioButtonTest, AClickChecksTheButtonAndUnchecksItsSiblingsOnly) {
  auto form = ShownForm();
  form->SetBorderStyle(TFormBorderStyle::bsNone);
  auto place = [&](TWinControl* parent, int top) {
    auto* r = new TRadioButton(form.get());
    r->SetParent(parent);
    r->SetBounds(10, top, 100, 20);
    return r;
  };
  TRadioButton* a = place(form.get(), 10);
  TRadioButton* b = place(form.get(), 40);
  auto* panel = new TCustomControl(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(150, 0, 100, 100);
  TRadioButton* elsewhere = place(panel, 10);
  elsewhere->SetChecked(true);
  a->SetChecked(true);
  int clicks = 0;
  b->OnClick = [&clicks](TObject*) { ++clicks; };
  form->Show();
  for (uint32_t msg : {WM_LBUTTONDOWN, WM_LBUTTONUP}) SendMessage(b->Handle(), msg, 0, MakeLParam(5, 5));
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(elsewhere->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessage(b->Handle(), BM_GETCHECK, 0, 0), static_cast<intptr_t>(BST_CHECKED));
  EXPECT_EQ(SendMessage(a->Handle(), BM_GETCHECK, 0, 0), static_cast<intptr_t>(BST_UNCHECKED));

  // The checked one shows its dot; the circle sits left, or right with the caption on the left.
  TCanvas& c = form->WindowImage()->Canvas();
  TColor dot = static_cast<TColor>(ColorToRGB(clWindowText));
  // Six pixels in from the button's left edge, half way down its height of 20. With no border, the
  // form's client and image coordinates coincide.
  EXPECT_EQ(c.Pixel(10 + 6, 40 + 10), dot);
  EXPECT_NE(c.Pixel(10 + 6, 10 + 10), dot);
  b->SetAlignment(TAlignment::taLeftJustify);
  EXPECT_TRUE(b->WindowStyle() & BS_LEFTTEXT);
  form->Invalidate();
  TCanvas& left = form->WindowImage()->Canvas();
  // The button spans x 10 to 110, so the dot is now sought at 103.
  EXPECT_EQ(left.Pixel(10 + 100 - 7, 40 + 10), dot);
}

}  // namespace
}  // namespace wz
