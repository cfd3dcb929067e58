#include "ui/controls/ss_label.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/controls/control_fixture.h"

namespace wz {
namespace {

// A square that fills most of its full-width cell: 10 pixels wide in the fixture's font.
constexpr char16_t kBox[] = u"■";

class SsLabelTest : public ControlTest {
protected:
  TssLabel* Label(const String& caption, int width = 100, int height = 20) {
    TssLabel* l = Place<TssLabel>(0, 0, width, height);
    l->SetAutoSize(false);
    l->SetBounds(0, 0, width, height);
    l->SetCaption(caption);
    return l;
  }
  static String Boxes(int n) {
    String s;
    for (int i = 0; i < n; ++i) s += kBox;
    return s;
  }
  // Where ink runs begin along one row of the picture.
  static std::vector<int> RunStarts(TCanvas& c, int y, int from, int to) {
    std::vector<int> starts;
    bool before = false;
    for (int x = from; x < to; ++x) {
      bool ink = c.Pixel(x, y) != Rgb(clWhite);
      if (ink && !before) starts.push_back(x);
      before = ink;
    }
    return starts;
  }
  // The ink's row through the middle and its offset inside the character cell.
  void MeasureBox(int& row, int& offset) {
    TssLabel* probe = Label(kBox, 20, 20);
    probe->SetLeft(200);
    TRect ink = InkBox(Shot(), Bounds(200, 0, 20, 20), clWhite);
    ASSERT_FALSE(ink.IsEmpty());
    row = (ink.Top + ink.Bottom) / 2;
    offset = ink.Left - 200;
    delete probe;
  }
  void SetUp() override {
    ControlTest::SetUp();
    TssLabel* l = Label(kBox);
    ASSERT_EQ(l->Canvas().TextWidth(kBox), 10);
    delete l;
  }
};

TEST_F(SsLabelTest, EvenSpreadingGivesTheSparePixelsToTheMiddleCharacters) {
  int row = 0, offset = 0;
  MeasureBox(row, offset);
  TssLabel* l = Label(Boxes(5));
  l->AlignmentOptions().SetSelfPitch(true);
  EXPECT_EQ(l->Pitch(), 12);  // (100 - 50) div 4, with 2 pixels to spare
  std::vector<int> starts = RunStarts(Shot(), row, 0, 100);
  std::vector<int> expected{0, 22, 45, 68, 90};
  for (int& x : expected) x += offset;
  EXPECT_EQ(starts, expected);

  // The pitch follows the width at every read; switching SelfPitch off keeps the last one.
  l->SetWidth(140);
  EXPECT_EQ(l->Pitch(), 22);
  l->AlignmentOptions().SetSelfPitch(false);
  l->SetWidth(100);
  EXPECT_EQ(l->Pitch(), 22);
}

// Drawing each character with the label's centring or right alignment would put it in the middle,
// or at the end, of what is left of the line: the spreading stays the same for every alignment.
TEST_F(SsLabelTest, EvenSpreadingCoversTheWholeWidthWhateverTheAlignment) {
  int row = 0, offset = 0;
  MeasureBox(row, offset);
  for (TAlignment alignment : {TAlignment::taCenter, TAlignment::taRightJustify}) {
    TssLabel* l = Label(Boxes(5));
    l->Alignment = alignment;
    l->AlignmentOptions().SetSelfPitch(true);
    std::vector<int> expected{0, 22, 45, 68, 90};
    for (int& x : expected) x += offset;
    EXPECT_EQ(RunStarts(Shot(), row, 0, 100), expected) << static_cast<int>(alignment);
    delete l;
  }
}

TEST_F(SsLabelTest, SelfPitchFallsBackWhereNothingCanBeSpread) {
  int row = 0, offset = 0;
  MeasureBox(row, offset);
  // One character: no pitch, the character centred.
  TssLabel* one = Label(kBox);
  one->AlignmentOptions().SetSelfPitch(true);
  EXPECT_EQ(one->Pitch(), 0);
  EXPECT_EQ(RunStarts(Shot(), row, 0, 100), std::vector<int>{45 + offset});
  delete one;
  // A surrogate pair is one character too.
  TssLabel* pair = Label(u"\U00020BB7");
  pair->AlignmentOptions().SetSelfPitch(true);
  EXPECT_EQ(pair->Pitch(), 0);
  pair->SetCaption(u"\U00020BB7\U00020BB7");
  EXPECT_GT(pair->Pitch(), 0);
  delete pair;
  // Wider than the label: no pitch, drawn as a plain label from the left edge.
  TssLabel* wide = Label(Boxes(12));
  wide->AlignmentOptions().SetSelfPitch(true);
  EXPECT_EQ(wide->Pitch(), 0);
  std::vector<int> starts = RunStarts(Shot(), row, 0, 100);
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[0], offset);
  EXPECT_EQ(starts[1] - starts[0], 10);
}

TEST_F(SsLabelTest, CentredLayoutMovesTheSpreadTextUnlessOldStyle) {
  const struct {
    bool oldStyle;
    bool centred;
  } cases[] = {{false, true}, {true, false}};
  for (auto c : cases) {
    TssLabel* l = Label(Boxes(5), 100, 60);  // spread with 2 pixels to spare
    l->Layout = TTextLayout::tlCenter;
    l->SetOldStyle(c.oldStyle);
    l->AlignmentOptions().SetSelfPitch(true);
    TRect ink = InkBox(Shot(), Bounds(0, 0, 100, 60), clWhite);
    ASSERT_FALSE(ink.IsEmpty());
    if (c.centred)
      EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 30, 3) << c.oldStyle;
    else
      EXPECT_LT(ink.Bottom, 15) << c.oldStyle;
    delete l;
  }
}

