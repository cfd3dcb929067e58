#pragma once
#include "platform/rtl/string.h"
#include "platform/vcl/component.h"

namespace wz {

// Writes a root component (a form) in the text form the form reader reads: the root's published
// properties that their stored rules keep (not while a Stored test says false, not while the
// value is the default), the handlers bound by method name, the components referred to (by
// name; of another form on the screen as "Form.Component"; a root without a name, which carries
// part of its owner into a stream, names its owner's components), then its extra properties
// (DefineProperties, which ReadProperty takes back), then the components it owns, with or
// without a name: those that are no controls first, then its controls nested in their parents,
// in z-order.
// A root whose class derives from a class with a form resource is written as that resource's
// descendant: "inherited", with only what differs from what the resources above its own class
// make; components that those have already are "inherited" with their differences only, new
// ones "object". The ancestor is made by its registered class (RegisterClass); raises
// EWriteError when it is not registered.
String WriteComponent(const TComponent* Root);

}  // namespace wz
