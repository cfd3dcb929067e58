/*
 * Zooms a form with its controls and frames, then settles what plain scaling leaves wrong. The
 * constructors record the design values, so they must run while the form is still at 800.
 * ChangeSize lifts constraints, anchors and resize handlers, lets SetNowWidth run the zoom steps,
 * and then places main forms and sets the scaled constraints. Between zooms the engine keeps the
 * current width, the size the last zoom ended with and the pixels a stretch added; the next zoom
 * starts by going back through these. Recorded controls are held by plain pointer and must live as
 * long as zooms are run.
 */
#include "ui/forms/form_resize.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/system/os_version.h"
#include "foundation/system/process_routines.h"
#include "platform/vcl/form.h"
#include "platform/vcl/frame.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/tab_control.h"
#include "ui/controls/ss_edit.h"
#include "ui/forms/form_size_mem.h"

namespace wz {

namespace {

// A static inside the function exists from its first use, so parts can be registered from static
// initializers of other source files whatever their order.
std::vector<TssZoomPartFactory>& PartFactories() {
  static std::vector<TssZoomPartFactory> factories;
  return factories;
}

// A property that is absent or is not an identifier counts as false, so callers need not check for
// it first.
bool PublishedTrue(const TObject* Instance, std::u16string_view Name) {
  std::optional<TPropValue> v = GetPropValue(Instance, Name);
  return v && v->kind == TPropValue::Kind::Ident && v->AsBoolean();
}

// Sets a Boolean property by name when the component publishes it.
void SetPublishedBool(TObject* Instance, std::u16string_view Name, bool Value) {
  if (IsPublishedProp(Instance, Name)) SetPropValue(Instance, Name, TPropValue::OfIdent(Value ? u"True" : u"False"));
}

// Ceil(v * num / den) for den > 0, in integers.
int CeilMulDiv(int v, int num, int den) {
  int64_t p = int64_t{v} * num;
  int64_t q = p / den;
  // Integer division truncates toward zero, which already is the ceiling for a negative product,
  // so only a positive remainder adds one: 101 * 1024 / 800 = 129.28 gives 130, and -101 gives
  // -129.
  if (p % den != 0 && p > 0) ++q;
  return static_cast<int>(q);
}

// The window check also makes the static_cast to TWinControl in Record valid.
bool IsFrame(TComponent* c) { return dynamic_cast<TWinControl*>(c) && IsClassNameOf(c, u"TFrame"); }

}  // namespace

void RegisterZoomPart(TssZoomPartFactory Factory) { PartFactories().push_back(std::move(Factory)); }

// ---- the recorder ----

TssCustomResize::~TssCustomResize() = default;

// Runs from the derived constructors' bodies, because a part may ask the engine for its owner and
// GetOwnedComponent is still pure virtual during the base constructor. A factory may return null,
// and the engine then goes without that part.
void TssCustomResize::Record(TComponent* Owner) {
  for (const TssZoomPartFactory& make : PartFactories())
    if (std::unique_ptr<TssZoomPart> part = make(*this)) fParts.push_back(std::move(part));
  // Heights are found again by component index, so the owner's component order must not change
  // after recording.
  fOrgFontHeights.assign(Owner->ComponentCount(), 0);
  for (int i = 0; i < Owner->ComponentCount(); ++i) {
    TComponent* c = Owner->Components(i);
    if (IsFrame(c)) fFrameInfo.push_back(std::make_unique<TssFrameResize>(static_cast<TWinControl*>(c)));
    auto* control = dynamic_cast<TControl*>(c);
    if (control) fOrgFontHeights[i] = control->Font().Height();
    bool taken = false;
    // The first part that takes a component keeps it, so registration order decides between parts,
    // and a tab control is recorded by the engine itself only when no part wanted it.
    for (auto& part : fParts)
      if (part->Record(c)) {
        taken = true;
        break;
      }
    if (!taken)
      if (auto* tabs = dynamic_cast<TCustomTabControl*>(c))
        fOrgTabInfo.push_back({tabs, {tabs->TabWidth(), tabs->TabHeight()}});
    // Rounded scaling would thicken such a line: 1 * 1280 / 800 = 1.6 becomes 2 pixels.
    if (control && control->Width() == 1) fThinWidthObj.push_back(control);
    if (control && control->Height() == 1) fThinHeightObj.push_back(control);
  }
}

// Controls that zoom their own font are passed over by RestoreDesignFonts and MakeFontsSmaller.
// The marker property alone is not enough; one of the two switches must be on as well.
bool TssCustomResize::IsSelfZoomFont(TComponent* AComponent) {
  if (!IsPublishedProp(AComponent, u"RTIdfZoomLabel") && !IsPublishedProp(AComponent, u"RTIdfZoomEdit")) return false;
  return PublishedTrue(AComponent, u"AutoZoomFont.AutoZoom") || PublishedTrue(AComponent, u"AutoZoomFont.Zoom");
}

void TssCustomResize::ScaleSpecialControls(int Old, int New) {
  for (auto& frame : fFrameInfo) frame->ScaleSpecialControls(Old, New);
  TComponent* owner = OwnedComponent();
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* c = owner->Components(i);
    bool handled = false;
    for (auto& part : fParts)
      if (part->Scale(c, Old, New)) {
        handled = true;
        break;
      }
    if (handled) continue;
    for (const TabRecord& tab : fOrgTabInfo) {
      if (tab.Control != c) continue;
      // Back at 800 the recorded size is used as it is. A step to another width starts from 800,
      // so Old fits the recorded design size: a tab width of 75 at 1024 gives 96. A width of 0
      // stays 0.
      if (New == 800) {
        tab.Control->SetTabWidth(tab.Info.TabWidth);
        tab.Control->SetTabHeight(tab.Info.TabHeight);
      } else {
        tab.Control->SetTabWidth(New * tab.Info.TabWidth / Old);
        tab.Control->SetTabHeight(New * tab.Info.TabHeight / Old);
      }
    }
  }
}

