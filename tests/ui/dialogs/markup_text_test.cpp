/*
 * Draws marked-up text into images and judges it by image size and by counted ink. Widths are
 * compared with the same font measured on a separate canvas, so the tests do not depend on the
 * metrics of the installed font. Colour and weight are checked by splitting the image into runs of
 * equal width.
 */
#include "ui/dialogs/markup_text.h"

#include <gtest/gtest.h>

#include "platform/vcl/canvas.h"

namespace wz {
namespace {

TFont MessageFont() {
  TFont font;
  font.SetName(u"ＭＳ ゴシック");
  font.SetSize(12);
  font.SetColor(clBlack);
  return font;
}

struct Drawn {
  int width, height;
};

Drawn Draw(const String& text, int margin = 10) {
  TImage image(nullptr);
  TFont font = MessageFont();
  // The image takes its size from the text, so width and height can be read off after drawing.
  DrawMarkupText(&image, text, clWhite, &font, margin);
  return {image.Width(), image.Height()};
}

// Counts pixels between x1 and x2 whose colour is mostly the given primary: red or black ink.
int Inked(TImage& image, int x1, int x2, bool red) {
  TCanvas& c = image.Picture().Bitmap().Canvas();
  int count = 0;
  for (int x = x1; x < x2; ++x)
    for (int y = 0; y < image.Height(); ++y) {
      TColor p = c.Pixel(x, y);
      int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
      // The limits leave out blended edge pixels, so a run in one colour counts nothing for the
      // other.
      if (red ? (r > 160 && g < 90 && b < 90) : (r < 90 && g < 90 && b < 90)) ++count;
    }
  return count;
}

TEST(MarkupText, ColourCodesPaintTheRunAndLastAcrossTheTextUntilChanged) {
  TImage image(nullptr);
  TFont font = MessageFont();
  // Three runs of four characters: black, red, then the given font's colour again.
  DrawMarkupText(&image, u"ＡＢＣＤ$RＡＢＣＤ$IＡＢＣＤ", clWhite, &font, 10);
  // Measuring on the image's own canvas, after the drawing, gives the run width that the columns
  // below are cut by.
  TCanvas& measure = image.Picture().Bitmap().Canvas();
  measure.Font = font;
  const int run = measure.TextWidth(u"ＡＢＣＤ");
  // The margin on both sides.
  EXPECT_EQ(image.Width(), 10 + 3 * run + 10);
  EXPECT_EQ(Inked(image, 10, 10 + run, true), 0);
  EXPECT_GT(Inked(image, 10, 10 + run, false), 20);
  EXPECT_GT(Inked(image, 10 + run, 10 + 2 * run, true), 20);
  EXPECT_EQ(Inked(image, 10 + run, 10 + 2 * run, false), 0);
  EXPECT_EQ(Inked(image, 10 + 2 * run, 10 + 3 * run, true), 0);
  EXPECT_GT(Inked(image, 10 + 2 * run, 10 + 3 * run, false), 20);
}

// The image width of a text drawn without codes: the characters' widths one by one.
int PlainWidth(const String& text) {
  TCanvas measure;
  measure.Font = MessageFont();
  int width = 0;
  // Added up character by character, so that the sum matches a text whose codes split it into
  // pieces.
  for (char16_t c : text) width += measure.TextWidth(String(1, c));
  return 10 + width + 10;
}

TEST(MarkupText, CodesDrawNothingAndSignsDegradeToText) {
  // A doubled sign draws itself once, a sign before an unknown letter vanishes and leaves the
  // letter, and a sign at the end vanishes. In "$%%a" the lone $ goes and %% gives one %; in
  // "$%Ba" the %B still works as a code.
  const struct {
    const char16_t* markup;
    const char16_t* drawn;
  } cases[] = {
      {u"ab%%cd", u"ab%cd"}, {u"ab$$cd", u"ab$cd"}, {u"$Xab", u"Xab"},  {u"%Qab", u"Qab"}, {u"ab%", u"ab"},
      {u"ab$", u"ab"},       {u"a%Ub%uc", u"abc"},  {u"$R$Lab", u"ab"}, {u"$%%a", u"%a"},  {u"$%Ba", u"a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Draw(c.markup).width, PlainWidth(c.drawn)) << ToUtf8(c.markup);
}

TEST(MarkupText, BoldRunIsDrawnHeavierAndTheTextAfterItRegular) {
  TFont font = MessageFont();
  TImage image(nullptr);
  DrawMarkupText(&image, u"%BＷＷＷＷ%bＷＷＷＷ", clWhite, &font, 10);
  TCanvas measure;
  measure.Font = font;
  const int run = measure.TextWidth(u"ＷＷＷＷ");
  // Both halves hold the same letters, so more ink in the first can only come from the weight; it
  // must be over a fifth more.
  const int bold = Inked(image, 10, 10 + run, false), regular = Inked(image, 10 + run, 10 + 2 * run, false);
  EXPECT_GT(bold, regular + regular / 5);
}

TEST(MarkupText, EachBreakAddsASpaceHeightAndFivePixels) {
  TCanvas measure;
  measure.Font = MessageFont();
  const int line = measure.TextHeight(u" ");
  EXPECT_EQ(Draw(u"a").height, 10 + line + 10);
  for (const char16_t* text : {u"a\r\nb", u"a\rb", u"a\nb"}) EXPECT_EQ(Draw(text).height, 10 + 2 * line + 5 + 10);
  // Lines end with a break each, the last one too.
  TStringList lines;
  lines.Add(u"a");
  lines.Add(u"b");
  TImage image(nullptr);
  TFont font = MessageFont();
  DrawMarkupLines(&image, &lines, clWhite, &font, 10);
  // Two lines with a break each open an empty third one: three line heights and two gaps of 5.
  EXPECT_EQ(image.Height(), 10 + 3 * line + 2 * 5 + 10);
  EXPECT_TRUE(image.Visible());
  // A missing image or missing lines must be accepted without a crash; there is nothing to
  // compare.
  DrawMarkupText(nullptr, u"a", clWhite, &font, 10);
  DrawMarkupLines(&image, nullptr, clWhite, &font, 10);
}

TEST(MarkupText, ScaleByFormWidthOnlyForTheZoomWidths) {
  const struct {
    // Cuts to whole pixels: 5 at 1024 is 6.4 and gives 6, 20 at 640 gives 16. For 1366 and -1 the
    // value comes back unchanged.
    int value, width, expected;
  } cases[] = {{5, 800, 5}, {5, 1024, 6}, {5, 1600, 10}, {20, 640, 16}, {5, 1366, 5}, {5, -1, 5}};
  for (const auto& c : cases) EXPECT_EQ(ScaleByFormWidth(c.value, c.width), c.expected) << c.width;
}

}  // namespace
}  // namespace wz
