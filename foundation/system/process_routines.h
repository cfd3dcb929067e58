#pragma once
#include <cstdint>

#include "platform/rtl/exception.h"
#include "platform/rtl/object.h"

namespace wz {

// Rounding to nearest (ties to even) with extended precision for the calling thread. Floating-point
// exceptions stay masked: failures are checked explicitly where the system relies on them.
void ResetFPUControlWord();
void SleepMs(int milliseconds);
// Sleeps 1 ms and processes pending messages, repeated until more than `milliseconds` have passed
// (at least once).
void WaitWithMessages(int milliseconds);
// Made, not raised: EInOutError "I/Oエラー (n)" with the error code n.
EInOutError CreateInOutError(int errorCode);
// Enables (attributes 2) or disables (0) a privilege of the process token; false when the name is no
// privilege name or the token does not hold it.
bool SetTokenPrivilege(std::u16string_view privilegeName, uint32_t attributes);
// The code runs inside a shared library rather than the main program.
bool IsDllModule();
// The object's class or an ancestor has the name (ASCII letters without case); false for nil.
bool IsClassNameOf(const TObject* component, std::u16string_view className);

}  // namespace wz