void TssCustomResize::BeginPartsZoom(bool WidthChanges) {
  for (auto& frame : fFrameInfo) frame->BeginPartsZoom(WidthChanges);
  for (auto& part : fParts) part->BeginZoom(WidthChanges);
}

void TssCustomResize::EndPartsZoom() {
  for (auto& frame : fFrameInfo) frame->EndPartsZoom();
  for (auto& part : fParts) part->EndZoom();
}

void TssCustomResize::SetGridScaled(bool Value) {
  fGridScaled = Value;
  for (auto& frame : fFrameInfo) frame->SetGridScaled(Value);
}

void TssCustomResize::RestoreThinControls() {
  for (auto& frame : fFrameInfo) frame->RestoreThinControls();
  for (TControl* c : fThinWidthObj) c->SetWidth(1);
  for (TControl* c : fThinHeightObj) c->SetHeight(1);
}

void TssCustomResize::RestoreDesignFonts() {
  for (auto& frame : fFrameInfo) frame->RestoreDesignFonts();
  TComponent* owner = OwnedComponent();
  // Components added after recording lie beyond the recorded heights and are left alone.
  for (int i = 0; i < owner->ComponentCount() && i < static_cast<int>(fOrgFontHeights.size()); ++i) {
    auto* c = dynamic_cast<TControl*>(owner->Components(i));
    // Controls with ParentFont are skipped because setting their font would clear ParentFont; they
    // take the height from their parent instead.
    if (!c || IsClassNameOf(c, u"TssFormFmBase") || c->ParentFont() || IsSelfZoomFont(c)) continue;
    c->Font().SetHeight(fOrgFontHeights[i]);
  }
  if (auto* self = dynamic_cast<TControl*>(owner)) self->Font().SetHeight(fOrgFontHeight);
}

void TssCustomResize::MakeFontsSmaller() {
  for (auto& frame : fFrameInfo) frame->MakeFontsSmaller();
  // A font height is minus the points times dpi / 72, so 1 - Size gives one point less: 10 points
  // at 120 dpi become -9 * 120 / 72 = -15.
  auto smaller = [](TControl* c) { c->Font().SetHeight((1 - c->Font().Size()) * c->Font().PixelsPerInch() / 72); };
  TComponent* owner = OwnedComponent();
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(owner->Components(i));
    if (!c || c->ParentFont() || IsSelfZoomFont(c)) continue;
    smaller(c);
  }
  if (auto* self = dynamic_cast<TControl*>(owner)) smaller(self);
}

// ---- frames ----

TssFrameResize::TssFrameResize(TWinControl* Frame) : fFrame(Frame) {
  Record(Frame);
  fOrgFontHeight = Frame->Font().Height();
}

TComponent* TssFrameResize::GetOwnedComponent() const { return fFrame; }

// ---- forms ----

