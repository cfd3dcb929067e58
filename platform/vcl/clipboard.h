#pragma once
#include "platform/rtl/string.h"

namespace wz {

// The clipboard of this process (text only: what the edits cut, copy and paste).
class TClipboard {
public:
  String AsText() const { return FText; }
  void SetAsText(const String& v) { FText = v; }
  bool HasText() const { return !FText.empty(); }
  void Clear() { FText.clear(); }

private:
  String FText;
};

TClipboard& Clipboard();

}  // namespace wz
