/*
 * Registers a factory for the image class during static initialisation; construction itself is the
 * platform image's.
 */
#include "ui/controls/ss_image.h"

#include "platform/vcl/properties.h"

namespace wz {

namespace {

const bool kRegistered = [] {
  RegisterClass(TssImage::StaticClass(), [](TComponent* o) { return new TssImage(o); });
  return true;
}();

}  // namespace

TssImage::TssImage(TComponent* AOwner) : TImage(AOwner) { (void)kRegistered; }

}  // namespace wz
