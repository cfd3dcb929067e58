/*
 * Converts strings to CP932 and UTF-8 and back, checking round trips, encoded sizes and what
 * replaces text or bytes that have no counterpart.
 */
#include "platform/rtl/string.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

TEST(StringConversionTest, Cp932RoundTripKeepsNecSymbolsAndMarksUnmappable) {
  const String text = u"給与①Ⅱ㈱ｶﾞABC";
  EXPECT_EQ(FromAnsi(ToAnsi(text)), text);
  EXPECT_EQ(ToAnsi(u"a\U0001F600b"), "a?b");  // no CP932 form
  EXPECT_EQ(ToAnsi(u"ア").size(), 2u);
  EXPECT_EQ(ToAnsi(u"ｱ").size(), 1u);
}

TEST(StringConversionTest, Utf8HandlesSurrogatesAndBadBytes) {
  const String text = u"社員\U00020BB7";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  // The last character is a surrogate pair but one four-byte sequence.
  EXPECT_EQ(ToUtf8(text).size(), 3u + 3u + 4u);
  EXPECT_EQ(FromUtf8("a\xff"), u"a\uFFFD");
}

}  // namespace
}  // namespace wz
