#pragma once
// Stop-gap until the platform's I/O error class is on main.
#include <string>

#include "platform/rtl/exception.h"
#include "platform/rtl/string.h"

namespace wz::pending {

class EInOutError : public Exception {
public:
  explicit EInOutError(int code)
      : Exception(u"I/Oエラー (" + AsciiToString(std::to_string(code)) + u")", code) {}
};

}  // namespace wz::pending
