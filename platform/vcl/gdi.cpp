/*
 * Carries out GDI-style drawing calls on a TCanvas, which serves as the device context and holds
 * the font, colours, brush and clip that the calls share. DrawText cuts its text into lines,
 * strips prefixes, wraps if asked, measures, and then either returns the size or draws. Edges and
 * frames are built from one-pixel FillRect strips in system colours, while BitBlt and
 * DrawFocusRect work pixel by pixel. Functions that change the brush for a fill put the old one
 * back, because the caller's brush is also the pattern for BitBlt.
 */
#include "platform/vcl/gdi.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/canvas.h"
#include "platform/win/os_profile.h"

namespace wz {

namespace {

// Windows 10's colours, COLOR_SCROLLBAR (0) to COLOR_MENUBAR (30), as $00BBGGRR.
constexpr uint32_t kSysColors[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

// The classic look (Windows 2000, and Windows 7 with the classic theme).
constexpr uint32_t kClassicColors[] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xC8D0D4,
    0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040,
    0xC8D0D4, 0x000000, 0xE1FFFF, 0x000000, 0x800000, 0xF0CAA6, 0xC0C0C0, 0x6A240A, 0xC8D0D4,
};

// Indexes into the two colour tables above, passed to GetSysColor by DrawEdge.
constexpr int COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_BTNSHADOW = 16, COLOR_BTNHIGHLIGHT = 20;

// One line of DrawText: its text without prefixes and the index of the underlined character.
struct Line {
  String Text;
  // Counts in the stripped text, not the source text; -1 means no underline.
  int Underline = -1;
  // Filled in by DrawText after wrapping and used there for alignment and the opaque background.
  int Width = 0;
};

// Half-width katakana (FF61 to FF9F) lies above the threshold but is narrow, so it is taken out.
bool IsWide(char16_t c) { return c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFF9F); }

// Closing punctuation never starts a line: it stays on the line before, past the right edge.
bool NeverStartsLine(char16_t c) {
  static constexpr char16_t kChars[] =
      u"、。，．・：；？！ー」』）】〕〉》”’ゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.";
  // The array includes the literal's closing zero; testing k first keeps a zero character in the
  // text from matching it.
  for (char16_t k : kChars)
    if (k && k == c) return true;
  return false;
}

// "&x" underlines x, "&&" is one "&".
Line StripPrefix(const String& s, uint32_t format) {
  // "&File" gives the text "File" with Underline 0, and "A&&B" gives "A&B" with none. Only the
  // first marked character is underlined. DT_HIDEPREFIX still removes the "&" but sets no
  // underline.
  Line line;
  if (format & DT_NOPREFIX) {
    line.Text = s;
    return line;
  }
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != u'&' && line.Underline < 0 && !(format & DT_HIDEPREFIX))
        line.Underline = static_cast<int>(line.Text.size());
    } else if (s[i] == u'&') {
      // An "&" at the very end has nothing to mark and is dropped.
      continue;
    }
    line.Text += s[i];
  }
  return line;
}

// Measures and draws through the same Run, so that widths found while wrapping match what is drawn
// later. It keeps a reference to the canvas, which must outlive it, and reads the metrics once, so
// the font must not change meanwhile.
class TextLayout {
public:
  TextLayout(TCanvas& dc, uint32_t format) : dc_(dc), format_(format) {
    tm_ = dc.TextMetrics();
    // Tab stops are eight average characters apart; at least 1, since Run divides by it.
    tab_ = std::max(1, tm_.tmAveCharWidth * 8);
  }
  // Width of a piece with the tabs expanded from x = 0.
  int Measure(const String& s) { return Run(0, 0, s, -1, false); }
  // Returns the width used, whether or not it draws. Without DT_EXPANDTABS, or without a tab in
  // the text, the string goes to the canvas in one piece.
  int Run(int x, int y, const String& s, int underline, bool draw) {
    if (!(format_ & DT_EXPANDTABS) || s.find(u'\t') == String::npos)
      return dc_.DrawTextLine(x, y, s, dc_.Font, dc_.TextColor, underline, draw);
    int pos = 0;
    size_t start = 0;
    // The test is <= so that a text ending in a tab still gets its last, empty piece and ends
    // through the break below.
    while (start <= s.size()) {
      size_t tab = s.find(u'\t', start);
      String piece = s.substr(start, tab == String::npos ? String::npos : tab - start);
      // The underline index is made relative to the piece that contains it; the other pieces get
      // -1.
      int u = underline >= static_cast<int>(start) && underline < static_cast<int>(start + piece.size())
                  ? underline - static_cast<int>(start)
                  : -1;
      pos += dc_.DrawTextLine(x + pos, y, piece, dc_.Font, dc_.TextColor, u, draw);
      if (tab == String::npos) break;
      // Moves to the next stop strictly to the right: with stops every 48 pixels, 30 goes to 48
      // and 48 goes to 96.
      pos = (pos / tab_ + 1) * tab_;
      start = tab + 1;
    }
    return pos;
  }
  int LineHeight() const { return tm_.tmHeight + ((format_ & DT_EXTERNALLEADING) ? tm_.tmExternalLeading : 0); }

private:
  TCanvas& dc_;
  uint32_t format_;
  TTextMetric tm_;
  int tab_;
};

