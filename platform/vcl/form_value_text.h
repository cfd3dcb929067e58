#pragma once
#include "platform/rtl/string.h"
#include "platform/vcl/properties.h"

namespace wz {

// A property value as a form file spells it, the way the form reader reads it back: numbers,
// 'text' with '' for a quote and #n for characters below the space, identifiers, [sets] and
// (lists).
String FormValueText(const TPropValue& Value);

}  // namespace wz
