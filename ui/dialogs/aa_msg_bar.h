#pragma once
#include <cstdint>

#include "platform/vcl/panel.h"
#include "ui/controls/ss_image.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"

namespace wz {

enum class TssMsgBarImageType : uint8_t { itNone, itHeart, itSpade };
enum class TssMsgIconImageType : uint8_t { miitNone, miitHeart, miitSpade, miitDoril };

// A picture of the maker's resource library: the heart, the spade or the doril mark, in the large
// variant while its form is zoomed to 1600 pixels or more.
class TaaMessageIcon : public TssImage {
  WZ_CLASS(TaaMessageIcon, TssImage)
public:
  explicit TaaMessageIcon(TComponent* AOwner);
  TssMsgIconImageType ImageType() const { return FImageType; }
  void SetImageType(TssMsgIconImageType v);
  // True when a bitmap was loaded.
  virtual bool LoadVorBitmap();
  bool UXGAScale() const { return FUXGAScale; }
  void ChangeScale(int M, int D) override;

private:
  TssMsgIconImageType FImageType = TssMsgIconImageType::miitSpade;
  bool FUXGAScale = false;  // the large variants are in use
};

// The guide bar of the suite's dialogs: a sunken panel with a short text, a picture in front of
// it while there is text, and optionally a raised strip at its left holding the doril mark.
class TaaMessageBar : public TCustomPanel {
  WZ_CLASS(TaaMessageBar, TCustomPanel)
public:
  explicit TaaMessageBar(TComponent* AOwner);
  ~TaaMessageBar() override;

  TssMsgBarImageType ImageType() const { return FImageType; }
  // The picture asked for; it shows only while the caption is not empty.
  void SetImageType(TssMsgBarImageType Value);
  String Caption() const { return mbMessageLabel->Caption(); }
  void SetCaption(const String& Value);
  bool DorilDown() const { return FDorilDown; }
  void SetDorilDown(bool Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  void Clear();

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Loaded() override;
  void WndProc(TMessage& Message) override;
  // Also gives the strip its container's colour again, which may have changed meanwhile.
  void Invalidate() override;
  // The text is reported by the label.
  String ReportText() const override { return String(); }

  TssLabel* MessageLabel() const { return mbMessageLabel; }
  TaaMessageIcon* BitmapImage() const { return mbBitmapImage; }
  TaaMessageIcon* DorilDownImage() const { return mbDorilDownImage; }
  TssPanel* DorilPanel() const { return mbDorilPanel; }

protected:
  void UpdateStyleElements() override;

private:
  void Relayout() { SetBounds(Left(), Top(), Width(), Height()); }
  void ArrangeBarHorizontally();
  void PlaceIconVertically(int LineHeight);
  void PlaceDorilVertically(int LineHeight);
  void ApplyContainerColor();
  // The strip's OnPaint: under a custom style the parent's background shows in it.
  void PaintDorilBackground();
  static void SizeIcon(TaaMessageIcon* Icon, bool Loaded);

  TssMsgBarImageType FImageType = TssMsgBarImageType::itNone;    // the picture shown
  TssMsgBarImageType FSvImageType = TssMsgBarImageType::itNone;  // the picture asked for
  bool FDorilDown = false;
  bool FCtl3D = true;
  TssLabel* mbMessageLabel = nullptr;
  TaaMessageIcon* mbBitmapImage = nullptr;
  TaaMessageIcon* mbDorilDownImage = nullptr;
  TssPanel* mbDorilPanel = nullptr;
};

}  // namespace wz
