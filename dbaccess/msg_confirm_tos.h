#pragma once
#include <cstdint>

#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"

namespace wz {

// The notice of a revision of the hosted edition's terms of service: caption "お知らせ", the
// message and one button "次へ", the user interface's form (only reported through the UI driver
// when none is registered; the button is pressed when the report is answered with it, index 0).
class TFMWZMsgConfirmTos {
public:
  static constexpr uint16_t kNextKey = 34;

  // The notice of a coming revision with its date; 34 after "次へ", else 0.
  uint16_t Execute1(TDateTime dtLimit);
  // The notice of a revision already in force.
  uint16_t Execute2();
  uint16_t RetKey() const { return FRetKey; }

private:
  uint16_t Show(const String& text, bool inForce);
  uint16_t FRetKey = 0;
};

}  // namespace wz
