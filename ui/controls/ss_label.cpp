/*
 * Shows a caption with extra pixels between its characters and fits the label to it, by one route
 * for both: AdjustBounds and Paint call DoDrawText, with DT_CALCRECT where they only measure.
 * DoDrawText sets the font and colour, then DrawPitchText chooses between even spreading, drawing
 * character by character, and the system's DrawText with its own spacing. The canvas is shared
 * state: with SelfPitch on, a read of Pitch() measures the caption again and so resets the
 * canvas's font and character spacing. The pitch must therefore be read before any spacing is put
 * on the canvas.
 */
#include "ui/controls/ss_label.h"

#include <algorithm>
#include <vector>

#include "foundation/system/os_version.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/vcl/style_service.h"

namespace wz {

namespace {

constexpr int kColorWindowText = 8;
constexpr int kColorGrayText = 17;

// The characters of a text, a surrogate pair being one.
std::vector<String> SplitChars(const String& s) {
  std::vector<String> chars;
  for (size_t i = 0; i < s.size();) {
    size_t n =
        (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ? 2 : 1;
    chars.push_back(s.substr(i, n));
    i += n;
  }
  return chars;
}

int CharCount(const String& s) { return static_cast<int>(SplitChars(s).size()); }

// CR LF and lone LF become CR.
String NormalizeBreaks(const String& s) {
  String out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Skipping the CR leaves the LF to be turned into a CR on the next line, so CR LF gives one
    // break, not two: CR LF LF becomes CR CR.
    if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    out += s[i] == u'\n' ? u'\r' : s[i];
  }
  return out;
}

std::vector<String> SplitAtCr(const String& s) {
  std::vector<String> pieces;
  size_t start = 0;
  for (size_t cr; (cr = s.find(u'\r', start)) != String::npos; start = cr + 1)
    pieces.push_back(s.substr(start, cr - start));
  pieces.push_back(s.substr(start));
  return pieces;
}

uint32_t AlignmentFlag(TAlignment a) {
  switch (a) {
    case TAlignment::taRightJustify: return DT_RIGHT;
    case TAlignment::taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

const bool kRegistered = [] {
  RegisterStandardClasses();  // the rules of the platform's label first
  TPropRegistrar<TssLabel> p;
  p.Int(
      u"Pitch", [](TssLabel* l, int v) { l->SetPitch(v); },
      [](const TssLabel* l) { return const_cast<TssLabel*>(l)->Pitch(); });
  p.Bool(
      u"AlignmentOptions.SelfPitch",
      [](TssLabel* l, bool v) {
        l->AlignmentOptions().ReadProperty(u"SelfPitch", TPropValue::OfIdent(v ? u"True" : u"False"));
      },
      [](const TssLabel* l) { return l->AlignmentOptions().SelfPitch(); });
  p.Bool(
      u"WordWrap", [](TssLabel* l, bool v) { l->SetWordWrap(v); }, [](const TssLabel* l) { return l->WordWrap(); });
  p.Bool(
      u"OldStyle", [](TssLabel* l, bool v) { l->SetOldStyle(v); }, [](const TssLabel* l) { return l->OldStyle(); });
  p.Bool(
      u"AutoSize", [](TssLabel* l, bool v) { l->SetAutoSize(v); }, [](const TssLabel* l) { return l->AutoSize(); });
  p.Defaults({{u"Pitch", TPropValue::OfInt(0)},
              {u"AlignmentOptions.SelfPitch", PropBool(false)},
              {u"WordWrap", PropBool(false)},
              {u"OldStyle", PropBool(false)},
              {u"AutoSize", PropBool(true)}});
  RegisterClass(TssLabel::StaticClass(), [](TComponent* o) { return new TssLabel(o); });
  return true;
}();

}  // namespace

void TssAlignmentOptions::Assign(const TObject* Source) {
  if (auto* other = dynamic_cast<const TssAlignmentOptions*>(Source)) SetSelfPitch(other->SelfPitch());
}

bool TssAlignmentOptions::ReadProperty(const String& Name, const TPropValue& Value) {
  if (!SameIdent(Name, u"SelfPitch")) return false;
  SetSelfPitch(Value.AsBoolean());
  return true;
}

void TssAlignmentOptions::WritePublished(TPropertyWriter& Writer) const {
  if (FSelfPitch) Writer.Write(u"SelfPitch", TPropValue::OfIdent(u"True"));
}

void TssAlignmentOptions::SetSelfPitch(bool Value) {
  if (Value == FSelfPitch) return;
  // Stored before SetPitch is called, because the measuring that SetPitch sets off asks for
  // SelfPitch again.
  FSelfPitch = Value;
  if (auto* label = dynamic_cast<TssLabel*>(FOwner); label && Value) label->SetPitch(label->CalcSelfPitch());
}

TssLabel::TssLabel(TComponent* AOwner)
    : TLabel(AOwner),
      FAlignmentOptions(std::make_unique<TssAlignmentOptions>(this)),
      FisAboveXP(TssOSVer().isAboveWinXP()) {
  (void)kRegistered;
}

TssLabel::~TssLabel() = default;

int TssLabel::Pitch() {
  // The result is kept in FPitch, so a value given to SetPitch while SelfPitch is on lasts only
  // until the next read.
  if (FAlignmentOptions->SelfPitch()) FPitch = CalcSelfPitch();
  return FPitch;
}

void TssLabel::SetPitch(int Value) {
  FPitch = Value;
  Invalidate();
  AdjustBounds();
}

void TssLabel::SetWordWrap(bool Value) {
  if (Value == TCustomLabel::WordWrap) return;
  TCustomLabel::WordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TssLabel::SetOldStyle(bool Value) {
  FOldStyle = Value;
  Invalidate();
}

void TssLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}

void TssLabel::Loaded() {
  TLabel::Loaded();
  // AdjustBounds returns at once while csReading is set; the sizing skipped then is made up for
  // here.
  AdjustBounds();
}

void TssLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      Invalidate();
      AdjustBounds();
      return;
    case CM_FONTCHANGED:
      TLabel::WndProc(Message);
      AdjustBounds();
      return;
    default: TLabel::WndProc(Message);
  }
}

TCanvas& TssLabel::TextCanvas() {
  TCanvas& canvas = Canvas();
  // Pitch and lines are measured in the middle of drawing, after DoDrawText has chosen a
  // highlight, shadow or style colour; assigning the label's font alone would overwrite that
  // colour.
  TColor color = canvas.Font.Color();
  canvas.Font = Font();
  canvas.Font.SetColor(color);
  return canvas;
}

int TssLabel::CalcSelfPitch() {
  String caption = Caption();
  int n = CharCount(caption);
  if (n < 2) return 0;
  TCanvas& canvas = TextCanvas();
  SetTextCharacterExtra(&canvas, 0);
  // Whole pixels only: 4 characters measuring 68 in a width of 100 leave 32 for 3 gaps, so the
  // pitch is 10 and DrawPitchText finds 2 pixels spare.
  return std::max(0, (Width() - canvas.TextWidth(caption)) / (n - 1));
}

void TssLabel::GetCaptionLines(TStringList& Lines) {
  Lines.Clear();
  for (const String& piece : SplitAtCr(NormalizeBreaks(Caption()))) Lines.Add(piece);
}

void TssLabel::LayoutLines(TStringList& Lines, const TRect& Rect) {
  Lines.Clear();
  int pitch = Pitch();
  for (const String& piece : SplitAtCr(NormalizeBreaks(Caption())))
    if (!piece.empty()) AddWrappedLine(Lines, piece, Rect, pitch);
}

// Breaks between characters, not at words; every line holds at least one character.
void TssLabel::AddWrappedLine(TStringList& Lines, const String& Piece, const TRect& Rect, int Pitch) {
  if (!WordWrap()) {
    Lines.Add(Piece);
    return;
  }
  TCanvas& canvas = TextCanvas();
  std::vector<String> chars = SplitChars(Piece);
  // With centre or right alignment the first character of a line counts one pixel less. Take
  // characters 10 wide, pitch 2 and a width of 47: centred, 11 + 12 + 12 + 12 = 47 fits four;
  // left-aligned, the fourth would make 48 and starts a new line.
  int less = Alignment == TAlignment::taLeftJustify ? 0 : 1;
  // Needs a piece that is not empty, which LayoutLines sees to.
  String line = chars[0];
  int lineWidth = canvas.TextWidth(chars[0]) + Pitch - less;
  for (size_t i = 1; i < chars.size(); ++i) {
    int nextWidth = canvas.TextWidth(chars[i]) + Pitch;
    if (lineWidth + nextWidth <= Rect.Width()) {
      line += chars[i];
      lineWidth += nextWidth;
    } else {
      Lines.Add(line);
      line = chars[i];
      lineWidth = nextWidth - less;
    }
  }
  if (!line.empty()) Lines.Add(line);
}

void TssLabel::Paint() {
  TCanvas& canvas = Canvas();
  if (!Transparent) {
    canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
    canvas.FillRect(ClientRect());
  }
  canvas.Brush.Style = TBrushStyle::bsClear;
  TRect r = ClientRect();
  uint32_t flags = (WordWrap() ? DT_WORDBREAK : 0) | DT_EXPANDTABS;
  if (Layout != TTextLayout::tlTop) {
    // A copy, since DT_CALCRECT overwrites the rectangle. With a height of 40 and a text 16 high,
    // 24 is left: the centre layout moves down by 12, the bottom layout by 24.
    TRect calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    int room = Height() - calc.Bottom;
    r.Offset(0, Layout == TTextLayout::tlBottom ? room : room / 2);
  }
  // The pitch after the last character would stand between the text and the right edge; evenly
  // spread characters fill the label's own width, whatever the alignment.
  if (Pitch() > 0 && Alignment != TAlignment::taLeftJustify && !FAlignmentOptions->SelfPitch()) r.Right += Pitch();
  DoDrawText(r, flags | AlignmentFlag(Alignment));
}

void TssLabel::DoDrawText(TRect& Rect, uint32_t Flags) {
  String text = Caption();
  if ((Flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar && text == u"&"))) text += u' ';
  if (!ShowAccelChar) Flags |= DT_NOPREFIX;
  TCanvas& canvas = Canvas();
  canvas.Font = Font();
  bool styled = TStyleManager::IsCustomStyleActive() && (StyleElements() & seFont);
  if (styled)
    canvas.Font.SetColor(
        static_cast<TColor>(TStyleManager::GetSystemColor(Enabled() ? kColorWindowText : kColorGrayText)));
  if (Enabled() || styled) {
    DrawPitchText(canvas.Handle(), text, Rect, Flags);
    return;
  }
  // The highlight goes first, one pixel right and down, and the shadow is drawn over it at the
  // original place; in the other order the highlight would cover the letters.
  Rect.Offset(1, 1);
  canvas.Font.SetColor(clBtnHighlight);
  DrawPitchText(canvas.Handle(), text, Rect, Flags);
  Rect.Offset(-1, -1);
  canvas.Font.SetColor(clBtnShadow);
  DrawPitchText(canvas.Handle(), text, Rect, Flags);
}

