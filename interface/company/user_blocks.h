#pragma once
// The blocks in which the suite's other programs publish the logged-in user; this library only
// reads them, under their companion semaphore.
#include <cstdint>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// A copy of the whole block, taken while its semaphore is held (wait 1000 ms). Raises "Not Ready"
// when the lock is not obtained; a block nobody wrote reads as zeros.
std::vector<uint8_t> CopyUserBlock(const String& name, int32_t size);

// UTF-16 text at a byte offset, up to its terminator and at most maxChars characters.
String UserBlockText(const std::vector<uint8_t>& block, size_t offset, size_t maxChars);

}  // namespace wz
