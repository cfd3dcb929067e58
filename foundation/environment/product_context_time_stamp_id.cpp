#include "foundation/calendar/wareki.h"
#include "foundation/environment/product_context.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/number_text.h"

namespace wz {

namespace {

constexpr int32_t kBase36Limit = 36 * 36 * 36 * 36;  // four digits
constexpr int32_t kIdModulus = 1000000;

// Date and time groups of one reading of the clock.
String DateTimeGroups() {
  const TDateTime now = SysNow();
  return IntToBase36(StrToInt(FormatWarekiDateTime(u"YYMMDD", now))) +
         IntToBase36(StrToInt(FormatWarekiDateTime(u"HHNNSS", now)));
}

}  // namespace

String IntToBase36(int32_t n) {
  // Beyond four digits (or below zero) a digit would fall outside the alphabet.
  if (n < 0 || n >= kBase36Limit) throw ERangeError(u"Range check error");
  static constexpr char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  String s(4, u'0');
  s[0] = kDigits[n / 46656];
  s[1] = kDigits[n % 46656 / 1296];
  s[2] = kDigits[n % 1296 / 36];
  s[3] = kDigits[n % 36];
  return s;
}

String MakeTimeStampID(int32_t n) { return IntToBase36(n % kIdModulus) + DateTimeGroups(); }

String MakeTimeStampID2(int32_t a, int32_t b) {
  return IntToBase36(a % kIdModulus) + IntToBase36(b % kIdModulus) + DateTimeGroups();
}

}  // namespace wz
