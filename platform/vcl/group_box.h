#pragma once
#include "platform/vcl/win_control.h"

namespace wz {

// A frame with a caption around the controls it holds.
class TCustomGroupBox : public TCustomControl {
  WZ_CLASS(TCustomGroupBox, TCustomControl)
public:
  explicit TCustomGroupBox(TComponent* AOwner);
  String ReportText() const override { return Caption(); }

protected:
  // An etched frame from the middle of the caption's height down; the caption on it, left.
  void Paint() override;
};

class TGroupBox : public TCustomGroupBox {
  WZ_CLASS(TGroupBox, TCustomGroupBox)
public:
  using TCustomGroupBox::TCustomGroupBox;
};

}  // namespace wz
