#pragma once
#include "platform/rtl/string.h"

namespace wz {

// The platform's plain message box: a real form of class TMessageForm titled with the
// application's title, the text and one OK button (default and cancel), shown modally. Headless,
// the UI driver's script answers it like any form.
void ShowMessage(const String& Msg);

}  // namespace wz