// Breaks a paragraph into lines no wider than `width`: after spaces and between two characters
// of which one is full-width; a word wider than the line keeps a line of its own.
std::vector<Line> WrapParagraph(const Line& para, int width, TextLayout& layout) {
  // With room for three equal characters, "ab cd" overflows at "c", goes back to the break after
  // the space, and gives "ab" and "cd".
  std::vector<Line> out;
  const String& t = para.Text;
  size_t start = 0;
  // The out.empty() test gives an empty paragraph one empty line, so blank lines keep their
  // height.
  while (start < t.size() || out.empty()) {
    size_t lastBreak = String::npos;
    size_t i = start;
    size_t end = t.size();
    while (i < t.size()) {
      size_t next = i + 1;
      bool breakAfter = t[i] == u' ' || (next < t.size() && (IsWide(t[i]) || IsWide(t[next])));
      // A break before closing punctuation is not offered, even next to a full-width character.
      if (next < t.size() && NeverStartsLine(t[next])) breakAfter = false;
      // Measures from the line's start each time, because tab widths depend on the position. The
      // test i > start keeps at least one character on a line, so the loop moves on even when
      // width is zero or negative.
      if (layout.Measure(t.substr(start, next - start)) > width && i > start) {
        if (NeverStartsLine(t[i])) {
          end = next;
          break;
        }
        // Prefers the last break that fitted.
        end = lastBreak != String::npos ? lastBreak : (IsWide(t[i]) ? i : String::npos);
        if (end == String::npos) {
          // A word longer than the line: up to its end.
          size_t w = i;
          while (w < t.size() && t[w] != u' ' && !IsWide(t[w])) ++w;
          end = w;
        }
        break;
      }
      if (breakAfter) lastBreak = next;
      i = next;
    }
    if (i >= t.size()) end = t.size();
    Line line;
    size_t visibleEnd = end;
    while (visibleEnd > start && t[visibleEnd - 1] == u' ') --visibleEnd;  // spaces at a break vanish
    // Spaces at the end of the paragraph are kept and count in the line's width; only those at a
    // wrap are cut.
    line.Text = t.substr(start, (end == t.size() ? end : visibleEnd) - start);
    if (para.Underline >= static_cast<int>(start) && para.Underline < static_cast<int>(end))
      line.Underline = para.Underline - static_cast<int>(start);
    out.push_back(line);
    if (end >= t.size()) break;
    start = end;
    while (start < t.size() && t[start] == u' ') ++start;
  }
  return out;
}

// CR, LF and CR LF each end one line. "a" CR LF "b" gives two lines, a final break adds an empty
// one, and an empty text gives one empty line.
std::vector<String> SplitLines(const String& s) {
  std::vector<String> lines;
  String cur;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\r' || s[i] == u'\n') {
      lines.push_back(cur);
      cur.clear();
      // Skips the LF of a pair, which would otherwise add an empty line.
      if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    } else {
      cur += s[i];
    }
  }
  lines.push_back(cur);
  return lines;
}

// Bits 16 to 23 of the raster operation are a truth table indexed by pattern (4), source (2) and
// destination (1). Each set bit adds the pixels' bits where that combination holds. For SRCCOPY
// the table is 0xCC, so bits 2, 3, 6 and 7 are set and the result is the source.
uint32_t Ternary(uint32_t rop, uint32_t p, uint32_t s, uint32_t d) {
  uint8_t table = static_cast<uint8_t>(rop >> 16);
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(table >> i & 1)) continue;
    uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= term;
  }
  // The complements set the top byte too, so the result is cut back to 24 bits.
  return r & 0xFFFFFF;
}

}  // namespace

uint32_t GetSysColor(int Index) {
  // The bound comes from kSysColors but guards both tables, so they must keep the same length.
  if (Index < 0 || Index >= static_cast<int>(std::size(kSysColors))) return 0;
  bool classic = OsProfile::WindowsLook() != TOsProfile::Look::Windows10;
  return classic ? kClassicColors[Index] : kSysColors[Index];
}

