#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/font_map.h"
#include "platform/vcl/label.h"
#include "platform/vcl/window_styles.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "tests/support/pixels.h"

namespace wz {
namespace {

bool Within(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

class PaintTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    image.SetSize(300, 200);
    image.Canvas().Brush = TBrush{clWhite, TBrushStyle::bsSolid};
    image.Canvas().FillRect({0, 0, 300, 200});
    image.Canvas().Font.SetName(u"ＭＳ ゴシック");
    image.Canvas().Font.SetSize(12);
    image.Canvas().Font.SetColor(clBlack);
  }
  TBitmap image;
};

TEST_F(PaintTest, FaceNamesMapToTheIpaFonts) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"ＭＳ ゴシック", "IPAGothic"}, {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS UI Gothic", "IPAPGothic"},
      {u"ＭＳ 明朝", "IPAMincho"},     {u"Arial", "IPAPGothic"},
  };
  for (auto [face, family] : cases) EXPECT_STREQ(TFontMap::FamilyOf(face), family) << ToUtf8(face);
}

TEST_F(PaintTest, TextInkLiesInTheMeasuredExtentAndMetricsHangTogether) {
  TCanvas& c = image.Canvas();
  TTextMetric tm;
  ASSERT_TRUE(GetTextMetrics(c.Handle(), tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 16);        // 12 points at 96 dpi: a 16-pixel em
  EXPECT_EQ(tm.tmMaxCharWidth, 16);  // a full-width character of the fixed-pitch gothic
  EXPECT_EQ(tm.tmAveCharWidth, 8);   // and a half-width one
  TSize size;
  ASSERT_TRUE(GetTextExtentPoint32(c.Handle(), u"給与WZ", size));
  EXPECT_EQ(size.cx, 16 * 2 + 8 * 2);
  EXPECT_EQ(size.cy, tm.tmHeight);

  c.Brush.Style = TBrushStyle::bsClear;
  c.TextOut(20, 30, u"給与WZ");
  TRect ink = InkBox(c, {0, 0, 300, 200}, clWhite);
  EXPECT_TRUE(Within(ink, Bounds(20, 30, size.cx, size.cy))) << ink.Left << "," << ink.Top << "," << ink.Right;
  EXPECT_GE(ink.Width(), size.cx - 4);  // the ink spans the extent
  // No anti-aliasing: only the font colour and the background.
  for (int y = ink.Top; y < ink.Bottom; ++y)
    for (int x = ink.Left; x < ink.Right; ++x) {
      TColor p = c.Pixel(x, y);
      ASSERT_TRUE(p == clWhite || p == clBlack) << x << "," << y;
    }

  // The character extra follows every character.
  SetTextCharacterExtra(c.Handle(), 3);
  TSize wide;
  GetTextExtentPoint32(c.Handle(), u"給与WZ", wide);
  EXPECT_EQ(wide.cx, size.cx + 4 * 3);
}

TEST_F(PaintTest, DrawTextWordBreakAndCalcRect) {
  TCanvas& c = image.Canvas();
  TTextMetric tm;
  GetTextMetrics(c.Handle(), tm);
  const String text = u"従業員の給与と賞与を計算します";  // 15 full-width characters
  TRect calc{10, 10, 10 + 16 * 6 + 5, 10};
  int height = DrawText(c.Handle(), text, calc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 3 * tm.tmHeight);  // 6 + 6 + 3 characters
  EXPECT_EQ(calc, (TRect{10, 10, 10 + 16 * 6, 10 + 3 * tm.tmHeight}));
  EXPECT_EQ(image.Canvas().Pixel(50, 50), clWhite);  // measuring drew nothing

  c.Brush.Style = TBrushStyle::bsClear;
  TRect r{10, 10, 10 + 16 * 6 + 5, 190};
  DrawText(c.Handle(), text, r, DT_WORDBREAK);
  TRect ink = InkBox(c, {0, 0, 300, 200}, clWhite);
  EXPECT_TRUE(Within(ink, calc));
  EXPECT_GT(ink.Bottom, 10 + 2 * tm.tmHeight);  // the third line is there
  TRect lastLine = InkBox(c, {0, 10 + 2 * tm.tmHeight, 300, 200}, clWhite);
  EXPECT_LE(lastLine.Right, 10 + 16 * 3);

  // Closing punctuation stays at the end of its line rather than start the next one; a space at
  // a break vanishes.
  const std::pair<const char16_t*, int> lines[] = {
      {u"給与計算します。", 1}, {u"給与計算しますか。", 2}, {u"payroll paydays", 2}, {u"payrollpaydays15", 1}};
  for (auto [t, count] : lines) {
    TRect r6{0, 0, 16 * 7, 0};
    EXPECT_EQ(DrawText(c.Handle(), t, r6, DT_WORDBREAK | DT_CALCRECT), count * tm.tmHeight) << ToUtf8(t);
  }

  // Single line, centred both ways, and the prefix.
  TBitmap other(200, 60);
  TCanvas& o = other.Canvas();
  o.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
  o.FillRect({0, 0, 200, 60});
  o.Font = c.Font;
  o.Brush.Style = TBrushStyle::bsClear;
  TRect box{0, 0, 200, 60};
  DrawText(o.Handle(), u"&OK", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  TRect okInk = InkBox(o, box, clWhite);
  TSize ok;
  GetTextExtentPoint32(o.Handle(), u"OK", ok);
  EXPECT_TRUE(Within(okInk, Bounds((200 - ok.cx) / 2, (60 - tm.tmHeight) / 2, ok.cx, tm.tmHeight)));
  // The underline of the prefixed "O" is a row of ink under it, inside the cell.
  TSize o1;
  GetTextExtentPoint32(o.Handle(), u"O", o1);
  int row = okInk.Bottom - 1;
  int under = 0;
  for (int x = okInk.Left; x < okInk.Right; ++x)
    if (o.Pixel(x, row) == clBlack) ++under;
  EXPECT_GE(under, o1.cx - 2);
  EXPECT_LT(under, ok.cx - 2);
  TRect noPrefix{0, 0, 200, 60};
  DrawText(o.Handle(), u"&OK", noPrefix, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
  EXPECT_GT(noPrefix.Width(), ok.cx);  // the "&" is drawn
}

TEST_F(PaintTest, TurnedFontsRunUpAndDown) {
  TCanvas& c = image.Canvas();
  TSize size;
  GetTextExtentPoint32(c.Handle(), u"給与", size);
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.SetOrientation(900);  // upwards from the reference point
  c.TextOut(100, 150, u"給与");
  TRect up = InkBox(c, {0, 0, 300, 200}, clWhite);
  EXPECT_TRUE(Within(up, {100, 150 - size.cx, 100 + size.cy, 150})) << up.Left << "," << up.Top;
  EXPECT_GE(up.Height(), size.cx - 4);

  c.Brush = TBrush{clWhite, TBrushStyle::bsSolid};
  c.FillRect({0, 0, 300, 200});
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.SetOrientation(1800);  // upside down, to the left
  c.TextOut(150, 100, u"給与");
  TRect down = InkBox(c, {0, 0, 300, 200}, clWhite);
  EXPECT_TRUE(Within(down, {150 - size.cx, 100 - size.cy, 150, 100}));
}

TEST_F(PaintTest, AnExcludedRectangleStaysUntouchedUntilTheClipIsPoppedAndNestedOriginsKeepIt) {
  TCanvas& c = image.Canvas();
  size_t depth = c.StateDepth();
  c.PushOrigin({10, 10}, {0, 0, 300, 200});
  ExcludeClipRect(c.Handle(), 20, 20, 40, 30);
  ExcludeClipRect(c.Handle(), 35, 25, 60, 50);  // overlapping holes stay holes
  c.PushOrigin({5, 5}, {0, 0, 290, 190});
  c.Brush = TBrush{clRed, TBrushStyle::bsSolid};
  c.FillRect({-15, -15, 100, 100});
  c.RestoreDepth(depth);  // device coordinates again
  EXPECT_EQ(CountColor(c, {30, 30, 50, 40}, clRed), 0);
  EXPECT_EQ(CountColor(c, {45, 35, 70, 60}, clRed), 0);
  EXPECT_EQ(CountColor(c, {10, 10, 30, 30}, clRed), 20 * 20);
  EXPECT_EQ(CountColor(c, {70, 10, 110, 110}, clRed), 40 * 100);
  c.FillRect({30, 30, 50, 40});
  EXPECT_EQ(CountColor(c, {30, 30, 50, 40}, clRed), 20 * 10);
}

TEST_F(PaintTest, RasterOperationsAndTheDisabledGlyphMask) {
  // A glyph: a red square on a white background.
  TBitmap glyph(8, 8);
  glyph.Canvas().Brush = TBrush{clWhite, TBrushStyle::bsSolid};
  glyph.Canvas().FillRect({0, 0, 8, 8});
  glyph.Canvas().Brush.Color = clRed;
  glyph.Canvas().FillRect({2, 2, 6, 6});
  // Its mask: the background colour becomes white, everything else black.
  TBitmap mask;
  mask.Assign(glyph);
  mask.Canvas().BkColor = clWhite;
  mask.SetMonochrome(true);
  mask.Canvas().Monochrome = true;
  EXPECT_EQ(mask.Canvas().Pixel(3, 3), clBlack);
  EXPECT_EQ(mask.Canvas().Pixel(0, 0), clWhite);

  TBitmap dest(8, 8);
  TCanvas& d = dest.Canvas();
  d.Brush = TBrush{clBtnFace, TBrushStyle::bsSolid};
  d.FillRect({0, 0, 8, 8});
  // The platform's disabled glyph: white text and black background colours map the mask so that
  // the glyph's pixels take the brush and the rest keeps the destination.
  d.Brush.Color = clBtnShadow;
  SetTextColor(d.Handle(), clWhite);
  SetBkColor(d.Handle(), clBlack);
  ASSERT_TRUE(BitBlt(d.Handle(), 0, 0, 8, 8, mask.Canvas().Handle(), 0, 0, ROP_DSPDxax));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool inGlyph = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(ColorToRGB(d.Pixel(x, y)), ColorToRGB(inGlyph ? clBtnShadow : clBtnFace)) << x << "," << y;
    }

  ASSERT_TRUE(BitBlt(d.Handle(), 0, 0, 8, 8, glyph.Canvas().Handle(), 0, 0, NOTSRCCOPY));
  EXPECT_EQ(d.Pixel(3, 3), static_cast<TColor>(0xFFFF00));  // not red: cyan
  EXPECT_EQ(d.Pixel(0, 0), clBlack);
  ASSERT_TRUE(PatBlt(d.Handle(), 0, 0, 8, 8, WHITENESS));
  EXPECT_EQ(d.Pixel(7, 7), clWhite);
}

TEST_F(PaintTest, AMultiLineEditPaintsEveryLineAndItsSelectionAcrossThem) {
  struct TMemoEdit : TEdit {
    using TEdit::TEdit;
    void CreateParams(TCreateParams& p) override {
      TEdit::CreateParams(p);
      p.Style |= ES_MULTILINE;
    }
  };
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsNone);
  form.SetBounds(0, 0, 200, 100);
  auto* edit = new TMemoEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(0, 0, 200, 100);
  edit->SetText(u"給与\r\n賞与\n手当");
  form.Show();
  edit->SetFocus();
  TCanvas& measure = edit->Canvas();
  measure.Font = edit->Font();
  int lineHeight = measure.TextMetrics().tmHeight;
  TColor window = static_cast<TColor>(ColorToRGB(clWindow));
  TRect ink = InkBox(form.WindowImage()->Canvas(), {4, 4, 196, 96}, window);
  EXPECT_GT(ink.Height(), 2 * lineHeight) << "three lines";
  EXPECT_LE(ink.Height(), 3 * lineHeight);
  // From the middle of the first line to the middle of the second: the end of one, the start of
  // the other in the highlight.
  edit->SetSelStart(1);
  edit->SetSelLength(4);  // "与", CR LF, "賞"
  TCanvas& c = form.WindowImage()->Canvas();
  TColor highlight = static_cast<TColor>(ColorToRGB(clHighlight));
  TRect selected = ColorBox(c, {0, 0, 200, 100}, highlight);
  EXPECT_GT(selected.Height(), lineHeight) << "on two lines";
  EXPECT_LE(selected.Height(), 2 * lineHeight);
  // The caret after the first character of the second line stands one line below the caret after
  // the first character of the first.
  edit->SetSelLength(0);
  edit->SetSelStart(1);
  TPoint first = edit->CaretPos();
  edit->SetSelStart(5);
  TPoint second = edit->CaretPos();
  EXPECT_EQ(second.X, first.X);
  EXPECT_EQ(second.Y, first.Y + lineHeight);
}

TEST_F(PaintTest, AFormPaintsItsControlsWhereTheyStand) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsDialog);
  form.SetClientSize(300, 120);
  form.SetCaption(u"確認");
  form.Font().SetName(u"ＭＳ Ｐゴシック");
  form.Font().SetSize(12);
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetBounds(10, 10, 200, 20);
  label->SetCaption(u"保存しますか");
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 40, 150, 24);
  edit->SetText(u"abc");
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->SetBounds(200, 80, 80, 28);
  button->SetCaption(u"はい");
  button->SetEnabled(false);
  form.Show();
  edit->SetSelStart(3);
  TBitmap* shot = form.WindowImage();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), form.Width());
  TCanvas& c = shot->Canvas();
  TRect b = form.ClientRect();
  TPoint client{(form.Width() - b.Width()) / 2, form.Height() - b.Height() - (form.Width() - b.Width()) / 2};

  // The label's text: black on the form's face, inside the measured extent.
  TSize text;
  TCanvas& measure = label->Canvas();
  measure.Font = label->Font();
  GetTextExtentPoint32(measure.Handle(), u"保存しますか", text);
  TRect labelArea = Bounds(client.X + 10, client.Y + 10, 200, 20);
  TRect ink = InkBox(c, labelArea, clBtnFace);
  EXPECT_TRUE(Within(ink, Bounds(labelArea.Left, labelArea.Top, text.cx, text.cy)));
  EXPECT_GE(ink.Width(), text.cx - 4);

  // The edit: a sunken frame, a window-coloured inside and the caret after "abc" (it has the focus).
  TRect editArea = Bounds(client.X + 10, client.Y + 40, 150, 24);
  EXPECT_EQ(ColorToRGB(c.Pixel(editArea.Left, editArea.Top)), GetSysColor(16));  // COLOR_BTNSHADOW
  EXPECT_EQ(ColorToRGB(c.Pixel(editArea.Left + 100, editArea.Top + 12)), ColorToRGB(clWindow));
  TPoint caret = edit->CaretPos();
  EXPECT_EQ(c.Pixel(editArea.Left + 2 + caret.X, editArea.Top + 2 + caret.Y + 2), clBlack);

  // The disabled button's caption in the shadow colour, centred.
  TRect buttonArea = Bounds(client.X + 200, client.Y + 80, 80, 28);
  TRect inner = buttonArea;
  inner.Inflate(-3, -3);
  TRect caption = InkBox(c, inner, clBtnFace);
  ASSERT_FALSE(caption.IsEmpty());
  EXPECT_NEAR((caption.Left + caption.Right) / 2.0, (buttonArea.Left + buttonArea.Right) / 2.0, 2.0);
  bool shadow = false;
  for (int y = caption.Top; y < caption.Bottom; ++y)
    for (int x = caption.Left; x < caption.Right; ++x)
      if (ColorToRGB(c.Pixel(x, y)) == ColorToRGB(clBtnShadow)) shadow = true;
  EXPECT_TRUE(shadow);
}

}  // namespace
}  // namespace wz
