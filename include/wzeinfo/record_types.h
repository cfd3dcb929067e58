#pragma once
// Field types of the fixed-layout records that cross the interface.
#include <cstdint>

namespace wz {

// Currency as it lies in a record: a signed 64-bit count of 1/10,000, 8-byte aligned.
// -21474836480000 (-2147483648.0000) is the no-value marker.
struct alignas(8) TWzCurrency {
  int64_t Raw;
};
static_assert(sizeof(TWzCurrency) == 8 && alignof(TWzCurrency) == 8);

inline constexpr int32_t kNoValueInt = INT32_MIN;
inline constexpr TWzCurrency kNoValueCurr{static_cast<int64_t>(INT32_MIN) * 10000};

// TStrN: N characters and the terminating zero.
using TStr1 = char16_t[2];
using TStr2 = char16_t[3];
using TStr3 = char16_t[4];
using TStr4 = char16_t[5];
using TStr6 = char16_t[7];
using TStr8 = char16_t[9];
using TStr12 = char16_t[13];
using TStr24 = char16_t[25];
using TStr64 = char16_t[65];

// Booleans in records are one byte, 0 or 1.
using TWzBoolean = uint8_t;

}  // namespace wz
