/*
 * Checks where a TssImage puts its picture by finding coloured areas in a snapshot of the form.
 * Each test places the control, fills or assigns a picture in plain colours and compares the box
 * around a colour, in form coordinates, with the expected rectangle.
 */
#include "ui/controls/ss_image.h"

#include <gtest/gtest.h>

#include "tests/ui/controls/control_fixture.h"

namespace wz {
namespace {

class SsImageTest : public ControlTest {};

TEST_F(SsImageTest, DrawingOnTheCanvasOfAnEmptyPictureShowsInTheControl) {
  TssImage* image = Place<TssImage>(20, 30, 60, 40);
  // Asking an empty picture for its canvas gives it a bitmap of the control's size, here 60 by 40.
  TCanvas& c = image->Canvas();
  EXPECT_EQ(image->Picture().Width(), 60);
  EXPECT_EQ(image->Picture().Height(), 40);
  c.Brush = TBrush{clRed, TBrushStyle::bsSolid};
  c.FillRect({0, 0, 60, 40});
  c.Brush = TBrush{clBlue, TBrushStyle::bsSolid};
  c.FillRect({10, 10, 20, 20});
  TCanvas& shot = Shot();
  // The red box is still the whole control although blue covers part of it, because only the
  // outermost red pixels count.
  EXPECT_EQ(ColorBox(shot, {0, 0, 320, 200}, clRed), Bounds(20, 30, 60, 40));
  EXPECT_EQ(ColorBox(shot, {0, 0, 320, 200}, clBlue), Bounds(30, 40, 10, 10));
  // The control shrinks; the picture keeps its size and is cut at the control's edge.
  image->SetBounds(20, 30, 15, 15);
  EXPECT_EQ(ColorBox(Shot(), {0, 0, 320, 200}, clRed), Bounds(20, 30, 15, 15));
}

TEST_F(SsImageTest, PlacementOfThePicture) {
  TBitmap picture(20, 10);
  picture.Canvas().Brush = TBrush{clRed, TBrushStyle::bsSolid};
  picture.Canvas().FillRect({0, 0, 20, 10});
  const struct {
    bool autoSize, center, stretch, proportional;
    TRect bounds;  // of the control afterwards
    TRect red;     // on the form
  } cases[] = {
      {false, false, false, false, Bounds(10, 10, 60, 40), Bounds(10, 10, 20, 10)},
      {true, false, false, false, Bounds(10, 10, 20, 10), Bounds(10, 10, 20, 10)},
      {false, true, false, false, Bounds(10, 10, 60, 40), Bounds(30, 25, 20, 10)},
      {false, false, true, false, Bounds(10, 10, 60, 40), Bounds(10, 10, 60, 40)},
      {false, true, true, true, Bounds(10, 10, 60, 40), Bounds(10, 15, 60, 30)},
  };
  // Centring puts the 20 by 10 picture at 10 + (60 - 20) / 2 = 30 and 10 + (40 - 10) / 2 = 25.
  // Proportional stretching takes the smaller factor, 60 / 20 = 3 against 40 / 10 = 4, so the
  // picture becomes 60 by 30 and centring moves it down by 5.
  for (const auto& c : cases) {
    TssImage* image = Place<TssImage>(10, 10, 60, 40);
    image->SetCenter(c.center);
    image->SetStretch(c.stretch);
    image->SetProportional(c.proportional);
    image->SetAutoSize(c.autoSize);
    image->Picture().Assign(picture);
    EXPECT_EQ(image->BoundsRect(), c.bounds) << &c - cases;
    EXPECT_EQ(ColorBox(Shot(), {0, 0, 320, 200}, clRed), c.red) << &c - cases;
    // The next case uses the same place, and red left over from this image would falsify its box.
    delete image;
  }
}

TEST_F(SsImageTest, ATransparentPictureLeavesItsTransparentColourOut) {
  TBitmap picture(20, 10);
  picture.Canvas().Brush = TBrush{clLime, TBrushStyle::bsSolid};
  picture.Canvas().FillRect({0, 0, 20, 10});
  picture.Canvas().Brush = TBrush{clRed, TBrushStyle::bsSolid};
  picture.Canvas().FillRect({5, 0, 10, 5});
  TssImage* image = Place<TssImage>(10, 10, 60, 40);
  image->Picture().Assign(picture);
  // No colour is named. Lime has to go, the colour of everything outside the red square, the
  // bottom-left corner included.
  image->SetTransparent(true);
  TCanvas& shot = Shot();
  EXPECT_EQ(CountColor(shot, {0, 0, 320, 200}, clLime), 0);
  EXPECT_EQ(ColorBox(shot, {0, 0, 320, 200}, clRed), Bounds(15, 10, 5, 5));
}

}  // namespace
}  // namespace wz
