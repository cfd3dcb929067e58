/*
 * Stores the message also as UTF-8, so what() returns a pointer into the object.
 */
#include "platform/rtl/exception.h"

namespace wz {

Exception::Exception(String message, int errorCode)
    : FMessage(std::move(message)), FErrorCode(errorCode), FUtf8(ToUtf8(FMessage)) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept { return FUtf8.c_str(); }

}  // namespace wz
