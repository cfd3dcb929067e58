#pragma once
#include "platform/rtl/string.h"
#include "platform/vcl/component.h"

namespace wz {

// Writes a root component (a form) in the text form the form reader reads: the root's
// published properties that their stored rules keep (not while a Stored test says false, not
// while the value is the default), then its extra properties (DefineProperties, which ReadProperty takes back), then the
// named components it owns: those that are no controls first, then its controls nested in
// their parents, in z-order. Event handlers and component references are not written, nor are
// components without a name (code made them; code makes them again).
String WriteComponent(const TComponent* Root);

}  // namespace wz
