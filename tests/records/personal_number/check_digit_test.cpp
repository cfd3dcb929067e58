#include "records/personal_number/check_digit.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

struct Case {
  const char16_t* text;
  bool valid;
};

TEST(CheckDigitTest, IndividualNumbers) {
  const Case cases[] = {
      {u"123456789018", true},   // S = 212, R = 3, check digit 8
      {u"000000000000", true},   // R = 0 gives check digit 0
      {u"123456789010", false},  // wrong check digit
      {u"123456789118", false},  // one base digit changed
      {u"923456789018", false},
      {u"12345678901", false},    // eleven digits
      {u"1234567890188", false},  // thirteen digits
      {u"１２３４５６７８９０１８", false},
      {u"12345678901 ", false},
      {u"1234-5678901", false},
      {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TNRVCheckDigit::IsValidIndividualNumber(c.text), c.valid) << ToUtf8(c.text);
}

TEST(CheckDigitTest, IndividualNumberCheckDigitsOfEveryRemainder) {
  // Every check digit the rule can give appears for some base; the one right digit passes.
  for (int base = 0; base < 200; ++base) {
    String text = String(u"0000000") + AsciiToString(std::to_string(10000 + base).substr(1));
    int valid = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) valid += TNRVCheckDigit::IsValidIndividualNumber(text + d) ? 1 : 0;
    EXPECT_EQ(valid, 1) << ToUtf8(text);
  }
}

TEST(CheckDigitTest, CorporateNumbers) {
  const Case cases[] = {
      {u"9000000000000", true},                              // a sum that is a multiple of 9 needs 9, never 0
      {u"0000000000000", false},  {u"5835678256246", true},  // a published Corporate Number
      {u"4835678256246", false},  {u"583567825624", false},  // twelve digits
      {u"58356782562466", false}, {u"５835678256246", false}, {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TNRVCheckDigit::IsValidCorporateNumber(c.text), c.valid) << ToUtf8(c.text);
  for (char16_t d = u'0'; d <= u'9'; ++d) {
    EXPECT_FALSE(TNRVCheckDigit::IsValidCorporateNumber(String(1, u'0') + String(11, d) + d));
  }
}

}  // namespace
}  // namespace wz
