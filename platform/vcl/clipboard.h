#pragma once
#include "platform/rtl/string.h"

namespace wz {

// The clipboard (text only: what the edits cut, copy and paste): the display's when on screen,
// else one of this process.
class TClipboard {
public:
  String AsText() const;
  void SetAsText(const String& v);
  bool HasText() const { return !AsText().empty(); }
  void Clear() { SetAsText(String()); }

private:
  String FText;  // headless
};

TClipboard& Clipboard();

}  // namespace wz
