#pragma once
#include "platform/rtl/exception.h"
#include "platform/rtl/string.h"

namespace wz::test {

// The message of the system exception that f raises, or "no exception".
template <class F>
String MessageOf(F&& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return u"no exception";
}

}  // namespace wz::test
