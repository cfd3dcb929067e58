#pragma once
#include <memory>

#include "platform/rtl/string.h"
#include "platform/vcl/bitmap.h"

namespace wz {

// A bitmap of the maker's resource library "Vor3ss1.DLL" in the common Bin folder, loaded on the
// first request (a failed load is tried again on the next); nullptr when the library or the
// bitmap is missing, or Name is empty.
std::unique_ptr<TBitmap> LoadResourceBitmap(const String& Name);
// Unloads the library (the library's unload).
void FreeVorResources();

}  // namespace wz