int TssLabel::DrawPitchText(HDC DC, const String& Text, TRect& Rect, uint32_t Flags) {
  String caption = Caption();
  int n = CharCount(caption);
  // The branch below that uses the system's spacing leaves the pitch set on the canvas, and the
  // width measured next must be free of it.
  SetTextCharacterExtra(DC, 0);
  int pitch = Pitch();
  int spare = Rect.Width() - (pitch * (n - 1) + DC->TextWidth(caption));
  // CalcSelfPitch leaves a remainder when the gaps do not divide the free width. This path keeps
  // Rect unchanged even for DT_CALCRECT, so an auto-sized label keeps its size. A caption wider
  // than the label has pitch 0 and a negative spare, and goes on to plain drawing.
  if (FAlignmentOptions->SelfPitch() && spare > 0) return DrawEvenlySpread(DC, Rect, Flags, pitch, spare);
  int result = 0;
  if (FisAboveXP && pitch != 0) {
    DrawPitchLines(DC, Rect, Flags);
  } else {
    SetTextCharacterExtra(DC, pitch);
    result = DrawText(DC, Text, Rect, Flags);
  }
  // The measured width carries no spacing after the last character.
  if (FAutoSize) Rect.Right -= pitch;
  return result;
}

// The spare pixels go one each to the characters in the middle. Each character is drawn at its
// own left edge: with the label's centring or right alignment each would go to the middle, or the
// end, of what is left of the line, and the characters would crowd or pile up there.
int TssLabel::DrawEvenlySpread(HDC DC, const TRect& Rect, uint32_t Flags, int Pitch, int Spare) {
  String caption = Caption();
  TRect l = Rect;
  // As measuring leaves Rect whole on this path, Paint finds no room and shifts nothing; the
  // vertical place is worked out here instead.
  if (!FOldStyle) {
    int h = DC->TextHeight(caption);
    if (Layout == TTextLayout::tlCenter) l.Top = Rect.Top + (Rect.Bottom - h) / 2;
    if (Layout == TTextLayout::tlBottom) l.Top = Rect.Bottom - h;
  }
  uint32_t flags = Flags & ~(DT_CENTER | DT_RIGHT);
  std::vector<String> chars = SplitChars(caption);
  int n = static_cast<int>(chars.size());
  if (n <= 1) {
    l.Left = (Rect.Right - Rect.Left - DC->TextWidth(caption)) / 2;
    return DrawText(DC, caption, l, flags);
  }
  int m = n - 1;
  int gaps = m % 2 == 0 ? m : m + 1;
  int extra = m % 2 == 0 ? Spare : Spare + 1;
  extra += extra % 2;
  // The first character to get a pixel. For 4 characters with 2 spare, m is 3, gaps is 4 and extra
  // goes from 3 to 4, so first is 1: characters 1 and 2 each move on by one pixel, and with pitch
  // 10 the gaps are 11, 11 and 10. Character 0 stays at the left edge.
  int first = gaps / 2 - (extra - 2) / 2;
  int result = 0;
  for (int i = 0; i < n; ++i) {
    if (i >= first && Spare > 0) {
      ++l.Left;
      --Spare;
    }
    TRect cell = l;
    result = DrawText(DC, chars[i], cell, flags);
    l.Left += DC->TextWidth(chars[i]) + Pitch;
  }
  return result;
}

