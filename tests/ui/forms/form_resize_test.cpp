#include "ui/forms/form_resize.h"

#include <gtest/gtest.h>

#include "platform/vcl/frame.h"
#include "platform/vcl/screen.h"
#include "tests/ui/forms/forms_fixture.h"
#include "tests/ui/forms/sample_form.h"
#include "ui/forms/form_size_mem.h"

namespace wz::test {
namespace {

struct Geometry {
  TRect edit, label, tabs, panel;
  int editFont, labelFont, tabWidth, tabHeight, lineHeight, clientWidth;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

template <class F>
Geometry GeometryOf(F& f) {
  return {f.edit->BoundsRect(),    f.label->BoundsRect(),    f.tabs->BoundsRect(), f.panel->BoundsRect(),
          f.edit->Font().Height(), f.label->Font().Height(), f.tabs->TabWidth(),   f.tabs->TabHeight(),
          f.line->Height(),        f.ClientWidth()};
}

using FormResizeTest = FormsTest;

// A dialog with a frame whose OnResize counts its calls.
class TFramedDialog : public TssDlgFmBase {
  WZ_CLASS(TFramedDialog, TssDlgFmBase)
public:
  explicit TFramedDialog(TComponent* owner) : TssDlgFmBase(owner) {
    SetBounds(0, 0, 400, 300);
    frame = new TFrame(this);
    frame->SetParent(this);
    frame->SetBounds(10, 10, 200, 100);
    frame->OnResize = [this](TObject*) { ++frameResized; };
    OnResize = [this](TObject*) { ++formResized; };
    AfterConstruction();
  }
  TFrame* frame;
  int frameResized = 0, formResized = 0;
};

TEST_F(FormResizeTest, TheResizeHandlersOfTheFormAndItsFramesRestDuringTheZoom) {
  TFramedDialog form(nullptr);
  form.frameResized = form.formResized = 0;
  form.ChangeSize(1024);
  EXPECT_EQ(form.frame->Width(), 256);  // the frame was zoomed
  EXPECT_EQ(form.frameResized, 0);
  EXPECT_EQ(form.formResized, 0);
  form.frame->SetWidth(300);  // and afterwards it tells again
  EXPECT_EQ(form.frameResized, 1);
  form.ChangeSize(800);
}

// Positions and sizes scale to the nearest pixel (MulDiv); tab sizes truncate; fonts scale with
// the form; the one-pixel line stays one pixel.
TEST_F(FormResizeTest, ZoomWidthsOnTheDefaultProfileAndBackToTheDesign) {
  TSampleDialog form(nullptr);
  EXPECT_EQ(form.FormResize()->NowWidth(), 800);
  Geometry design = GeometryOf(form);
  EXPECT_EQ(design.editFont, -12);

  struct Case {
    int width;
    TRect edit;
    int editFont, tabWidth, tabHeight;
  } cases[] = {
      {1024, {32, 13, 32 + 260, 13 + 31}, -15, 96, 26},   // 25*1.28 = 32, 10*1.28 = 12.8, 203*1.28 = 259.84
      {1280, {40, 16, 40 + 325, 16 + 38}, -19, 120, 33},  // 1024 -> 800 -> 1280; 203*1.6 = 324.8, 24*1.6 = 38.4
      {800, design.edit, -12, 75, 21},
  };
  for (const Case& c : cases) {
    form.ChangeSize(c.width);
    SCOPED_TRACE(c.width);
    EXPECT_EQ(form.FormResize()->NowWidth(), c.width);
    EXPECT_EQ(FormSizeMem()->Width(), c.width);
    EXPECT_EQ(form.edit->BoundsRect(), c.edit);
    EXPECT_EQ(form.edit->Font().Height(), c.editFont);
    EXPECT_EQ(form.tabs->TabWidth(), c.tabWidth);
    EXPECT_EQ(form.tabs->TabHeight(), c.tabHeight);
    EXPECT_EQ(form.line->Height(), 1);
    // The bottom panel stays at the bottom of the client area.
    EXPECT_EQ(form.panel->Top() + form.panel->Height(), form.ClientHeight());
  }
  EXPECT_EQ(GeometryOf(form), design);
  form.ChangeSize(1024);
  form.ChangeSize(800);
  EXPECT_EQ(GeometryOf(form), design);
}

TEST_F(FormResizeTest, RequestsTheScreenCannotHold) {
  TSampleDialog form(nullptr);
  // Newer Windows keep the current zoom for 640.
  form.ChangeSize(1024);
  form.ChangeSize(640);
  EXPECT_EQ(form.FormResize()->NowWidth(), 1024);

  TOsProfile small = OsProfile::Get();
  small.ScreenWidth = 1024;
  small.ScreenHeight = 768;
  UseProfile(small);
  form.ChangeSize(1280);  // wider than the screen: the design width
  EXPECT_EQ(form.FormResize()->NowWidth(), 800);
}

TEST_F(FormResizeTest, On640ScreensOfWindows2000DialogsShrinkAndGrowToTheirControls) {
  UseProfile(OsProfile::Windows2000());
  ASSERT_EQ(Screen().Width(), 640);
  TSampleDialog form(nullptr);
  // Created at the process width: 800 does not fit, 640 is used.
  EXPECT_EQ(form.FormResize()->NowWidth(), 640);
  EXPECT_EQ(FormSizeMem()->Width(), 640);
  EXPECT_EQ(form.edit->Left(), 20);
  EXPECT_EQ(form.Font().Height(), -9);  // Trunc(640 * -12 / 800)
  // The dialog was larger than the screen: its client area holds its controls and the bottom panel.
  EXPECT_GE(form.ClientHeight(), form.line->Top() + 1 + form.panel->Height());
  EXPECT_GE(form.ClientWidth(), form.line->Left() + form.line->Width());
}

TEST_F(FormResizeTest, ConstraintsFollowTheRequestedWidthOnTheirClientPart) {
  TSampleDialog form(nullptr);
  int frame = form.Width() - form.ClientWidth();
  ASSERT_EQ(frame, 16);
  // Recorded by a new engine: the design constraints are the ones the engine is made with.
  form.Constraints().MinWidth = 500;
  TssFormResize engine(&form);
  engine.ChangeSize(1024, false);
  EXPECT_EQ(form.Constraints().MinWidth, 636);  // Ceil(484 * 1.28) + 16
  EXPECT_EQ(form.Constraints().MaxWidth, 0);
  engine.ChangeSize(800, false);
  EXPECT_EQ(form.Constraints().MinWidth, 500);
}

TEST_F(FormResizeTest, PositionsBetweenDesignAndZoom) {
  TSampleDialog form(nullptr);
  form.ChangeSize(1024);
  int top = 100, left = 101;
  form.FormResize()->AbsolutePosition(top, left);
  EXPECT_EQ(top, 128);
  EXPECT_EQ(left, 130);  // Ceil(129.28)
  form.FormResize()->RelativePosition(top, left);
  EXPECT_EQ(top, 100);
  EXPECT_EQ(left, 101);  // Trunc(130 * 800 / 1024) = Trunc(101.56)
  top = -100;
  left = -101;
  form.FormResize()->AbsolutePosition(top, left);
  EXPECT_EQ(top, -128);
  EXPECT_EQ(left, -129);  // Ceil(-129.28)
}

// A grid-like control the engine does not know: a registered part takes it over.
class TCountingPart : public TssZoomPart {
public:
  static inline std::vector<std::pair<int, int>> steps;
  static inline int begun = 0, ended = 0;
  static inline bool active = false;  // only the test below makes parts
  bool Record(TComponent* c) override { return dynamic_cast<TssPageControl*>(c) != nullptr; }
  bool Scale(TComponent* c, int Old, int New) override {
    if (!dynamic_cast<TssPageControl*>(c)) return false;
    steps.emplace_back(Old, New);
    return true;
  }
  void BeginZoom(bool) override { ++begun; }
  void EndZoom() override { ++ended; }
};

TEST_F(FormResizeTest, RegisteredPartsTakeTheirControlsThroughEveryStep) {
  static bool registered = [] {
    RegisterZoomPart([](TssCustomResize&) -> std::unique_ptr<TssZoomPart> {
      if (!TCountingPart::active) return nullptr;
      return std::make_unique<TCountingPart>();
    });
    return true;
  }();
  (void)registered;
  TCountingPart::active = true;
  TSampleDialog form(nullptr);
  TCountingPart::active = false;
  TCountingPart::steps.clear();
  TCountingPart::begun = TCountingPart::ended = 0;
  form.ChangeSize(1024);
  form.ChangeSize(1280);
  EXPECT_EQ(TCountingPart::steps, (std::vector<std::pair<int, int>>{{800, 1024}, {1024, 800}, {800, 1280}}));
  EXPECT_EQ(TCountingPart::begun, 2);
  EXPECT_EQ(TCountingPart::ended, 2);
  // The part took the page control: the engine left its tab sizes alone.
  EXPECT_EQ(form.tabs->TabWidth(), 75);
}

}  // namespace
}  // namespace wz::test