TssFormResize::TssFormResize(TCustomForm* Form) : fForm(Form) {
  // The design width and height are not taken here. They stay 0 until SetDsnWidth and SetDsnHeight
  // are called, which must happen before a main form is zoomed, since PlaceMainForm uses them.
  Record(Form);
  for (int i = 0; i < Form->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TControl*>(Form->Components(i)); c && c->Align() == TAlign::alBottom)
      fOrgBottomControls.push_back(std::make_unique<TssBottomInfo_>(c->Top(), c));
  fOrgFontHeight = Form->Font().Height();
  const TSizeConstraints& k = Form->Constraints();
  fDsnConstraints = {k.MaxWidth, k.MaxHeight, k.MinWidth, k.MinHeight};
}

TComponent* TssFormResize::GetOwnedComponent() const { return fForm; }

bool TssFormResize::IsMainForm() const { return IsPublishedProp(fForm, u"IdfMainBase"); }

bool TssFormResize::IsDialog() const { return IsPublishedProp(fForm, u"IdfDlgBase"); }

// Rounding up here and truncating in RelativePosition give a non-negative offset back at 800 and
// wider: 101 at 1024 becomes 130, and 130 becomes 101 again.
void TssFormResize::AbsolutePosition(int& ATop, int& ALeft) const {
  ATop = CeilMulDiv(ATop, fNowWidth, 800);
  ALeft = CeilMulDiv(ALeft, fNowWidth, 800);
}

void TssFormResize::RelativePosition(int& ATop, int& ALeft) const {
  ATop = static_cast<int>(int64_t{ATop} * 800 / fNowWidth);
  ALeft = static_cast<int>(int64_t{ALeft} * 800 / fNowWidth);
}

void TssFormResize::ChangeSize(int NewWidth, bool GridScaled) {
  TSizeConstraints& k = fForm->Constraints();
  // Limits still in force would clamp the size changes below; they are set again, scaled, at the
  // end.
  if (fDsnConstraints.MaxWidth) k.MaxWidth = 0;
  if (fDsnConstraints.MaxHeight) k.MaxHeight = 0;
  if (fDsnConstraints.MinWidth) k.MinWidth = 0;
  if (fDsnConstraints.MinHeight) k.MinHeight = 0;
  SetGridScaled(GridScaled);

  // A form resized since the last zoom would otherwise be scaled from a size that no longer fits
  // its zoom width. Before the first zoom the values are 0 and the form is taken as it stands.
  if (fOrgWidth > 0) {
    // Back to the size of the last zoom's end first; a main form's parent must not follow.
    std::optional<TPropValue> parentVisible = GetPropValue(fForm, u"ParentFormVisible");
    SetPublishedBool(fForm, u"ParentFormVisible", true);
    fForm->SetBounds(fForm->Left(), fForm->Top(), fOrgWidth, fOrgHeight);
    if (parentVisible) SetPropValue(fForm, u"ParentFormVisible", *parentVisible);
    fOrgWidth = fOrgHeight = 0;
  }

  // Resize handlers (the form's and the frames') and anchors would fight the scaling: off while
  // it runs.
  struct Detached {
    TCustomForm* form;
    TNotifyEvent onResize;
    std::vector<std::pair<TControl*, TAnchors>> anchors;
    std::vector<std::pair<TCustomFrame*, TNotifyEvent>> frames;
    // The destructor puts things back on an exception too. On the normal path the anchors have
    // been restored and cleared earlier, so just the handlers remain, and the form's own returns
    // after placement and constraints are done.
    ~Detached() {
      for (auto& [c, a] : anchors) c->SetAnchors(a);
      for (auto& [f, e] : frames) f->OnResize = std::move(e);
      form->OnResize = onResize;
    }
  } detached{fForm, fForm->OnResize, {}, {}};
  fForm->OnResize = nullptr;
  for (auto& frame : Frames())
    if (auto* f = dynamic_cast<TCustomFrame*>(frame->Frame()))
      detached.frames.emplace_back(f, std::exchange(f->OnResize, nullptr));
  // Bars must not come and go while the controls grow ahead of the form; the form's Resize
  // puts AutoScroll back.
  fForm->SetAutoScroll(false);
  // With right or bottom anchors a control would be moved twice, once by the growing parent and
  // once by the scaling. Frames own their controls, so they need a pass of their own.
  auto fixAnchors = [&detached](TComponent* owner) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TControl*>(owner->Components(i))) {
        detached.anchors.emplace_back(c, c->Anchors());
        c->SetAnchors(akLeft | akTop);
      }
  };
  fixAnchors(fForm);
  for (auto& frame : Frames()) fixAnchors(frame->Frame());

  SetNowWidth(NewWidth);

  auto iconMenus = [this] {
    for (int i = 0; i < fForm->ComponentCount(); ++i) {
      TComponent* c = fForm->Components(i);
      if (IsPublishedProp(c, u"RTIdfIConMenu")) SetPublishedBool(c, u"RTisDoPaint", true);
    }
  };
  // Anchors return before PlaceMainForm so that controls anchored right or bottom follow the size
  // changes it makes.
  for (auto& [c, a] : detached.anchors) c->SetAnchors(a);
  detached.anchors.clear();
  iconMenus();
  for (int i = 0; i < fForm->ComponentCount(); ++i)
    if (auto* edit = dynamic_cast<TssEdit*>(fForm->Components(i))) edit->AdjustDispRect();

  // SetNowWidth has arranged the bottom controls already, but placing a main form can change its
  // height, so it is done again.
  if (IsClassNameOf(fForm, u"TssMainFmBase")) {
    PlaceMainForm(NewWidth);
    ArrangeBottomControls();
  }

  // Constraints follow the requested width, on the client part of the design value.
  int nw = fForm->Width() - fForm->ClientWidth(), nh = fForm->Height() - fForm->ClientHeight();
  // The window frame does not zoom: a design MaxWidth of 808 with a frame of 8 gives 800 * 1024 /
  // 800 + 8 = 1032 at 1024. A limit of 0, or one no larger than the frame, gives 0, which means no
  // limit.
  auto scaled = [NewWidth](int v, int frame) {
    return v - frame > 0 ? CeilMulDiv(v - frame, NewWidth, 800) + frame : 0;
  };
  k.MaxHeight = scaled(fDsnConstraints.MaxHeight, nh);
  k.MinHeight = scaled(fDsnConstraints.MinHeight, nh);
  k.MaxWidth = scaled(fDsnConstraints.MaxWidth, nw);
  k.MinWidth = scaled(fDsnConstraints.MinWidth, nw);
  iconMenus();
}

