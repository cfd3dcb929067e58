/*
 * Passes text to and from the window backend, falling back to FText whenever the backend call
 * returns false.
 */
#include "platform/vcl/clipboard.h"

#include "platform/vcl/window_backend.h"

namespace wz {

String TClipboard::AsText() const {
  String text;
  if (WindowBackend().GetClipboardText(text)) return text;
  return FText;
}

void TClipboard::SetAsText(const String& v) {
  if (!WindowBackend().SetClipboardText(v)) FText = v;
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace wz
