/*
 * Stores the shared edit colour in one function-local static that GetInstance hands out.
 */
#include "ui/controls/ss_ui_config.h"

namespace wz {

TssUIConfig& TssUIConfig::GetInstance() {
  static TssUIConfig config;
  return config;
}

void TssUIConfig::SetActiveEditBackColor(TColor Value) {
  if (FActiveEditBackColor != Value) FActiveEditBackColor = Value;
}

}  // namespace wz