uint32_t ColorToRGB(TColor Color) {
  // A negative TColor names a system colour by its low byte: clBtnFace ends in 0F and reads entry
  // 15.
  if (Color < 0) return GetSysColor(Color & 0xFF);
  return static_cast<uint32_t>(Color) & 0xFFFFFF;
}

// Returns the text height, or 0 without a DC. Rect is changed only under DT_CALCRECT, which also
// draws nothing.
int DrawText(HDC DC, const String& Text, TRect& Rect, uint32_t Format) {
  if (!DC) return 0;
  TextLayout layout(*DC, Format);
  std::vector<Line> lines;
  // DT_SINGLELINE takes precedence over DT_WORDBREAK: line breaks are removed and their neighbours
  // joined, so the list holds exactly one line.
  if (Format & DT_SINGLELINE) {
    String flat;
    for (char16_t c : Text)
      if (c != u'\r' && c != u'\n') flat += c;
    lines.push_back(StripPrefix(flat, Format));
  } else {
    for (const String& para : SplitLines(Text)) {
      Line stripped = StripPrefix(para, Format);
      if (Format & DT_WORDBREAK) {
        for (Line& l : WrapParagraph(stripped, Rect.Width(), layout)) lines.push_back(l);
      } else {
        lines.push_back(stripped);
      }
    }
  }
  int lh = layout.LineHeight();
  int widest = 0;
  for (Line& l : lines) {
    l.Width = layout.Measure(l.Text);
    widest = std::max(widest, l.Width);
  }
  int height = lh * static_cast<int>(lines.size());
  if (Format & DT_CALCRECT) {
    // The widest line sets the right edge, so a word too long to wrap can make Rect wider than it
    // was.
    Rect.Right = Rect.Left + widest;
    Rect.Bottom = Rect.Top + height;
    return height;
  }
  int y = Rect.Top;
  // Vertical placement applies to single lines only. With Top 10, height 30 and line height 16,
  // DT_VCENTER gives y = 17; DT_BOTTOM wins if both are set.
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER) y = Rect.Top + (Rect.Height() - lh) / 2;
    if (Format & DT_BOTTOM) y = Rect.Bottom - lh;
  }
  bool clip = !(Format & DT_NOCLIP);
  // Undone by PopOrigin after the loop, so a return added in between would leave the clip in
  // force.
  if (clip) DC->IntersectClip(Rect);
  for (const Line& l : lines) {
    int x = Rect.Left;
    if (Format & DT_CENTER) x = Rect.Left + (Rect.Width() - l.Width) / 2;
    if (Format & DT_RIGHT) x = Rect.Right - l.Width;
    // Paints only behind the line's own width, before its text, and leaves the rest of Rect as it
    // was.
    if (DC->BkMode == OPAQUE) {
      TBrush saved = DC->Brush;
      DC->Brush = TBrush{DC->BkColor, TBrushStyle::bsSolid};
      DC->FillRect({x, y, x + l.Width, y + lh});
      DC->Brush = saved;
    }
    layout.Run(x, y, l.Text, l.Underline, true);
    y += lh;
  }
  if (clip) DC->PopOrigin();
  // Here the result is the distance from Rect.Top to the bottom of the placed text: 17 + 16 - 10 =
  // 23 in the example above.
  if (Format & DT_SINGLELINE && Format & (DT_VCENTER | DT_BOTTOM)) return y - Rect.Top;
  return height;
}

// Draws a highlight copy one pixel down and right, then the shadow-coloured text over it; the
// other order would cover the face. DrawText takes its rectangle by reference, hence the two
// copies.
void DrawDisabledText(HDC DC, const String& Text, const TRect& Rect, uint32_t Format) {
  TRect shade = Rect, face = Rect;
  shade.Offset(1, 1);
  SetTextColor(DC, clBtnHighlight);
  DrawText(DC, Text, shade, Format);
  SetTextColor(DC, clBtnShadow);
  DrawText(DC, Text, face, Format);
}

