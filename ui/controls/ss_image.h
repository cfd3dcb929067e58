#pragma once
#include "platform/vcl/image.h"

namespace wz {

// The in-house image control: the platform's image with nothing added, so that forms and the
// library's dialogs find it by its class name.
class TssImage : public TImage {
  WZ_CLASS(TssImage, TImage)
public:
  explicit TssImage(TComponent* AOwner);
};

}  // namespace wz