// Moves controls lying directly on the form, apart from those aligned left or bottom. The stretch
// in PlaceMainForm and its undoing in SetNowWidth must use the same selection.
void TssFormResize::ShiftFreeControls(int Dx) {
  for (int i = 0; i < fForm->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(fForm->Components(i));
    if (!c || !dynamic_cast<TCustomForm*>(c->Parent())) continue;
    if (c->Align() == TAlign::alBottom || c->Align() == TAlign::alLeft) continue;
    c->SetLeft(c->Left() + Dx);
  }
}

void TssFormResize::SetNowWidth(int AWidth) {
  if (AWidth == 640 && TssOSVer().isAboveWinXP()) AWidth = fNowWidth;  // newer Windows keep their zoom
  int oldWidth = fForm->Width(), oldHeight = fForm->Height();
  int screenWidth = Screen().Width();
  // A width the screen cannot hold falls back to 800 rather than to the next smaller zoom: 1280 on
  // a 1024-pixel screen gives 800, and on a 640-pixel screen 640.
  if (screenWidth < AWidth) {
    AWidth = 800;
    if (screenWidth < 800) AWidth = 640;
  }
  BeginPartsZoom(fNowWidth != AWidth);

  // The stretch is taken off before scaling, or its pixels would be zoomed too. Flooring before
  // negating matches the earlier shift: 9 pixels moved the controls by 4 and now move them back by
  // 4.
  if (fAdjustPixel != 0) {
    fForm->SetWidth(fForm->Width() - fAdjustPixel);
    ShiftFreeControls(-static_cast<int>(std::floor(fAdjustPixel / 2.0)));
    fAdjustPixel = 0;
  }

  // Takes at most two passes: from 1024 to 1280 the first ZoomUp goes to 800 and the second to
  // 1280. Fonts are settled inside the loop so that the second step scales from the design
  // heights.
  while (fNowWidth != AWidth) {
    if (fNowWidth < AWidth)
      ZoomUp(AWidth);
    else
      ZoomDown(AWidth);
    if (fNowWidth == 800)
      RestoreDesignFonts();
    else if (fNowWidth >= 1024 && Screen().PixelsPerInch() > 96)
      MakeFontsSmaller();
  }
  RestoreThinControls();
  EndPartsZoom();
  // Stores the width reached, which can differ from the one asked for; PlaceMainForm reads it
  // back.
  if (TssFormSizeMem* memory = FormSizeMem()) memory->SetWidth(fNowWidth);

  bool smallScreen = screenWidth == 640;
  if (smallScreen && !IsDialog() && oldWidth > 635) fForm->SetBounds(fForm->Left(), fForm->Top(), oldWidth, oldHeight);
  // Taken before FitDialog, so the growth it adds is dropped again when the next ChangeSize
  // returns to this size.
  fOrgWidth = fForm->Width();
  fOrgHeight = fForm->Height();
  ArrangeBottomControls();
  if (smallScreen && IsDialog() && (oldWidth > 640 || oldHeight > 480)) FitDialog(oldWidth > 640, oldHeight > 480);
}

