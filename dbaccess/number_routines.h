#pragma once
// Rounding at a digit and the small text-to-number helpers of the interface.
#include <cstdint>

#include "platform/rtl/number_text.h"
#include "platform/rtl/string.h"

namespace wz::WZInfo_Func {

// Rounds half away from zero (Round) or cuts toward zero (Trunc) at a digit position: -n is the
// n-th digit after the point (n - 1 decimals remain), +n the n-th before it (a multiple of 10^n).
// 0 counts as -1. Both work on the value's decimal text.
Extended RoundAtDigit(int digits, Extended value);
Extended TruncAtDigit(int digits, Extended value);

int32_t StrToIntOrZero(const String& s);
void CutTrailingYen(String& s);

}  // namespace wz::WZInfo_Func
