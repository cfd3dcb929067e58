/*
 * Makes, caches and draws the images on buttons. A TButtonGlyph cuts its sheet into images for the
 * button states on demand, puts them in a TGlyphList shared by glyphs of the same size and
 * remembers their slots in FIndexs. A new sheet or image count goes through Invalidate, which
 * frees the slots before it returns the list, since a list with slots in use stays in the cache.
 * The shared cache has no lock, so glyphs belong on one thread.
 */
#include "ui/controls/ss_button_glyph.h"

#include "platform/vcl/canvas.h"

namespace wz {

namespace {

std::unique_ptr<TGlyphCache> GlyphCache;

// Paints Color where the image has pixels of From (through a monochrome mask, as the platform's
// disabled glyphs are made).
void PaintWhere(TBitmap& Target, TBitmap& Image, TColor From, TColor Color) {
  TBitmap mono;
  mono.Assign(Image);
  // The conversion to monochrome turns pixels of the brush colour into 1 and the others into 0, so
  // the brush must be in the device context before it.
  mono.Canvas().Brush = TBrush{From, TBrushStyle::bsSolid};
  mono.Canvas().Handle();
  mono.SetMonochrome(true);
  TCanvas& c = Target.Canvas();
  c.Brush = TBrush{Color, TBrushStyle::bsSolid};
  HDC dc = c.Handle();
  // With these two colours a 0 in the mask arrives as black and a 1 as white; the raster operation
  // keeps the target under black and paints the brush under white.
  SetTextColor(dc, clBlack);
  SetBkColor(dc, clWhite);
  BitBlt(dc, 0, 0, Image.Width(), Image.Height(), mono.Canvas().Handle(), 0, 0, ROP_DSPDxax);
}

}  // namespace

TGlyphCache* TEST_GlyphCache() { return GlyphCache.get(); }

// Slots that are used, free, used give slot 1; two used slots give a new slot 2 with a blank
// image. FUsed keeps one flag for each image in the list, and FCount is left to AddMasked.
int TGlyphList::AllocateIndex() {
  int slot = 0;
  while (slot < static_cast<int>(FUsed.size()) && FUsed[slot]) ++slot;
  if (slot == static_cast<int>(FUsed.size())) {
    TBitmap empty(Width(), Height());
    // The inherited version is named outright, since this class's AddMasked would call
    // AllocateIndex again without end.
    slot = TImageList::AddMasked(empty, clNone);
    FUsed.resize(slot + 1, false);
  }
  FUsed[slot] = true;
  return slot;
}

int TGlyphList::AddMasked(TBitmap& Image, TColor MaskColor) {
  int slot = AllocateIndex();
  ReplaceMasked(slot, Image, MaskColor);
  ++FCount;
  return slot;
}

void TGlyphList::Delete(int Index) {
  // A slot that is already free is ignored, so a repeated Delete can't lower FCount twice.
  if (Index < 0 || Index >= static_cast<int>(FUsed.size()) || !FUsed[Index]) return;
  FUsed[Index] = false;
  --FCount;
}

TGlyphList* TGlyphCache::GetList(int AWidth, int AHeight) {
  for (auto it = FGlyphLists.rbegin(); it != FGlyphLists.rend(); ++it)
    if ((*it)->Width() == AWidth && (*it)->Height() == AHeight) return it->get();
  // Each list has its own heap block, so pointers held by glyphs stay valid when the vector grows.
  FGlyphLists.push_back(std::make_unique<TGlyphList>(AWidth, AHeight));
  return FGlyphLists.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* List) {
  if (!List || List->Count() != 0) return;
  for (auto it = FGlyphLists.begin(); it != FGlyphLists.end(); ++it)
    if (it->get() == List) {
      // This destroys the list. A glyph adds an image right after it takes a list, so a count of
      // zero means that no other glyph draws from it.
      FGlyphLists.erase(it);
      return;
    }
}

TButtonGlyph::TButtonGlyph() : FOriginal(std::make_unique<TBitmap>()) {
  if (!GlyphCache) GlyphCache = std::make_unique<TGlyphCache>();
}

TButtonGlyph::~TButtonGlyph() {
  Invalidate();
  if (GlyphCache && GlyphCache->Empty()) GlyphCache.reset();
}

void TButtonGlyph::Invalidate() {
  for (int& index : FIndexs) {
    if (index != -1 && FGlyphList) FGlyphList->Delete(index);
    index = -1;
  }
  // ReturnList may free the list, so the pointer is dropped right after it.
  if (GlyphCache) GlyphCache->ReturnList(FGlyphList);
  FGlyphList = nullptr;
}

void TButtonGlyph::GlyphChanged() {
  FTransparentColor = FOriginal->EffectiveTransparentColor();
  Invalidate();
  if (OnChange) OnChange(nullptr);
}

// A 32x16 sheet gives two images, an 80x16 sheet would give five and so counts as one, and a 20x16
// sheet keeps the earlier count. OnChange first runs with the old count, then again from
// SetNumGlyphs when the width fits.
void TButtonGlyph::SetGlyph(TBitmap* Value) {
  Invalidate();
  if (Value) {
    FOriginal->Assign(*Value);
  } else {
    FOriginal = std::make_unique<TBitmap>();
  }
  GlyphChanged();
  if (FOriginal->Height() > 0) {
    FTransparentColor = FOriginal->EffectiveTransparentColor();
    if (FOriginal->Width() % FOriginal->Height() == 0) {
      int glyphs = FOriginal->Width() / FOriginal->Height();
      SetNumGlyphs(glyphs > 4 ? 1 : glyphs);
    }
  }
}

void TButtonGlyph::SetNumGlyphs(int Value) {
  // The count divides the sheet's width in drawing and layout, so zero must not get in.
  if (Value <= 0) return;
  Invalidate();
  FNumGlyphs = Value;
  GlyphChanged();
}

int TButtonGlyph::CreateButtonGlyph(TButtonState State) {
  // Without a third image, the pressed state shares the slot of bsUp instead of storing a second
  // copy.
  if (State == TButtonState::bsDown && FNumGlyphs < 3) State = TButtonState::bsUp;
  int& slot = FIndexs[static_cast<int>(State)];
  if (slot != -1) return slot;
  if (FOriginal->Width() == 0 || FOriginal->Height() == 0) return -1;
  int width = FOriginal->Width() / FNumGlyphs, height = FOriginal->Height();
  if (!FGlyphList) {
    // The destructor of another glyph may have freed the empty cache while this one, not yet
    // drawn, lived on.
    if (!GlyphCache) GlyphCache = std::make_unique<TGlyphCache>();
    FGlyphList = GlyphCache->GetList(width, height);
  }
  TRect cell{0, 0, width, height};
  TBitmap image(width, height);
  image.Palette = FOriginal->Palette;
  image.Canvas().Brush = TBrush{clBtnFace, TBrushStyle::bsSolid};
  image.Canvas().FillRect(cell);
  // In a 32x16 sheet of two, bsDisabled starts at x 16, while bsExclusive has no image of its own
  // and uses the first.
  int from = static_cast<int>(State) < FNumGlyphs ? static_cast<int>(State) : 0;
  TRect source = Bounds(from * width, 0, width, height);
  if (State != TButtonState::bsDisabled) {
    image.Canvas().CopyRect(cell, FOriginal->Canvas(), source);
    bool fixed = FOriginal->TransparentColor != clDefault;
    slot = FGlyphList->AddMasked(image, fixed ? FTransparentColor : clDefault);
    return slot;
  }
  TBitmap picture(width, height);
  picture.Canvas().CopyRect(cell, FOriginal->Canvas(), source);
  if (FNumGlyphs == 1) {
    // Embossed from the image's black pixels: highlight one pixel right and down, shadow in place.
    TBitmap mono;
    mono.Assign(picture);
    mono.Canvas().Brush = TBrush{clBlack, TBrushStyle::bsSolid};
    mono.Canvas().Handle();
    mono.SetMonochrome(true);
    // The shadow comes last so that it covers the highlight where they overlap.
    for (auto [offset, color] : {std::pair{1, clBtnHighlight}, std::pair{0, clBtnShadow}}) {
      TCanvas& c = image.Canvas();
      c.Brush = TBrush{color, TBrushStyle::bsSolid};
      HDC dc = c.Handle();
      SetTextColor(dc, clBlack);
      SetBkColor(dc, clWhite);
      BitBlt(dc, offset, offset, width, height, mono.Canvas().Handle(), 0, 0, ROP_DSPDxax);
    }
  } else {
    // The sheet's own disabled image in the system's colours.
    image.Canvas().CopyRect(cell, picture.Canvas(), cell);
    // The masks are taken from picture, not from the image being recoloured, so a changed pixel
    // can't match a later pass. If the transparent colour is itself white or gray, the last pass
    // wins.
    PaintWhere(image, picture, clWhite, clBtnHighlight);
    PaintWhere(image, picture, clGray, clBtnShadow);
    PaintWhere(image, picture, FTransparentColor, clBtnFace);
  }
  slot = FGlyphList->AddMasked(image, clDefault);
  return slot;
}

void TButtonGlyph::CalcButtonLayout(TCanvas& Canvas, const TRect& Client, TPoint Offset, const String& Caption,
                                    TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos,
                                    TRect& TextBounds) {
  TPoint clientSize{Client.Width(), Client.Height()};
  TPoint glyphSize{};
  if (!FOriginal->Empty()) glyphSize = {FOriginal->Width() / FNumGlyphs, FOriginal->Height()};
  TPoint textSize{};
  TextBounds = TRect{};
  if (!Caption.empty()) {
    TextBounds = TRect{0, 0, Client.Width(), 0};
    DrawText(Canvas.Handle(), Caption, TextBounds, DT_CALCRECT);
    textSize = {TextBounds.Width(), TextBounds.Height()};
  }
  bool horizontal = Layout == TButtonLayout::blGlyphLeft || Layout == TButtonLayout::blGlyphRight;
  TPoint textPos{};
  if (horizontal) {
    GlyphPos.Y = (clientSize.Y - glyphSize.Y + 1) / 2;
    textPos.Y = (clientSize.Y - textSize.Y + 1) / 2;
  } else {
    GlyphPos.X = (clientSize.X - glyphSize.X + 1) / 2;
    textPos.X = (clientSize.X - textSize.X + 1) / 2;
  }
  // A lone glyph or caption has no gap. This also turns a Spacing of -1 into 0, so that Margin -1
  // centres it instead of dividing by three.
  if (textSize.X == 0 || glyphSize.X == 0) Spacing = 0;
  int client = horizontal ? clientSize.X : clientSize.Y;
  int glyph = horizontal ? glyphSize.X : glyphSize.Y;
  int text = horizontal ? textSize.X : textSize.Y;
  // Take a client width of 100, a glyph of 16 and text of 40. Both at -1 give (100 - 56) / 3 = 14
  // for margin and gap; Margin -1 with Spacing 4 gives a margin of 41 / 2 = 20; Margin 4 with
  // Spacing -1 gives a gap of (80 - 40) / 2 = 20.
  if (Margin == -1) {
    if (Spacing == -1) {
      Margin = (client - (glyph + text)) / 3;
      Spacing = Margin;
    } else {
      Margin = (client - (glyph + Spacing + text) + 1) / 2;
    }
  } else if (Spacing == -1) {
    Spacing = ((client - (Margin + glyph)) - text) / 2;
  }
  switch (Layout) {
    case TButtonLayout::blGlyphLeft:
      GlyphPos.X = Margin;
      textPos.X = GlyphPos.X + glyphSize.X + Spacing;
      break;
    case TButtonLayout::blGlyphRight:
      GlyphPos.X = clientSize.X - Margin - glyphSize.X;
      textPos.X = GlyphPos.X - Spacing - textSize.X;
      break;
    case TButtonLayout::blGlyphTop:
      GlyphPos.Y = Margin;
      textPos.Y = GlyphPos.Y + glyphSize.Y + Spacing;
      break;
    case TButtonLayout::blGlyphBottom:
      GlyphPos.Y = clientSize.Y - Margin - glyphSize.Y;
      textPos.Y = GlyphPos.Y - Spacing - textSize.Y;
      break;
  }
  GlyphPos.X += Client.Left + Offset.X;
  GlyphPos.Y += Client.Top + Offset.Y;
  TextBounds = Bounds(textPos.X + Client.Left + Offset.X, textPos.Y + Client.Top + Offset.Y, textSize.X, textSize.Y);
}

void TButtonGlyph::DrawButtonGlyph(TCanvas& Canvas, TPoint GlyphPos, TButtonState State, bool Transparent) {
  if (FOriginal->Width() == 0 || FOriginal->Height() == 0) return;
  int slot = CreateButtonGlyph(State);
  if (slot < 0) return;
  bool clear = FThemesEnabled || Transparent || State == TButtonState::bsExclusive;
  FGlyphList->Draw(Canvas, GlyphPos.X, GlyphPos.Y, slot, clear ? clNone : clBtnFace);
}

void TButtonGlyph::DrawButtonText(TCanvas& Canvas, const String& Caption, TRect TextBounds, TButtonState State,
                                  uint32_t TextFlags) {
  Canvas.Brush.Style = TBrushStyle::bsClear;
  HDC dc = Canvas.Handle();
  if (FThemesEnabled) {
    TColor color = Canvas.Font.Color(), styled;
    // Disabled text takes the style's colour in any case, other states only with FThemeTextColor.
    // If the style supplies none, the font's colour stays.
    if (GetPushButtonTextColor(FThemeDetails, styled) && (State == TButtonState::bsDisabled || FThemeTextColor))
      color = styled;
    SetTextColor(dc, color);
    DrawText(dc, Caption, TextBounds, TextFlags | DT_CENTER | DT_VCENTER | DT_NOCLIP);
    return;
  }
  const uint32_t flags = DT_CENTER | DT_VCENTER;
  if (State != TButtonState::bsDisabled) {
    DrawText(dc, Caption, TextBounds, flags);
    return;
  }
  DrawDisabledText(dc, Caption, TextBounds, flags);
}

TRect TButtonGlyph::Draw(TCanvas& Canvas, const TRect& Client, TPoint Offset, const String& Caption,
                         TButtonLayout Layout, int Margin, int Spacing, TButtonState State, bool Transparent,
                         uint32_t TextFlags) {
  TPoint glyphPos;
  TRect textBounds;
  CalcButtonLayout(Canvas, Client, Offset, Caption, Layout, Margin, Spacing, glyphPos, textBounds);
  DrawButtonGlyph(Canvas, glyphPos, State, Transparent);
  DrawButtonText(Canvas, Caption, textBounds, State, TextFlags);
  return textBounds;
}

}  // namespace wz