void TssFormResize::ZoomUp(int AWidth) {
  int target = fNowWidth != 800 ? 800 : AWidth;
  fForm->ScaleBy(target, fNowWidth);
  ScaleSpecialControls(fNowWidth, target);
  fNowWidth = target;
}

void TssFormResize::ZoomDown(int AWidth) {
  if (fNowWidth == 800) {
    int h = fForm->Font().Height();
    fForm->ScaleBy(AWidth, 800);
    ScaleSpecialControls(800, AWidth);
    fNowWidth = AWidth;
    // The form's font is recomputed from its height before scaling and truncated: -11 at 640 gives
    // -8, where rounding would give -9.
    if (AWidth < 800) fForm->Font().SetHeight(AWidth * h / 800);
  } else {
    fForm->ScaleBy(800, fNowWidth);
    ScaleSpecialControls(fNowWidth, 800);
    fNowWidth = 800;
  }
}

void TssFormResize::ArrangeBottomControls() {
  std::vector<TssBottomInfo_*> bottoms;
  for (auto& b : fOrgBottomControls) bottoms.push_back(b.get());
  // Setting Top to 1 makes the alignment put a control above those handled before it, so the
  // lowest in the design goes first. Equal Tops keep component order.
  std::stable_sort(bottoms.begin(), bottoms.end(), [](auto* a, auto* b) { return a->fBottom > b->fBottom; });
  for (TssBottomInfo_* b : bottoms) b->fControl->SetTop(1);

  int minTop = 100000, sumBottom = 0, maxBottom = -1;
  std::vector<TControl*> others;
  for (int i = 0; i < fForm->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(fForm->Components(i));
    if (!c || !dynamic_cast<TCustomForm*>(c->Parent())) continue;
    minTop = std::min(minTop, c->Top());
    if (c->Align() == TAlign::alBottom) {
      sumBottom += c->Height();
    } else {
      others.push_back(c);
      if (!dynamic_cast<TCustomForm*>(c)) maxBottom = std::max(maxBottom, c->Top() + c->Height());
    }
  }
  int room = fForm->ClientHeight() - sumBottom;
  // The shift is limited to the smallest Top so that nothing passes the form's upper edge: with a
  // room of 350, a lowest edge of 360 and a smallest Top of 6, the controls move up 6, not 10.
  if (room < maxBottom && minTop > 0) {
    int up = std::min(minTop, maxBottom - room);
    for (TControl* c : others) c->SetTop(c->Top() - up);
  }
}

void TssFormResize::MoveForm(int ATop, int ALeft) { fForm->SetBounds(ALeft, ATop, fForm->Width(), fForm->Height()); }