// Paints the background first, then the text. Dx, if given, must hold an advance for each UTF-16
// unit of Text.
bool ExtTextOut(HDC DC, int X, int Y, uint32_t Options, const TRect* Rect, const String& Text, const int* Dx) {
  if (!DC) return false;
  TBrush saved = DC->Brush;
  if ((Options & ETO_OPAQUE) && Rect) {
    DC->Brush = TBrush{DC->BkColor, TBrushStyle::bsSolid};
    DC->FillRect(*Rect);
  }
  bool clip = (Options & ETO_CLIPPED) && Rect;
  if (clip) DC->IntersectClip(*Rect);
  TSize size;
  GetTextExtentPoint32(DC, Text, size);
  // With ETO_OPAQUE the fill of Rect above stands in for this one behind the text.
  if (DC->BkMode == OPAQUE && !(Options & ETO_OPAQUE)) {
    DC->Brush = TBrush{DC->BkColor, TBrushStyle::bsSolid};
    DC->FillRect({X, Y, X + size.cx, Y + size.cy});
  }
  if (Dx) {
    // Explicit advances: each character at its own place.
    int x = X;
    for (size_t i = 0; i < Text.size(); ++i) {
      DC->DrawTextLine(x, Y, Text.substr(i, 1), DC->Font, DC->TextColor, -1, true);
      x += Dx[i];
    }
  } else {
    DC->DrawTextLine(X, Y, Text, DC->Font, DC->TextColor, -1, true);
  }
  if (clip) DC->PopOrigin();
  DC->Brush = saved;
  return true;
}

bool TextOut(HDC DC, int X, int Y, const String& Text) { return ExtTextOut(DC, X, Y, 0, nullptr, Text); }

bool GetTextExtentPoint32(HDC DC, const String& Text, TSize& Size) {
  if (!DC) return false;
  // Measures with an unrotated copy of the font, so a slanted text reports its length and height
  // along its own baseline; the last argument false means nothing is drawn.
  TFont upright(DC->Font);
  upright.SetOrientation(0);
  Size.cx = DC->DrawTextLine(0, 0, Text, upright, clBlack, -1, false);
  Size.cy = DC->MetricsOf(upright).tmHeight;
  return true;
}

bool GetTextMetrics(HDC DC, TTextMetric& Metrics) {
  if (!DC) return false;
  Metrics = DC->TextMetrics();
  return true;
}

int SetTextCharacterExtra(HDC DC, int Extra) {
  // Zero is a valid earlier spacing, so failure needs a value of its own.
  if (!DC) return static_cast<int>(0x80000000);
  int old = DC->TextCharacterExtra;
  DC->TextCharacterExtra = Extra;
  return old;
}

int GetTextCharacterExtra(HDC DC) { return DC ? DC->TextCharacterExtra : 0; }

// This setter and the two after it need a DC that is not null. They return the old value so that a
// caller can restore it.
TColor SetTextColor(HDC DC, TColor Color) {
  TColor old = DC->TextColor;
  DC->TextColor = Color;
  return old;
}

TColor SetBkColor(HDC DC, TColor Color) {
  TColor old = DC->BkColor;
  DC->BkColor = Color;
  return old;
}

int SetBkMode(HDC DC, int Mode) {
  int old = DC->BkMode;
  DC->BkMode = Mode;
  return old;
}

bool FillRect(HDC DC, const TRect& Rect, TColor Color) {
  if (!DC) return false;
  TBrush saved = DC->Brush;
  DC->Brush = TBrush{Color, TBrushStyle::bsSolid};
  DC->FillRect(Rect);
  DC->Brush = saved;
  return true;
}

