#pragma once
// The zoom engine: forms are designed for a form width of 800 pixels and zoomed to another width
// (640, 1024, 1280) and back, every zoom passing through 800, where the recorded design values
// are put back exactly.
//
// Rounding: positions, sizes and fonts scale through the window layer's ScaleBy, which rounds each
// value to the nearest pixel with halves away from zero (MulDiv). Going up from 800 and back down
// therefore gives every design value back; what ScaleBy can't keep (tab sizes, fonts, one-pixel
// lines, constraints) the engine records and puts back itself, with integer arithmetic that
// truncates toward zero.
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/vcl/control.h"

namespace wz {

class TComponent;
class TCustomForm;
class TCustomTabControl;
class TWinControl;
class TssCustomResize;

// What a kind of control that the engine does not know itself (grids, message labels) adds to a
// zoom. One part of each registered kind is made for every engine, and told about each owned
// component when the engine records, and about each zoom step.
class TssZoomPart {
public:
  virtual ~TssZoomPart() = default;
  // While the engine records: true when the part took the component as its own.
  virtual bool Record(TComponent* Component) = 0;
  // One zoom step from Old to New for a component the part recorded; true when handled.
  virtual bool Scale(TComponent* Component, int Old, int New) = 0;
  // Before the steps of a zoom (WidthChanges: the zoom width will change) and after them; the
  // parts of frames hear of it too.
  virtual void BeginZoom(bool WidthChanges) { (void)WidthChanges; }
  virtual void EndZoom() {}
};
using TssZoomPartFactory = std::function<std::unique_ptr<TssZoomPart>(TssCustomResize& Engine)>;
// Registers a kind of part for the engines made from then on.
void RegisterZoomPart(TssZoomPartFactory Factory);

struct TssTabInfo_ {
  int TabWidth = 0;
  int TabHeight = 0;
};

struct TssDsnConstraints {
  int MaxWidth = 0;
  int MaxHeight = 0;
  int MinWidth = 0;
  int MinHeight = 0;
};

// One bottom-aligned control with its Top at creation.
class TssBottomInfo_ : public TObject {
  WZ_CLASS(TssBottomInfo_, TObject)
public:
  TssBottomInfo_(int bottom, TControl* Control) : fBottom(bottom), fControl(Control) {}
  int fBottom;         // the control's Top at creation
  TControl* fControl;  // not owned
};

class TssFrameResize;

// The recorder of one owner (a form or a frame) and of the components it owns.
class TssCustomResize : public TObject {
  WZ_CLASS(TssCustomResize, TObject)
public:
  ~TssCustomResize() override;
  virtual bool IsSelfZoomFont(TComponent* AComponent);
  virtual TComponent* GetOwnedComponent() const = 0;
  TComponent* OwnedComponent() const { return GetOwnedComponent(); }

  // The special controls of one step (tab controls and the registered parts), frames first.
  void ScaleSpecialControls(int Old, int New);
  // The controls recorded one pixel wide or high get that one pixel back.
  void RestoreThinControls();
  // Design font heights back (at 800); forms of the base class keep theirs.
  void RestoreDesignFonts();
  // One point below the scaled size (zooms of 1024 and more above 96 dpi).
  void MakeFontsSmaller();
  const std::vector<std::unique_ptr<TssZoomPart>>& Parts() const { return fParts; }
  const std::vector<std::unique_ptr<TssFrameResize>>& Frames() const { return fFrameInfo; }
  // The parts told of a zoom's start and end, frames first.
  void BeginPartsZoom(bool WidthChanges);
  void EndPartsZoom();
  // The GridScaled flag of the last ChangeSize, shared by the frames' engines.
  bool GridScaled() const { return fGridScaled; }
  void SetGridScaled(bool Value);

protected:
  TssCustomResize() = default;
  // Records the owner's components; called by the constructors of the derived engines.
  void Record(TComponent* Owner);
  int fOrgFontHeight = 0;
  bool fGridScaled = false;

private:
  struct TabRecord {
    TCustomTabControl* Control;
    TssTabInfo_ Info;
  };
  std::vector<int> fOrgFontHeights;  // by component index; 0 for components without a font
  std::vector<TabRecord> fOrgTabInfo;
  std::vector<TControl*> fThinWidthObj;   // not owned
  std::vector<TControl*> fThinHeightObj;  // not owned
  std::vector<std::unique_ptr<TssFrameResize>> fFrameInfo;
  std::vector<std::unique_ptr<TssZoomPart>> fParts;
};

// The engine of a frame on a form (any window whose class descends from "TFrame").
class TssFrameResize : public TssCustomResize {
  WZ_CLASS(TssFrameResize, TssCustomResize)
public:
  explicit TssFrameResize(TWinControl* Frame);
  TComponent* GetOwnedComponent() const override;
  TWinControl* Frame() const { return fFrame; }

private:
  TWinControl* fFrame;  // not owned
};

// The engine of one form, owned by the form.
class TssFormResize : public TssCustomResize {
  WZ_CLASS(TssFormResize, TssCustomResize)
public:
  explicit TssFormResize(TCustomForm* Form);
  TComponent* GetOwnedComponent() const override;

  // Zooms the form to NewWidth (see the steps in the source).
  virtual void ChangeSize(int NewWidth, bool GridScaled);
  virtual void ZoomUp(int AWidth);
  virtual void ZoomDown(int AWidth);
  virtual void SetNowWidth(int AWidth);

  // Design values to the current zoom: Ceil(v * NowWidth / 800).
  void AbsolutePosition(int& ATop, int& ALeft) const;
  // Zoomed values back to design ones: Trunc(v * 800 / NowWidth).
  void RelativePosition(int& ATop, int& ALeft) const;

  int DsnWidth() const { return fDsnWidth; }
  void SetDsnWidth(int v) { fDsnWidth = v; }
  int DsnHeight() const { return fDsnHeight; }
  void SetDsnHeight(int v) { fDsnHeight = v; }
  int NowWidth() const { return fNowWidth; }
  int AdjustPixel() const { return fAdjustPixel; }

  // The bottom-aligned controls back in their design order, and the others moved up when they
  // would reach under them.
  void ArrangeBottomControls();

private:
  void PlaceMainForm(int NewWidth);
  void FitDialog(bool GrowWidth, bool GrowHeight);
  void MoveForm(int ATop, int ALeft);
  void ShiftFreeControls(int Dx);
  bool IsMainForm() const;
  bool IsDialog() const;

  TCustomForm* fForm;                 // not owned
  int fOrgWidth = 0, fOrgHeight = 0;  // size at the end of the last zoom; 0: none pending
  int fDsnWidth = 0, fDsnHeight = 0;
  TssDsnConstraints fDsnConstraints;
  std::vector<std::unique_ptr<TssBottomInfo_>> fOrgBottomControls;
  int fNowWidth = 800;
  int fAdjustPixel = 0;  // width the work-area stretch added; 0: none
};

}  // namespace wz
