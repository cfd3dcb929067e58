#pragma once
#include <functional>

#include "platform/rtl/datetime.h"

namespace wz {

// The one source of "now" (local time). Tests install a fixed or stepping source.
class Clock {
public:
  using Source = std::function<TDateTime()>;
  static TDateTime Now();
  static void SetSource(Source source);  // empty source restores the system clock
};

}  // namespace wz
