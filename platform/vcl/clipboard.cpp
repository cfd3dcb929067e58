#include "platform/vcl/clipboard.h"

namespace wz {

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace wz
