#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/containers/wz_class_base.h"

namespace wz {

class TComponent;
class TControl;
class TCustomTabControl;

// What a kind of control the recorder does not know itself (grids with their header labels)
// records before a dialog's zoom and reapplies after it.
class TScaleCtrlPart {
public:
  virtual ~TScaleCtrlPart() = default;
  // Records the component when it is of the part's kind (a component may also give other entries).
  virtual void Record(TComponent* Component) = 0;
  // After the last component: the sizes the part reapplies against. A recording broken off before
  // this leaves the part nothing to apply.
  virtual void EndRecord() {}
  virtual void Apply() = 0;
};
using TScaleCtrlPartFactory = std::function<std::unique_ptr<TScaleCtrlPart>()>;
void RegisterScaleCtrlPart(TScaleCtrlPartFactory Factory);
// value × now div then, as the recorder reapplies sizes; raises EIntOverflow when the product
// overflows and EZeroDivide for a recorded size of 0.
int ScaleProportion(int value, int now, int then);

// Keeps, across the zoom of one of the library's dialogs, the proportions the scaling does not
// keep the way the dialog wants: one-pixel lines, and tab sizes in proportion to the size of
// their page or tab control. StoreScaleInf records just before the zoom, ChgScale reapplies.
class TScaleCtrl : public TWzClassBase {
  WZ_CLASS(TScaleCtrl, TWzClassBase)
public:
  TScaleCtrl() = default;

  // Records the components Sender (a form) owns; an earlier record goes first. An exception while
  // recording ends the recording and asks the application to terminate: the dialogs then close at
  // their loops' next look.
  void StoreScaleInf(TObject* Sender);
  // Reapplies the record to the current sizes: grids (registered parts), thin controls, page
  // controls, tab controls. Each new value is the recorded one × current size div recorded size;
  // raises EIntOverflow when a product overflows and ERangeError when a tab size leaves 16 bits.
  void ChgScale();
  bool HasRecord() const { return fRecorded; }

private:
  enum class Dimension { Height = 0, Width = 1 };
  struct ThinEntry {
    TControl* Control;
    Dimension Which;
  };
  struct TabEntry {
    TCustomTabControl* Control;
    int Width, Height;
    int16_t TabWidth, TabHeight;
  };
  void Clear();
  static void Reapply(const TabEntry& Entry);

  bool fRecorded = false;
  std::vector<std::unique_ptr<TScaleCtrlPart>> lstGd;  // grids and their size entries
  std::vector<ThinEntry> lstCtrl;
  std::vector<TabEntry> lstPgCtrl;
  std::vector<TabEntry> lstTabCtrl;
};

}  // namespace wz
