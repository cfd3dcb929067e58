/*
 * Copies a named shared-memory block into a private buffer under its lock, so that text can then
 * be cut from the copy without holding the lock.
 */
#include "interface/company/user_blocks.h"

#include <cstring>

#include "foundation/io/shared_memory.h"

namespace wz {

std::vector<uint8_t> CopyUserBlock(const String& name, int32_t size) {
  TssSharedMemory block(name, size);
  // Declared after block and so destroyed before it: the lock is released while the block object
  // still exists, also when a later line throws.
  struct Unlocker {
    TssSharedMemory& block;
    bool locked;
    ~Unlocker() {
      if (locked) block.UnLock();
    }
  } unlocker{block, block.Lock(1000)};
  const void* address = block.Address();
  std::vector<uint8_t> copy(static_cast<size_t>(size));
  std::memcpy(copy.data(), address, copy.size());
  return copy;
}

String UserBlockText(const std::vector<uint8_t>& block, size_t offset, size_t maxChars) {
  String text;
  // Both bytes of a unit must lie inside the block: with 10 bytes and offset 8, one character is
  // read and the loop ends.
  for (size_t i = 0; i < maxChars && offset + 2 * i + 1 < block.size(); ++i) {
    char16_t c;
    std::memcpy(&c, block.data() + offset + 2 * i, sizeof c);
    if (c == u'\0') break;
    text.push_back(c);
  }
  return text;
}

}  // namespace wz
