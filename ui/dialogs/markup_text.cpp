/*
 * Renders text with inline colour and style codes into an image control, one character at a time.
 * DrawMarkupText paints on an oversized picture while the image is hidden, moves a pen position by
 * the width of each character and the height of each break, then shrinks the control to the extent
 * reached. Codes change the canvas font in place, so they last until another code alters them.
 */
#include "ui/dialogs/markup_text.h"

#include "platform/vcl/canvas.h"
#include "ui/forms/form_size_mem.h"

namespace wz {

namespace {

// The remembered width of the suite's forms (their NowFormWidth); -1 while no form of the suite
// exists.
int RememberedFormWidth() {
  const TssFormSizeMem* memory = FormSizeMem();
  return memory ? memory->Width() : -1;
}

// The return value tells the caller whether the letter was a code and must be consumed.
bool ApplyColour(TFont& Font, char16_t Code, TColor Given) {
  switch (Code) {
    case u'B': Font.SetColor(clBlue); return true;
    case u'G': Font.SetColor(clGreen); return true;
    case u'H': Font.SetColor(clGray); return true;
    case u'I': Font.SetColor(Given); return true;
    case u'L': Font.SetColor(clBlack); return true;
    case u'R': Font.SetColor(clRed); return true;
    default: return false;
  }
}

bool ApplyStyle(TFont& Font, char16_t Code) {
  TFontStyles style = 0;
  switch (Code) {
    case u'B':
    case u'b': style = fsBold; break;
    case u'I':
    case u'i': style = fsItalic; break;
    case u'U':
    case u'u': style = fsUnderline; break;
    case u'S':
    case u's': style = fsStrikeOut; break;
    default: return false;
  }
  // Upper case adds the one style bit and lower case clears it, leaving the others: from a plain
  // font, %B%I%b ends in italic alone.
  const bool on = Code >= u'A' && Code <= u'Z';
  Font.SetStyle(on ? static_cast<TFontStyles>(Font.Style() | style) : static_cast<TFontStyles>(Font.Style() & ~style));
  return true;
}

}  // namespace

int ScaleByFormWidth(int Value, int FormWidth) {
  // The division drops the fraction: 5 becomes 6 at 1024 and 4 at 640. The -1 of no remembered
  // form falls to the default and changes nothing.
  switch (FormWidth) {
    case 640:
    case 800:
    case 1024:
    case 1280:
    case 1400:
    case 1440:
    case 1600: return Value * FormWidth / 800;
    default: return Value;
  }
}

int ScaleByFormWidth(int Value) { return ScaleByFormWidth(Value, RememberedFormWidth()); }

void DrawMarkupText(TImage* Image, const String& Text, TColor BackColor, const TFont* Font, int Margin) {
  if (!Image) return;
  Image->SetVisible(false);
  Image->SetBounds(Image->Left(), Image->Top(), 1600, 1200);
  Image->Picture().Bitmap().SetSize(1600, 1200);
  TCanvas& canvas = Image->Canvas();
  canvas.Brush = TBrush{BackColor, TBrushStyle::bsSolid};
  canvas.FillRect(TRect(0, 0, 1600, 1200));
  if (Font) canvas.Font.Assign(*Font);
  const TColor givenColor = canvas.Font.Color();
  // A clear brush keeps the box of one character from painting over the overhang of the one
  // before.
  canvas.Brush.Style = TBrushStyle::bsClear;

  const int left = ScaleByFormWidth(Margin);
  int x = left, y = ScaleByFormWidth(Margin), widest = 0;
  auto lineBreak = [&] {
    x = left;
    y += canvas.TextHeight(u" ") + ScaleByFormWidth(5);
  };
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t c = Text[i];
    if (c == u'\n') {
      lineBreak();
      continue;
    }
    if (c == u'\r') {
      if (i + 1 < n && Text[i + 1] == u'\n') ++i;
      lineBreak();
      continue;
    }
    if (c == u'$' || c == u'%') {
      if (i + 1 >= n) break;
      const char16_t d = Text[i + 1];
      if (d != c) {
        // A code consumes both characters; another letter drops the sign and is read next.
        if (c == u'$' ? ApplyColour(canvas.Font, d, givenColor) : ApplyStyle(canvas.Font, d)) ++i;
        continue;
      }
      ++i;  // "$$" and "%%" draw the sign once
    }
    String one(1, c);
    canvas.TextOut(x, y, one);
    x += canvas.TextWidth(one);
    if (x > widest) widest = x;
  }
  // The widest pen position already includes the left margin, so adding it once more makes the
  // right one: 100 pixels of text with a margin of 8 give 116.
  Image->SetBounds(Image->Left(), Image->Top(), left + widest, y + canvas.TextHeight(u" ") + ScaleByFormWidth(Margin));
  Image->Picture().Changed();
  Image->SetVisible(true);
  Image->Repaint();
}

void DrawMarkupLines(TImage* Image, const TStringList* Lines, TColor BackColor, const TFont* Font, int Margin) {
  if (Lines) DrawMarkupText(Image, Lines->Text(), BackColor, Font, Margin);
}

}  // namespace wz