bool DrawEdge(HDC DC, TRect& Rect, uint32_t Edge, uint32_t Flags) {
  if (!DC) return false;
  // Works on a copy, so the caller's Rect stays the same unless BF_ADJUST asks for the inner
  // rectangle.
  TRect r = Rect;
  // Draws one frame a pixel thick and shrinks r on the drawn sides, so the second ring lands
  // inside the first. Two full rings turn (0, 0, 10, 10) into (2, 2, 8, 8).
  auto ring = [&](int tl, int br) {
    if (Flags & BF_MONO) tl = br = 6;  // COLOR_WINDOWFRAME
    if (Flags & BF_FLAT) tl = br = COLOR_BTNSHADOW;
    TColor topLeft = static_cast<TColor>(GetSysColor(tl)), bottomRight = static_cast<TColor>(GetSysColor(br));
    if (Flags & BF_TOP) FillRect(DC, {r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
    if (Flags & BF_LEFT) FillRect(DC, {r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
    // Bottom and right come after top and left, so the top-right and bottom-left corners take the
    // bottomRight colour.
    if (Flags & BF_BOTTOM) FillRect(DC, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    if (Flags & BF_RIGHT) FillRect(DC, {r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
    if (Flags & BF_LEFT) ++r.Left;
    if (Flags & BF_TOP) ++r.Top;
    if (Flags & BF_RIGHT) --r.Right;
    if (Flags & BF_BOTTOM) --r.Bottom;
  };
  if (Edge & BDR_RAISEDOUTER)
    ring(COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  else if (Edge & BDR_SUNKENOUTER)
    ring(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  if (Edge & BDR_RAISEDINNER)
    ring(COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  else if (Edge & BDR_SUNKENINNER)
    ring(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  // Fills what the rings left over, so it has to follow them.
  if (Flags & BF_MIDDLE) FillRect(DC, r, static_cast<TColor>(GetSysColor(COLOR_BTNFACE)));
  if (Flags & BF_ADJUST) Rect = r;
  return true;
}

bool DrawFrameControl(HDC DC, TRect& Rect, uint32_t Type, uint32_t State) {
  if (!DC || Type != DFC_BUTTON) return false;
  TRect r = Rect;
  // BF_ADJUST changes only the local r; the caller sees the inner rectangle just when
  // DFCS_ADJUSTRECT is set.
  DrawEdge(DC, r, (State & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  if (State & DFCS_ADJUSTRECT) Rect = r;
  return true;
}

bool DrawFocusRect(HDC DC, const TRect& Rect) {
  if (!DC || Rect.IsEmpty()) return false;
  auto invert = [&](int x, int y) {
    TColor c = DC->Pixel(x, y);
    // Inverting the colour means that a second call with the same rectangle removes the frame.
    // Pixels that read as clNone are left alone.
    if (c != clNone) DC->SetPixel(x, y, static_cast<TColor>(~static_cast<uint32_t>(c) & 0xFFFFFF));
  };
  // Every other pixel along the border, starting at the top-left corner.
  for (int x = Rect.Left; x < Rect.Right; x += 2) {
    invert(x, Rect.Top);
    if ((x - Rect.Left + Rect.Height() - 1) % 2 == 0) invert(x, Rect.Bottom - 1);
  }
  for (int y = Rect.Top + 1; y < Rect.Bottom - 1; ++y) {
    if ((y - Rect.Top) % 2 == 0) invert(Rect.Left, y);
    if ((y - Rect.Top + Rect.Width() - 1) % 2 == 0) invert(Rect.Right - 1, y);
  }
  return true;
}

bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, uint32_t Rop) {
  if (!Dest) return false;
  uint32_t pattern = ColorToRGB(Dest->Brush.Color);
  // Compares table entries that differ only in the source bit. PATCOPY (0xF0) has equal pairs and
  // needs no source, while SRCCOPY (0xCC) does.
  bool usesSource = ((Rop >> 2) ^ Rop) & 0x330000;
  if (usesSource && !Source) return false;
  // Read the source first: it may be the destination itself.
  std::vector<uint32_t> src;
  if (usesSource) {
    src.resize(static_cast<size_t>(std::max(Width, 0)) * std::max(Height, 0));
    uint32_t srcBk = ColorToRGB(Source->BkColor);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        TColor c = Source->Pixel(SX + x, SY + y);
        uint32_t v = c == clNone ? 0 : ColorToRGB(c);
        // From monochrome to colour, black becomes the destination's text colour and other values
        // its background colour. The other way, pixels in the source's background colour become
        // white and the rest black.
        if (Source->Monochrome && !Dest->Monochrome)
          v = v == 0 ? ColorToRGB(Dest->TextColor) : ColorToRGB(Dest->BkColor);
        else if (!Source->Monochrome && Dest->Monochrome)
          v = v == srcBk ? 0xFFFFFF : 0;
        src[static_cast<size_t>(y) * Width + x] = v;
      }
  }
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      TColor d = Dest->Pixel(X + x, Y + y);
      // A destination pixel that reads as clNone is skipped.
      if (d == clNone) continue;
      uint32_t s = usesSource ? src[static_cast<size_t>(y) * Width + x] : 0;
      uint32_t r = Ternary(Rop, pattern, s, ColorToRGB(d));
      Dest->SetPixel(X + x, Y + y, static_cast<TColor>(r));
    }
  return true;
}

bool PatBlt(HDC Dest, int X, int Y, int Width, int Height, uint32_t Rop) {
  // Passes no source, so BitBlt returns false for an operation that needs one.
  return BitBlt(Dest, X, Y, Width, Height, nullptr, 0, 0, Rop);
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  if (!DC) return 0;
  DC->IntersectClip({Left, Top, Right, Bottom});
  // Tests the clip left after the intersection, so a rectangle wholly outside the old clip gives
  // 1.
  return DC->ClipRect().IsEmpty() ? 1 : 2;  // NULLREGION or SIMPLEREGION
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
  if (!DC) return 0;
  DC->ExcludeClip({Left, Top, Right, Bottom});
  // 3 is COMPLEXREGION, given whenever something remains, even if the remainder is a plain
  // rectangle.
  return DC->ClipRect().IsEmpty() ? 1 : 3;
}

}  // namespace wz
