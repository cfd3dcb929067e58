/*
 * Fills a zeroed shared memory block with a marker text and the edition kind, and hands its
 * ownership to the caller.
 */
#include "support/edition_kind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace wz::test {

std::unique_ptr<TssSharedMemory> HoldEditionKind(uint8_t kind) {
  auto block = std::make_unique<TssSharedMemory>(u"WZGCOM_SHAREMEM", 546);
  EXPECT_TRUE(block->Lock(1000));
  auto* bytes = static_cast<uint8_t*>(block->Address());
  std::memset(bytes, 0, 546);
  const std::u16string marker = u"WZGCOMISCREATED";
  // Fifteen characters and the terminator take 32 bytes, so the kind comes directly behind them.
  std::memcpy(bytes, marker.c_str(), (marker.size() + 1) * sizeof(char16_t));
  bytes[32] = kind;
  block->UnLock();
  return block;
}

}  // namespace wz::test