void TssFormResize::PlaceMainForm(int NewWidth) {
  int screenWidth = Screen().Width(), screenHeight = Screen().Height();
  if (screenWidth == 640) {
    fForm->SetWindowState(TWindowState::wsMaximized);
    return;
  }
  TRect work = Screen().WorkAreaRect();
  int workWidth = work.Width(), workHeight = work.Height();
  TssFormSizeMem* memory = FormSizeMem();
  int remembered = memory ? memory->Width() : fNowWidth;
  if (remembered == 800) fForm->SetBounds(fForm->Left(), fForm->Top(), fDsnWidth, fDsnHeight);
  if (screenWidth == remembered) {
    // From 1280 on, a form lower than the work area is centred vertically; otherwise it is made
    // taller. When the work area is as high as the screen, the design's gap below 600 is kept: a
    // design height of 572 on 768 gives 740.
    if (NewWidth >= 1280 && fForm->Height() < workHeight) {
      MoveForm((workHeight - fForm->Height()) / 2, 0);
    } else {
      int h = workHeight == screenHeight ? std::max(fForm->Height(), workHeight - (600 - fDsnHeight))
                                         : std::max(fForm->Height(), workHeight);
      fForm->SetHeight(h);
      MoveForm(0, 0);
    }
  }
  // A form larger than the work area is centred over it so that the overhang is shared, but its
  // top goes no higher than -4.
  if ((fForm->Width() > workWidth || fForm->Height() > workHeight) && fDsnHeight != 600)
    MoveForm(std::max(work.Top - (fForm->Height() - workHeight) / 2, -4), work.Left - (fForm->Width() - workWidth) / 2);
  bool singleBorder =
      fForm->BorderStyle() == TFormBorderStyle::bsSingle || fForm->BorderStyle() == TFormBorderStyle::bsDialog;
  bool designWidth = fDsnWidth == 800 || (fDsnWidth == 798 && singleBorder);
  if (NewWidth > 800 && NewWidth == screenWidth && designWidth && fForm->Width() < workWidth) {
    // Stretched to the work area; the free controls move right by half of what was added.
    fAdjustPixel = workWidth - fForm->Width();
    fForm->SetWidth(workWidth);
    // The next ChangeSize restores this width and SetNowWidth then subtracts fAdjustPixel; with
    // the unstretched width here the form would end up too narrow.
    fOrgWidth = fForm->Width();
    ShiftFreeControls(static_cast<int>(std::floor(fAdjustPixel / 2.0)));
  }
}

// Dialogs on a 640-pixel screen grow to show what lies beyond their zoomed client area.
void TssFormResize::FitDialog(bool GrowWidth, bool GrowHeight) {
  int bottomSum = 0, rightSum = 0;
  int bottomEdge = 0, rightEdge = 0;            // of the free controls
  int innerBottomEdge = 0, innerRightEdge = 0;  // of controls inside aligned containers
  for (int i = 0; i < fForm->ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(fForm->Components(i));
    if (!c || dynamic_cast<TCustomForm*>(c)) continue;
    if (dynamic_cast<TCustomForm*>(c->Parent())) {
      if (c->Align() == TAlign::alBottom) bottomSum += c->Height();
      if (c->Align() == TAlign::alRight) rightSum += c->Width();
      if (c->Align() == TAlign::alNone) {
        bottomEdge = std::max(bottomEdge, c->Top() + c->Height());
        rightEdge = std::max(rightEdge, c->Left() + c->Width());
      }
      continue;
    }
    if (c->Align() != TAlign::alNone || !c->Parent()) continue;
    int left = c->Left(), top = c->Top();
    bool inAligned = false;
    // Adds up the containers' offsets to get form coordinates. An edge inside a bottom- or
    // right-aligned container is pushed to -10000 so that it does not count in that direction, and
    // right- or bottom-aligned neighbours add the room they take.
    for (TWinControl* p = c->Parent(); p && !dynamic_cast<TCustomForm*>(p); p = p->Parent()) {
      TAlign a = p->Align();
      if (a != TAlign::alNone && a != TAlign::alClient) {
        inAligned = true;
        if (a == TAlign::alBottom) top = -10000;
        if (a == TAlign::alRight) left = -10000;
        if (a == TAlign::alTop || a == TAlign::alBottom)
          for (int j = 0; j < p->ControlCount(); ++j)
            if (p->Controls(j)->Align() == TAlign::alRight) left += p->Controls(j)->Width();
        if (a == TAlign::alLeft || a == TAlign::alRight)
          for (int j = 0; j < p->ControlCount(); ++j)
            if (p->Controls(j)->Align() == TAlign::alBottom) top += p->Controls(j)->Height();
      }
      left += p->Left();
      top += p->Top();
    }
    int& b = inAligned ? innerBottomEdge : bottomEdge;
    int& r = inAligned ? innerRightEdge : rightEdge;
    b = std::max(b, top + c->Height());
    r = std::max(r, left + c->Width());
  }
  if (GrowHeight) {
    int f = std::max(bottomEdge, innerBottomEdge);
    // With a client height of 400, bottom bars of 40 and a lowest edge of 380, only 360 is free,
    // so the height becomes 380 + 40 + 5 = 425.
    if (fForm->ClientHeight() - bottomSum < f) fForm->SetClientHeight(f + bottomSum + 5);
  }
  if (GrowWidth) {
    if (fForm->ClientWidth() < innerRightEdge) fForm->SetClientWidth(innerRightEdge + 5);
    // Reads the client width again, since the line before may have enlarged it.
    if (fForm->ClientWidth() - rightSum < rightEdge) fForm->SetClientWidth(rightEdge + rightSum + 5);
  }
}

}  // namespace wz
