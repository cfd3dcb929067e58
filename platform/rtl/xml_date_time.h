#pragma once
// The XML-schema date-time form "yyyy-mm-ddThh:nn:ss[.fff][Z|+hh:nn|-hh:nn]".
#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"

namespace wz {

// The date-time the text names; one with a zone is given in this computer's local time, one
// without is taken as written. Raises EConvertError for a text not of that form.
TDateTime XmlDateTimeToDateTime(const String& xmlDateTime);

}  // namespace wz