int TssLabel::DrawPitchLines(HDC DC, TRect& Rect, uint32_t Flags) {
  int pitch = Pitch();
  String caption = Caption();
  if (pitch == 0) return 0;
  if (caption.empty()) {
    // Measured as the blank it is given, so that an empty label keeps a steady size instead of
    // losing the pitch at every measurement.
    if (Flags & DT_CALCRECT) {
      Rect.Right = DC->TextWidth(u" ") + pitch;
      Rect.Bottom = DC->TextHeight(u" ");
    }
    return 0;
  }
  TStringList lines;
  LayoutLines(lines, Rect);
  int lineHeight = DC->TextHeight(caption);
  int count = lines.Count();
  if (Flags & DT_CALCRECT) {
    int widest = 0;
    // Counts a pitch after each character, the last included: 2 characters 10 wide with pitch 4
    // give 28. For an auto-sized label DrawPitchText then takes one pitch off, which leaves the 24
    // that are drawn.
    for (int i = 0; i < count; ++i) widest = std::max(widest, DC->TextWidth(lines[i]) + pitch * CharCount(lines[i]));
    Rect.Right = widest;
    Rect.Bottom = count * lineHeight;
    return count * lineHeight;
  }
  // Paint has put the alignment's flag into Flags, so the exclusive or clears it and each
  // character starts at the left of its cell. A caller that left the flag out would get it set
  // here.
  uint32_t format = Flags ^ AlignmentFlag(Alignment);
  TRect l = Rect;
  for (int i = 0; i < count; ++i) {
    std::vector<String> chars = SplitChars(lines[i]);
    int width = DC->TextWidth(lines[i]) + pitch * (static_cast<int>(chars.size()) - 1);
    l.Left = LineStartX(Rect, width, pitch);
    for (const String& c : chars) {
      TRect cell = l;
      DrawText(DC, c, cell, format);
      l.Left += DC->TextWidth(c) + pitch;
    }
    l.Top += lineHeight;
  }
  return count * lineHeight;
}

// Paint has already widened the rectangle by the pitch for right and centre alignment.
int TssLabel::LineStartX(const TRect& Rect, int Width, int Pitch) const {
  // For a label 100 wide, pitch 4 and a line of 24, Rect is 104 wide: right alignment starts at 76
  // and ends at 100, centring starts at 38 and leaves 38 on both sides.
  switch (Alignment) {
    case TAlignment::taRightJustify: return Rect.Right - Pitch - Width;
    case TAlignment::taCenter: return Rect.Left + (Rect.Right - Rect.Left - Pitch - Width) / 2;
    default: return Rect.Left;
  }
}

void TssLabel::AdjustBounds() {
  if ((ComponentState() & csReading) || !FAutoSize) return;
  TRect r = ClientRect();
  DoDrawText(r, (WordWrap() ? DT_WORDBREAK : 0) | DT_EXPANDTABS | DT_CALCRECT);
  int x = Left();
  // A label at 20, 100 wide, whose text needs 60, moves to 60, so its right edge stays at 120.
  if (Alignment == TAlignment::taRightJustify) x += Width() - r.Right;
  SetBounds(x, Top(), r.Right, r.Bottom);
}

}  // namespace wz
