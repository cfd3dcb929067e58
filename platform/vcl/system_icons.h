#pragma once
#include "platform/vcl/bitmap.h"

namespace wz {

// The system's shared icons (LoadIcon with no module), by their Windows numbers.
inline constexpr int IDI_HAND = 32513;
inline constexpr int IDI_QUESTION = 32514;
inline constexpr int IDI_EXCLAMATION = 32515;
inline constexpr int IDI_ASTERISK = 32516;

// The icon as a 32 × 32 picture, drawn once and shared by every caller (who must not free it);
// nullptr for another number. The corners are white, the transparent colour.
TBitmap* LoadSystemIcon(int Id);

}  // namespace wz
