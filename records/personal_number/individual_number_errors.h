#pragma once
// Codes and messages of the vault client; the exception classes are in the public errors header.
#include <cstdint>

#include "platform/rtl/string.h"
#include "wzeinfo/errors.h"

namespace wz {

// The client's own codes (EVORNRVHostException); the vault library's codes are its own.
inline constexpr int32_t kVaultAbsent = 105;       // cannot be loaded, not beside this library
inline constexpr int32_t kVaultUnloadable = 199;   // cannot be loaded although beside this library
inline constexpr int32_t kContextNotBuilt = 501;   // the context object
inline constexpr int32_t kNumberNotBuilt = 502;    // one "KeyGuid" and "Value" object
inline constexpr int32_t kNumbersNotBuilt = 503;   // the "IndividualNumbers" array
inline constexpr int32_t kKeyGuidsNotBuilt = 505;  // the "KeyGuids" array
inline constexpr int32_t kOtherFailure = 999;      // added to an operation's base

// The user's message for a code; its remainder modulo 1000 chooses the text.
String MessageOfErrorCode(int32_t errorCode);

}  // namespace wz
