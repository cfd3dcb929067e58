/*
 * Registers a factory for the group box class during static initialisation; the constructor adds
 * nothing to the platform's own.
 */
#include "ui/controls/ss_group_box.h"

#include "platform/vcl/properties.h"

namespace wz {

namespace {

const bool kRegistered = [] {
  RegisterClass(TssGroupBox::StaticClass(), [](TComponent* o) { return new TssGroupBox(o); });
  return true;
}();

}  // namespace

TssGroupBox::TssGroupBox(TComponent* AOwner) : TGroupBox(AOwner) { (void)kRegistered; }

}  // namespace wz
