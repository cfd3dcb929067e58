/*
 * Answers the current local time from an installed source, or from the system clock while the
 * source is empty.
 */
#include "platform/win/clock.h"

#include <sys/time.h>

#include <ctime>

namespace wz {

namespace {

TDateTime SystemNow() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  time_t t = tv.tv_sec;
  tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0. A leap second (60) becomes 59, and microseconds
  // are cut to whole milliseconds: 999999 gives 999.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                    static_cast<int>(tv.tv_usec / 1000));
}

Clock::Source& CurrentSource() {
  static Clock::Source source;
  return source;
}

}  // namespace

TDateTime Clock::Now() {
  const Source& s = CurrentSource();
  return s ? s() : SystemNow();
}

void Clock::SetSource(Source source) { CurrentSource() = std::move(source); }

}  // namespace wz
