#pragma once
#include <memory>
#include <vector>

#include "platform/vcl/button.h"
#include "platform/vcl/owner_draw.h"
#include "platform/vcl/style_service.h"
#include "ui/controls/ss_button_glyph.h"

namespace wz {

enum class TBitBtnKind {
  bkxCustom,
  bkxOK,
  bkxCancel,
  bkxHelp,
  bkxYes,
  bkxNo,
  bkxClose,
  bkxAbort,
  bkxRetry,
  bkxIgnore,
  bkxAll
};

// What a kind brings to a button.
struct TBitBtnKindInfo {
  const char16_t* Caption;
  const char16_t* Bitmap;  // the glyph sheet's resource name
  TModalResult ModalResult;
  bool Default;
  bool Cancel;
};
const TBitBtnKindInfo& BitBtnKindInfo(TBitBtnKind Kind);
// The kind's glyph sheet from the library's resources, loaded once and kept until unload;
// nullptr for bkxCustom.
TBitmap* GetBitBtnGlyph(TBitBtnKind Kind);

// A push button that draws itself (owner draw) with an optional glyph beside its caption, and
// knows the predefined kinds (OK, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All), each
// with its caption, glyph, modal result and default or cancel role.
class TssOrgButtonHost3 : public TButton {
  WZ_CLASS(TssOrgButtonHost3, TButton)
public:
  explicit TssOrgButtonHost3(TComponent* AOwner);
  ~TssOrgButtonHost3() override;

  // A kind other than bkxCustom falls back to bkxCustom (and stays so) once Default, Cancel or
  // ModalResult no longer match it or a glyph was assigned by hand.
  TBitBtnKind Kind();
  void SetKind(TBitBtnKind Value);
  TBitmap& Glyph() { return FGlyph->Glyph(); }
  // A glyph assigned by hand (nullptr: none); the kind no longer describes the button.
  void SetGlyph(TBitmap* Value);
  int NumGlyphs() const { return FGlyph->NumGlyphs(); }
  // Values above 4 become 4.
  void SetNumGlyphs(int Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  // -1 or more; smaller values are ignored.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle Value);
  // The focused or default button, as the last focus change said.
  bool IsFocused() const { return FIsFocused; }

  TButtonGlyph& ButtonGlyph() { return *FGlyph; }
  // The glyph's palette (empty for a glyph without one).
  const std::vector<uint32_t>& GetPalette() const;
  void Click() override;
  void WndProc(TMessage& Message) override;

protected:
  friend class TssButtonStyleHook;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void SetButtonStyle(bool ADefault) override;
  virtual void DrawItem(const TDrawItemStruct& Item);
  // The flags the caption is drawn with under a style.
  uint32_t TextFlags() const;

  bool FMouseInControl = false;  // set by the style hook

private:
  std::unique_ptr<TButtonGlyph> FGlyph;
  TButtonStyle FStyle = TButtonStyle::bsAutoDetect;
  TBitBtnKind FKind = TBitBtnKind::bkxCustom;
  TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
  int FSpacing = 4;
  int FMargin = -1;
  bool FIsFocused = false;
  bool FModifiedGlyph = false;
};

// Paints the in-house buttons while a custom style is active.
class TssButtonStyleHook : public TStyleHook {
public:
  explicit TssButtonStyleHook(TWinControl* Control) : TStyleHook(Control) {}
  bool HandleMessage(TMessage& Message) override;

protected:
  void DrawButton(TCanvas& Canvas, bool MouseInControl);
};

}  // namespace wz
