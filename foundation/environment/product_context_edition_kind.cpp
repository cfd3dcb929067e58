#include <cstring>

#include "foundation/environment/product_context.h"
#include "foundation/io/shared_memory.h"

namespace wz {

namespace {

constexpr char16_t kBlockName[] = u"WZGCOM_SHAREMEM";
constexpr int32_t kBlockSize = 546;
constexpr char16_t kMarker[] = u"WZGCOMISCREATED";
constexpr size_t kMarkerChars = 16;
constexpr size_t kKindOffset = 32;
constexpr uint8_t kLastKind = 18;
constexpr uint32_t kLockWait = 1000;

uint8_t gEditionKind = kEditionKindNotRead;

}  // namespace

// Also resets the terminal-server flag (product_environment.cpp).
void ResetTerminalServerMode();

void InitProductContext() {
  gEditionKind = kEditionKindNotRead;
  ResetTerminalServerMode();
}

uint8_t ReadEditionKind() {
  TssSharedMemory block(kBlockName, kBlockSize);
  struct Unlocker {
    TssSharedMemory& block;
    bool locked;
    ~Unlocker() {
      if (locked) block.UnLock();
    }
  } unlocker{block, block.Lock(kLockWait)};
  // Raises "Not Ready" when the lock was not obtained.
  const auto* bytes = static_cast<const unsigned char*>(block.Address());
  char16_t text[kMarkerChars];
  std::memcpy(text, bytes, sizeof text);
  size_t len = 0;
  while (len < kMarkerChars && text[len] != 0) ++len;
  return String(text, len) == kMarker ? bytes[kKindOffset] : kEditionKindNotRead;
}

uint8_t GetEditionKind() {
  if (gEditionKind == kEditionKindNotRead) gEditionKind = ReadEditionKind();
  // No marker, or a byte beyond the tables: the first row.
  if (gEditionKind > kLastKind) gEditionKind = 0;
  return gEditionKind;
}

}  // namespace wz
