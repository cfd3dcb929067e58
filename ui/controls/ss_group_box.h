#pragma once
#include "platform/vcl/group_box.h"

namespace wz {

// The in-house group box: the platform's group box, found by its class name when a form is
// recoloured.
class TssGroupBox : public TGroupBox {
  WZ_CLASS(TssGroupBox, TGroupBox)
public:
  explicit TssGroupBox(TComponent* AOwner);
};

}  // namespace wz
