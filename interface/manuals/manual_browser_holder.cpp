/*
 * Holds one object in a function-local static, empty at first and freed on request.
 */
#include "interface/manuals/manual_browser_holder.h"

namespace wz {

std::unique_ptr<TWzClassBase>& ManualBrowser() {
  static std::unique_ptr<TWzClassBase> browser;
  return browser;
}

void FreeManualBrowser() { ManualBrowser().reset(); }

}  // namespace wz
