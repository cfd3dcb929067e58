#pragma once
#include <cstdint>
#include <memory>

#include "foundation/io/shared_memory.h"

namespace wz::test {

// Holds the block "WZGCOM_SHAREMEM" with its marker and the edition kind, as the suite's launcher
// does, for as long as the returned block lives. A kind the process has cached already stays
// until InitProductContext.
std::unique_ptr<TssSharedMemory> HoldEditionKind(uint8_t kind);

}  // namespace wz::test