TEST_F(SsLabelTest, PitchedLinesStartByAlignment) {
  int row = 0, offset = 0;
  MeasureBox(row, offset);
  // Three boxes, pitch 3: a line of 36 pixels; right and centre count from a rectangle widened by
  // the pitch.
  const std::pair<TAlignment, int> cases[] = {
      {TAlignment::taLeftJustify, 0}, {TAlignment::taRightJustify, 64}, {TAlignment::taCenter, 32}};
  for (auto [alignment, first] : cases) {
    TssLabel* l = Label(Boxes(3));
    l->Alignment = alignment;
    l->SetPitch(3);
    std::vector<int> expected{first + offset, first + 13 + offset, first + 26 + offset};
    EXPECT_EQ(RunStarts(Shot(), row, 0, 100), expected) << static_cast<int>(alignment);
    delete l;
  }
}

TEST_F(SsLabelTest, CaptionLinesKeepEmptyLinesThatLayoutDrops) {
  const struct {
    const char16_t* caption;
    std::vector<String> captionLines;
    std::vector<String> layoutLines;
  } cases[] = {
      {u"A\r\n\r\nB", {u"A", u"", u"B"}, {u"A", u"B"}},
      {u"A\nB\r", {u"A", u"B", u""}, {u"A", u"B"}},
      {u"", {u""}, {}},
  };
  TssLabel* l = Label(u"");
  for (const auto& c : cases) {
    l->SetCaption(c.caption);
    TStringList lines;
    l->GetCaptionLines(lines);
    std::vector<String> got;
    for (int i = 0; i < lines.Count(); ++i) got.push_back(lines[i]);
    EXPECT_EQ(got, c.captionLines) << ToUtf8(c.caption);
    l->LayoutLines(lines, l->ClientRect());
    got.clear();
    for (int i = 0; i < lines.Count(); ++i) got.push_back(lines[i]);
    EXPECT_EQ(got, c.layoutLines) << ToUtf8(c.caption);
  }
}

