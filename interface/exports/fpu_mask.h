#pragma once

namespace wz {

// Masks all six floating-point exceptions of the calling thread (x87 and SSE), as the library
// does when it loads; nothing restores the earlier mask.
void MaskFPUExceptions();

}  // namespace wz
