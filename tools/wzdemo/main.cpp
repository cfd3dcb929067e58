// Small stand-in for the sample host: exercises the foundation until the host exists.
#include <cstdio>

#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"

int main() {
  using namespace wz;
  Currency a = StrToCurr(u"1234.5678");
  Currency b = a * Currency(3);
  std::printf("%s x 3 = %s\n", ToUtf8(CurrToStr(a)).c_str(), ToUtf8(CurrToStr(b)).c_str());
  std::printf("CP932 round trip: %s\n", ToUtf8(FromAnsi(ToAnsi(u"給与ｶﾞ①"))).c_str());
  return 0;
}