TEST_F(SsLabelTest, WordWrapWithPitchBreaksBetweenCharacters) {
  const struct {
    String caption;
    TAlignment alignment;
    int width;
    std::vector<String> lines;
  } cases[] = {
      // Each box takes 10 + 2: two fit in 35, three need 36.
      {Boxes(5), TAlignment::taLeftJustify, 35, {Boxes(2), Boxes(2), Boxes(1)}},
      // Centred and right-aligned lines start one pixel short.
      {Boxes(5), TAlignment::taCenter, 35, {Boxes(3), Boxes(2)}},
      // Inside words; a character wider than the label still makes a line.
      {u"abcdef", TAlignment::taLeftJustify, 22, {u"abc", u"def"}},
      {Boxes(2), TAlignment::taLeftJustify, 4, {Boxes(1), Boxes(1)}},
      {u"\U00020BB7a", TAlignment::taLeftJustify, 1, {u"\U00020BB7", u"a"}},
  };
  TssLabel* l = Label(u"");
  l->SetWordWrap(true);
  l->SetPitch(2);
  for (const auto& c : cases) {
    l->SetCaption(c.caption);
    l->Alignment = c.alignment;
    TStringList lines;
    l->LayoutLines(lines, TRect{0, 0, c.width, 100});
    std::vector<String> got;
    for (int i = 0; i < lines.Count(); ++i) got.push_back(lines[i]);
    EXPECT_EQ(got, c.lines) << ToUtf8(c.caption) << " " << c.width;
  }
}

TEST_F(SsLabelTest, AutoSizeMeasuresThePitchBetweenCharactersOnly) {
  int lineHeight = 0;
  {
    TssLabel* probe = Label(kBox);
    lineHeight = probe->Canvas().TextHeight(kBox);
    delete probe;
  }
  const struct {
    String caption;
    int pitch;
    TAlignment alignment;
    TRect bounds;
  } cases[] = {
      {Boxes(3), 0, TAlignment::taLeftJustify, Bounds(20, 5, 30, lineHeight)},
      {Boxes(3), 3, TAlignment::taLeftJustify, Bounds(20, 5, 36, lineHeight)},
      {Boxes(2) + u"\r\n" + Boxes(4), 2, TAlignment::taLeftJustify, Bounds(20, 5, 46, 2 * lineHeight)},
      // The right edge stays where it was.
      {Boxes(3), 3, TAlignment::taRightJustify, Bounds(120 - 36, 5, 36, lineHeight)},
      // An empty caption measures as a blank, and keeps that size however often it is measured.
      {u"", 4, TAlignment::taLeftJustify, Bounds(20, 5, 5, lineHeight)},
  };
  for (const auto& c : cases) {
    TssLabel* l = Place<TssLabel>(20, 5, 100, 30);
    l->Alignment = c.alignment;
    l->SetAutoSize(false);
    l->SetCaption(c.caption);
    l->SetPitch(c.pitch);
    l->SetAutoSize(true);
    EXPECT_EQ(l->BoundsRect(), c.bounds) << ToUtf8(c.caption) << " " << c.pitch;
    l->SetAutoSize(true);
    EXPECT_EQ(l->BoundsRect(), c.bounds) << ToUtf8(c.caption) << " measured again";
    delete l;
  }
}

TEST_F(SsLabelTest, DisabledLabelIsEmbossedInHighlightAndShadow) {
  form->SetColor(clBtnFace);
  for (int pitch : {0, 3}) {
    TssLabel* l = Label(Boxes(2));
    l->SetPitch(pitch);
    l->SetEnabled(false);
    TCanvas& c = Shot();
    TRect area = Bounds(0, 0, 100, 20);
    EXPECT_EQ(CountColor(c, area, clBlack), 0) << pitch;
    TRect box = ColorBox(c, area, clBtnShadow), highlight = ColorBox(c, area, clBtnHighlight);
    ASSERT_FALSE(box.IsEmpty()) << pitch;
    ASSERT_FALSE(highlight.IsEmpty()) << pitch;
    EXPECT_EQ(highlight.Right, box.Right + 1) << pitch;
    EXPECT_EQ(highlight.Bottom, box.Bottom + 1) << pitch;
    delete l;
  }
}

TEST_F(SsLabelTest, AssignedOptionsCopySelfPitchAndRecomputeTheTarget) {
  TssLabel* source = Label(u"");
  source->AlignmentOptions().SetSelfPitch(true);
  TssLabel* target = Label(Boxes(5));
  target->SetAlignmentOptions(source->AlignmentOptions());
  EXPECT_TRUE(target->AlignmentOptions().SelfPitch());
  target->AlignmentOptions().SetSelfPitch(false);
  EXPECT_EQ(target->Pitch(), 12);
}

}  // namespace
}  // namespace wz
