#pragma once
#include "platform/vcl/label.h"
#include "platform/vcl/win_control.h"

namespace wz {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum class TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };

// Draws Width rings inside Rect: top and left in TopColor, bottom and right in BottomColor (the
// corners top-right and bottom-left go to the bottom colour); Rect shrinks by Width on each side.
void Frame3D(TCanvas& Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// A container window with an outer and an inner bevel, a border in its colour between them, and
// its caption drawn on one line.
class TCustomPanel : public TCustomControl {
  WZ_CLASS(TCustomPanel, TCustomControl)
public:
  explicit TCustomPanel(TComponent* AOwner);

  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment v);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool v);
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool v);

  String ReportText() const override { return Caption(); }

protected:
  void Paint() override;
  // A bevel of BevelWidth rings inside Rect, which shrinks: highlight on top for a raised (or
  // spaced) one, shadow for a lowered one; nothing for bvNone.
  void DrawBevel(TCanvas& Canvas, TRect& Rect, TBevelCut Cut, TColor Highlight, TColor Shadow) const;

private:
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TAlignment FAlignment = TAlignment::taCenter;
  TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taVerticalCenter;
  bool FShowCaption = true;
  bool FParentBackground = true;
};

class TPanel : public TCustomPanel {
  WZ_CLASS(TPanel, TCustomPanel)
public:
  using TCustomPanel::TCustomPanel;
};

}  // namespace wz
