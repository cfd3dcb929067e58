#pragma once
// The holder of a manual-browser object. Nothing in this library fills it yet, so releasing it
// finds it empty.
#include <memory>

#include "foundation/containers/wz_class_base.h"

namespace wz {

std::unique_ptr<TWzClassBase>& ManualBrowser();
void FreeManualBrowser();

}  // namespace wz
