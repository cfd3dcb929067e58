#pragma once
#include "platform/vcl/control.h"
#include "platform/vcl/persistent.h"

namespace wz {

// The design width of the forms, and the zoom width of the controls that size their own fonts.
// Nothing in the library sets the zoom width, so it stays 0 unless a host's control does.
inline constexpr int kZoomDesignWidth = 800;
int ZoomNowWidth();
void SetZoomNowWidth(int Width);

// How a control's font follows its text: with Zoom, shrunk so that MaxLength characters fit,
// starting from FontSize. A control carries it as its published "AutoZoomFont"; the form zoom
// engine leaves the font of such a control to the control while Zoom is on.
class TssZoomFont : public TPersistent {
  WZ_CLASS(TssZoomFont, TPersistent)
public:
  // The owner is the control the settings belong to; it is not owned.
  explicit TssZoomFont(TControl* AOwner) : FOwner(AOwner) {}

  TControl* Owner() const { return FOwner; }
  bool Zoom() const { return FZoom; }
  virtual void SetZoom(bool Value);
  int MaxLength() const { return FMaxLength; }
  virtual void SetMaxLength(int Value);
  int FontSize() const { return FFontSize; }
  virtual void SetFontSize(int Value);
  // Whether MaxLength and FontSize go into the form file: here only while Zoom is on.
  virtual bool IsMaxLengthStored() const { return FZoom; }

  bool ReadProperty(const String& Name, const TPropValue& Value) override;

protected:
  void WritePublished(TPropertyWriter& Writer) const override;
  bool FZoom = false;

private:
  int FMaxLength = 0;
  int FFontSize = 0;
  TControl* FOwner;
};

// The settings with an automatic zoom from an initial font besides the fixed one; Zoom and
// AutoZoom exclude each other. RestoreFont travels in the form file as the texts of seven of its
// properties; its style is written but not read back.
class TssAutoZoomFont : public TssZoomFont {
  WZ_CLASS(TssAutoZoomFont, TssZoomFont)
public:
  explicit TssAutoZoomFont(TControl* AOwner) : TssZoomFont(AOwner) {}

  void SetZoom(bool Value) override;
  bool AutoZoom() const { return FAutoZoom; }
  virtual void SetAutoZoom(bool Value);
  const TFont& AutoZoomInitFont() const { return FAutoZoomInitFont; }
  // Copies the font's attributes.
  virtual void SetAutoZoomInitFont(const TFont& Value) { FAutoZoomInitFont.Assign(Value); }
  TFont& RestoreFont() { return FRestoreFont; }
  // Set once a form file with "RestoreFont" was read.
  bool isRestoreFontLoaded() const { return FisRestoreFontLoaded; }
  bool IsMaxLengthStored() const override { return true; }

  bool ReadProperty(const String& Name, const TPropValue& Value) override;

protected:
  void WritePublished(TPropertyWriter& Writer) const override;
  void DefineProperties(TPropertyWriter& Writer) const override;

private:
  TFont FAutoZoomInitFont;
  TFont FRestoreFont;
  bool FAutoZoom = false;
  bool FisRestoreFontLoaded = false;
};

}  // namespace wz
