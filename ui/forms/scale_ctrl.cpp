/*
 * Remembers a form's one-pixel controls, its tab sizes and whatever the registered parts look
 * after, then puts them back once the form has been zoomed. StoreScaleInf walks the components the
 * form owns and fills the lists; ChgScale compares them with the sizes the controls have when it
 * is called. It therefore has to run after the zoom and while the recorded controls still exist,
 * since the entries hold plain pointers. The factories are shared by the whole process, but every
 * recording makes its own parts from them.
 */
#include "ui/forms/scale_ctrl.h"

#include "foundation/system/process_routines.h"
#include "platform/vcl/application.h"
#include "platform/vcl/tab_control.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// Created on first use, so a part may register during the static initialisation of another source
// file.
std::vector<TScaleCtrlPartFactory>& Factories() {
  static std::vector<TScaleCtrlPartFactory> factories;
  return factories;
}

int16_t Fit16(int v) {
  if (v < -32768 || v > 32767) throw ERangeError(u"Range check error");
  return static_cast<int16_t>(v);
}

}  // namespace

// Multiplies first so that only the final division truncates: a tab 50 wide recorded at width 400
// becomes 50 × 600 / 400 = 75 at width 600.
int ScaleProportion(int value, int now, int then) {
  int product = 0;
  if (__builtin_mul_overflow(value, now, &product)) throw EIntOverflow(u"Integer overflow");
  if (then == 0) throw EZeroDivide(u"Division by zero");
  return product / then;
}

void RegisterScaleCtrlPart(TScaleCtrlPartFactory Factory) { Factories().push_back(std::move(Factory)); }

void TScaleCtrl::Clear() {
  lstGd.clear();
  lstCtrl.clear();
  lstPgCtrl.clear();
  lstTabCtrl.clear();
  fRecorded = false;
}

void TScaleCtrl::StoreScaleInf(TObject* Sender) {
  Clear();
  auto* owner = dynamic_cast<TComponent*>(Sender);
  if (!owner) return;
  try {
    for (const TScaleCtrlPartFactory& make : Factories())
      if (std::unique_ptr<TScaleCtrlPart> part = make()) lstGd.push_back(std::move(part));
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      TComponent* c = owner->Components(i);
      for (auto& part : lstGd) part->Record(c);
      if (auto* control = dynamic_cast<TControl*>(c)) {
        // A control of 1 by 1 gets two entries, one for each dimension.
        if (control->Height() == 1) lstCtrl.push_back({control, Dimension::Height});
        if (control->Width() == 1) lstCtrl.push_back({control, Dimension::Width});
      }
      if (auto* tabs = dynamic_cast<TCustomTabControl*>(c)) {
        TabEntry entry{tabs, tabs->Width(), tabs->Height(), Fit16(tabs->TabWidth()), Fit16(tabs->TabHeight())};
        if (IsClassNameOf(tabs, u"TssPageControl"))
          lstPgCtrl.push_back(entry);
        else if (IsClassNameOf(tabs, u"TssTabControl"))
          lstTabCtrl.push_back(entry);
      }
    }
    for (auto& part : lstGd) part->EndRecord();
    fRecorded = true;
  } catch (...) {
    // What was recorded so far stays; the application ends.
    fRecorded = true;
    Application().Terminate();
  }
}

// The test is on the current tab size, not the recorded one: a size that is 0 now stays 0.
void TScaleCtrl::Reapply(const TabEntry& e) {
  if (e.Control->TabWidth() != 0)
    e.Control->SetTabWidth(Fit16(ScaleProportion(e.TabWidth, e.Control->Width(), e.Width)));
  if (e.Control->TabHeight() != 0)
    e.Control->SetTabHeight(Fit16(ScaleProportion(e.TabHeight, e.Control->Height(), e.Height)));
}

void TScaleCtrl::ChgScale() {
  if (!fRecorded) return;
  for (auto& part : lstGd) part->Apply();
  for (const ThinEntry& e : lstCtrl) {
    if (e.Which == Dimension::Height)
      e.Control->SetHeight(1);
    else
      e.Control->SetWidth(1);
  }
  for (const TabEntry& e : lstPgCtrl) Reapply(e);
  for (const TabEntry& e : lstTabCtrl) Reapply(e);
}

}  // namespace wz
