#pragma once
#include <memory>
#include <vector>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/button_element.h"
#include "platform/vcl/image_list.h"

namespace wz {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// The images of a glyph sheet, in this order from the left.
enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum class TButtonStyle { bsAutoDetect, bsWin31, bsNew };

// An image list of one glyph size whose slots are reused: a deleted image's slot stays for the
// next image.
class TGlyphList : public TImageList {
  WZ_CLASS(TGlyphList, TImageList)
public:
  TGlyphList(int AWidth, int AHeight) : TImageList(nullptr, AWidth, AHeight) {}

  // The first free slot, made when there is none, taken.
  int AllocateIndex();
  // Puts a copy of Image into a free slot; answers the slot.
  int AddMasked(TBitmap& Image, TColor MaskColor) override;
  // Frees the slot; its image stays for reuse.
  void Delete(int Index) override;
  // Slots in use.
  int Count() const { return FCount; }

private:
  std::vector<bool> FUsed;  // slot in use
  int FCount = 0;
};

// The glyph lists of every button, one per size. One process-wide instance (GlyphCache), made by
// the first glyph and freed when a glyph goes while the cache holds no list.
class TGlyphCache {
public:
  // The last-made list of exactly that size, or a new one.
  TGlyphList* GetList(int AWidth, int AHeight);
  // A list with no image in use leaves the cache and is freed.
  void ReturnList(TGlyphList* List);
  bool Empty() const { return FGlyphLists.empty(); }

private:
  std::vector<std::unique_ptr<TGlyphList>> FGlyphLists;
};

TGlyphCache* TEST_GlyphCache();

// One button's glyph sheet: up to four images side by side in TButtonState order. Each state's
// image is made on first drawing and kept in the shared list of its size until the sheet changes.
class TButtonGlyph {
public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  TBitmap& Glyph() { return *FOriginal; }
  // Copies the sheet (nullptr: none); a sheet whose width is a whole multiple of its height holds
  // that many images, or one when that would be more than four.
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  TColor TransparentColor() const { return FTransparentColor; }
  // Gives every image back to its list.
  void Invalidate();

  // The glyph's top-left and the caption's rectangle for the layout inside Client, moved by Offset.
  // Margin -1 centres glyph and caption together; Spacing -1 spreads them.
  void CalcButtonLayout(TCanvas& Canvas, const TRect& Client, TPoint Offset, const String& Caption,
                        TButtonLayout Layout, int Margin, int Spacing, TPoint& GlyphPos, TRect& TextBounds);
  // Lays out, draws the glyph and the caption; answers the caption's rectangle.
  TRect Draw(TCanvas& Canvas, const TRect& Client, TPoint Offset, const String& Caption, TButtonLayout Layout,
             int Margin, int Spacing, TButtonState State, bool Transparent, uint32_t TextFlags);
  // The slot of the state's image in the glyph list, made when missing; -1 without a sheet.
  int CreateButtonGlyph(TButtonState State);
  TGlyphList* GlyphList() const { return FGlyphList; }

  bool FPaintOnGlass = false;
  TThemedButton FThemeDetails = TThemedButton::tbPushButtonNormal;
  bool FThemesEnabled = false;   // draw through the style
  bool FThemeTextColor = false;  // take the caption colour from the style
  TNotifyEvent OnChange;

private:
  void GlyphChanged();
  void DrawButtonGlyph(TCanvas& Canvas, TPoint GlyphPos, TButtonState State, bool Transparent);
  void DrawButtonText(TCanvas& Canvas, const String& Caption, TRect TextBounds, TButtonState State, uint32_t TextFlags);

  std::unique_ptr<TBitmap> FOriginal;
  TGlyphList* FGlyphList = nullptr;  // in the cache; nullptr until first drawn
  int FIndexs[4] = {-1, -1, -1, -1};
  TColor FTransparentColor = 0x008080;  // olive until a sheet says otherwise
  int FNumGlyphs = 1;
};

}  // namespace wz
