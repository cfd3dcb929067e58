#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "tests/ui/forms/forms_fixture.h"
#include "ui/dialogs/ss_msg_lbl.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/main_form_base.h"

namespace wz::test {
namespace {

// A dialog designed at 800 pixels with a message label of one long line and a short one.
class TLabelDialog : public TssDlgFmBase {
  WZ_CLASS(TLabelDialog, TssDlgFmBase)
public:
  TLabelDialog() : TssDlgFmBase(nullptr) {
    SetBounds(0, 0, 800, 600);
    label = new TssMessageLabel(this);
    label->SetParent(this);
    label->SetBounds(20, 20, 400, 100);
    label->Font().SetName(u"ＭＳ ゴシック");
    label->Font().SetHeight(-16);
    label->ClipRect().SetRect({4, 3, 390, 90});
    label->SetPitch(3);
    label->SetLineSpacing(5);
    label->Lines().Add(String(40, u'給'));
    label->Lines().Add(u"以上");
    AfterConstruction();
  }
  TssMessageLabel* label;
};

struct LabelGeometry {
  TRect clip;
  int pitch, spacing;
  friend bool operator==(const LabelGeometry&, const LabelGeometry&) = default;
};
LabelGeometry GeometryOf(TssMessageLabel& l) { return {l.ClipRect().Rect(), l.Pitch(), l.LineSpacing()}; }

using MessageLabelZoomTest = FormsTest;

TEST_F(MessageLabelZoomTest, ClipRectPitchAndSpacingFollowEachStepAndReturnAtTheDesignWidth) {
  TLabelDialog form;
  form.Show(kStayTop, 0);
  TssMessageLabel& l = *form.label;
  const LabelGeometry design = GeometryOf(l);
  const int designViewLines = l.ViewLineCount();
  const String designFirst = l.GetViewLine(0);
  struct Case {
    int width;
    LabelGeometry geometry;
  } cases[] = {
      {1024, {{5, 3, 499, 115}, 3, 6}},  // each value * 1024 div 800, truncated
      {1280, {{6, 4, 624, 144}, 4, 8}},  // 1024 -> 800 (the design) -> 1280
      {800, design},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    form.ChangeSize(c.width);
    EXPECT_EQ(GeometryOf(l), c.geometry);
    // The text is back after the zoom and laid out again.
    ASSERT_EQ(l.Lines().Count(), 2);
    EXPECT_EQ(l.Lines()[0], String(40, u'給'));
    EXPECT_EQ(l.Lines()[1], u"以上");
    EXPECT_GE(l.ViewLineCount(), 3);
  }
  EXPECT_EQ(l.GetViewLine(0), designFirst);
  EXPECT_EQ(l.ViewLineCount(), designViewLines);
}

// On screen the zoomed label fills its wider clip rectangle with text.
TEST_F(MessageLabelZoomTest, TheZoomedLabelDrawsAcrossItsWiderClipRectangle) {
  TLabelDialog form;
  form.Show(kStayTop, 0);
  form.ChangeSize(1024);
  TBitmap* image = form.WindowImage();
  image->SaveToPng(WZ_BINARY_DIR "/ss_msg_lbl_zoomed.png");
  TssMessageLabel& l = *form.label;
  TPoint o = l.ClientOrigin();
  int x0 = o.X - form.Left(), y0 = o.Y - form.Top();
  TColor paper = image->Canvas().Pixel(x0 + 1, y0 + 1);
  int right = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < l.ClientWidth(); ++x)
      if (image->Canvas().Pixel(x0 + x, y0 + y) != paper) right = std::max(right, x);
  EXPECT_GT(right, 400);  // beyond the design clip rectangle
  EXPECT_LT(right, 499);  // inside the zoomed one
}

}  // namespace
}  // namespace wz::test
