/*
 * Checks small string helpers and the comma text of TssStringList, mostly at their edges.
 * Positions are 1-based, and values outside the string are clamped or ignored instead of raising
 * errors. DeleteStr, InsertStr and ReplaceAll change the string passed in, so several tests carry
 * one string from step to step.
 */
#include "foundation/strings/string_routines.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/strings/ss_string_list.h"

namespace wz {
namespace {

TEST(StringRoutinesTest, TolerantBounds) {
  EXPECT_EQ(CopyStr(u"abc", 0, 2), u"ab");
  EXPECT_EQ(CopyStr(u"abc", 2, 99), u"bc");
  EXPECT_EQ(CopyStr(u"abc", 4, 1), u"");
  EXPECT_EQ(CopyStr(u"", 1, 5), u"");
  EXPECT_EQ(CopyStr(u"abc", 2, 0), u"");
  String s = u"abcdef";
  DeleteStr(s, 2, 0);
  EXPECT_EQ(s, u"abcdef");
  // A start below 1 is moved to 1 and the count stays whole, so two characters go.
  DeleteStr(s, -1, 2);
  EXPECT_EQ(s, u"cdef");
  DeleteStr(s, 3, 100);
  EXPECT_EQ(s, u"cd");
  DeleteStr(s, 5, 1);
  EXPECT_EQ(s, u"cd");
  // -3 inserts at the front and 99 at the end, giving xcdy; position 2 then gives xzcdy.
  InsertStr(u"x", s, -3);
  InsertStr(u"y", s, 99);
  InsertStr(u"z", s, 2);
  EXPECT_EQ(s, u"xzcdy");
  EXPECT_EQ(PosStr(u"cd", s), 3);
  EXPECT_EQ(PosStr(u"", s), 0);
  EXPECT_EQ(PosStr(u"q", s), 0);
}

TEST(StringRoutinesTest, ZenTrims) {
  EXPECT_EQ(ZenTrim(u" \t\u3000 \u3000\r\n"), u"");
  EXPECT_EQ(ZenTrimRight(u"a\u3000 \u3000"), u"a");
  EXPECT_EQ(ZenTrimLeft(u"\u3000 \u3000b\u3000"), u"b\u3000");
  EXPECT_EQ(ZenTrim(u"\u3000 a b\u3000 "), u"a b");
}

TEST(StringRoutinesTest, ReplaceAllDoesNotRescan) {
  String s = u"aXbXc";
  EXPECT_EQ(ReplaceAll(s, u"X", u"XX"), u"aXXbXXc");
  EXPECT_EQ(s, u"aXXbXXc");
  // The first two letters become b and the search goes on behind them, where a single a is left.
  s = u"aaa";
  ReplaceAll(s, u"aa", u"b");
  EXPECT_EQ(s, u"ba");
  ReplaceAll(s, u"", u"z");
  EXPECT_EQ(s, u"ba");
}

TEST(StringRoutinesTest, SmallConversions) {
  // digits doesn't count the sign: -5 with 4 gives -0005. Longer numbers lose their leading
  // digits, so 12345 with 3 gives 345. The smallest int is included because its positive value
  // doesn't fit an int.
  struct Case {
    int n, digits;
    const char16_t* out;
  } pads[] = {{7, 3, u"007"},    {-7, 1, u"-7"}, {12345, 3, u"345"},
              {-5, 4, u"-0005"}, {5, 0, u""},    {-2147483647 - 1, 12, u"-002147483648"}};
  for (const auto& c : pads) EXPECT_EQ(ZeroPadIntToStr(c.n, c.digits), c.out) << c.n;
  EXPECT_TRUE(StrToBoolTF(u"tRUE"));
  EXPECT_FALSE(StrToBoolTF(u"1"));
  EXPECT_EQ(BoolToStrTF(false), u"False");
  std::vector<String> keys{u"a", u"B"}, values{u"1", u"2"};
  EXPECT_EQ(LookupStr(u"B", keys, values), u"2");
  // Keys are compared with case, and an unknown key gives an empty string.
  EXPECT_EQ(LookupStr(u"b", keys, values), u"");
}

TEST(StringRoutinesTest, IsNumeric) {
  // Empty text passes, so a caller that needs a number has to test for that separately.
  EXPECT_TRUE(IsNumeric(u""));
  EXPECT_TRUE(IsNumeric(u"0123456789"));
  for (const char16_t* s : {u"12a", u"-1", u" 1", u"1.0", u"１２", u"12\n"}) EXPECT_FALSE(IsNumeric(s)) << ToUtf8(s);
}

TEST(SsStringListTest, SpaceDivCommaTextKeepsBlanks) {
  // Commas and control characters separate items, blanks don't. A comma at the end adds no empty
  // item, and text right after a closing quote starts a new one.
  struct Case {
    const char16_t* in;
    std::vector<String> items;
  } cases[] = {
      {u"a, b", {u"a", u" b"}}, {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a"}},          {u"\x01\x02x y,\"q,\"\"r\"tail", {u"x y", u"q,\"r", u"tail"}},
      {u"a\tb", {u"a", u"b"}},  {u"", {}},
  };
  for (const auto& c : cases) {
    TssStringList l;
    l.SetSpaceDivCommaText(c.in);
    std::vector<String> got;
    for (int i = 0; i < l.Count(); ++i) got.push_back(l[i]);
    EXPECT_EQ(got, c.items) << ToUtf8(c.in);
  }
  TssStringList l;
  l.SetSpaceDivCommaText(u"a b,c");
  // Writing puts quotes around an item with a blank, though reading accepts it without them.
  EXPECT_EQ(l.SpaceDivCommaText(), u"\"a b\",c");
}

}  // namespace
}  // namespace wz
