/*
 * Checks column widths, kana conversion and byte-wise handling of double-byte text. Widths count
 * one column for half-width characters and two for full-width ones, and the copy routines use such
 * columns or bytes as 1-based positions. Both kinds of copy drop a character that the range would
 * cut in half.
 */
#include "foundation/strings/char_width.h"

#include <gtest/gtest.h>

#include "foundation/strings/ansi_bytes.h"
#include "foundation/strings/kana_conversion.h"

namespace wz {
namespace {

TEST(CharWidthTest, HalfWidthClasses) {
  for (Char c : {u'\0', u'a', u'\u0080', u'\u00A5', u'\u00C0', u'\u00FF', u'\uF8F0', u'\uFF61', u'\uFF9F'})
    EXPECT_TRUE(IsHankaku(c)) << int(c);
  // U+FFA0 lies just past the half-width kana, which end at U+FF9F. The lone surrogate 0xD83D
  // counts as full width, which is why an emoji is four columns wide.
  for (Char c :
       {u'\u0081', u'\u00A2', u'\u00D7', u'\u00F7', u'\u3042', u'\uFF01', static_cast<Char>(0xD83D), u'\uFFA0'})
    EXPECT_FALSE(IsHankaku(c)) << int(c);
  EXPECT_EQ(StrWidth(u"aｱあ"), 4);
  EXPECT_EQ(StrWidth(u"😀"), 4);  // a surrogate pair is two full-width units
  EXPECT_TRUE(IsAllZenkaku(u""));
  EXPECT_TRUE(IsAllZenkaku(u"あい漢"));
  EXPECT_FALSE(IsAllZenkaku(u"あa"));
  EXPECT_FALSE(IsAllZenkaku(u"ｱ"));
}

TEST(CharWidthTest, CopyByWidth) {
  // In "aあb" the columns are a 1, あ 2-3, b 4. Starting at 3 hits the second half of あ, so only b
  // is copied. A start of 0 works like 1, and a count past the end is cut.
  struct Case {
    const char16_t* s;
    int from, count;
    const char16_t* out;
  } cases[] = {{u"aあb", 2, 2, u"あ"}, {u"aあb", 3, 2, u"b"},  {u"あい", 1, 3, u"あ"},
               {u"abc", 0, 2, u"ab"},  {u"abc", 2, 99, u"bc"}, {u"a😀b", 1, 3, u"a"},
               {u"a😀b", 2, 4, u"😀"},   {u"a😀b", 4, 3, u"b"},   {u"abc", 1, 0, u""}};
  for (const auto& c : cases) EXPECT_EQ(CopyByWidth(c.s, c.from, c.count), c.out) << ToUtf8(c.s) << c.from;
}

TEST(KanaConversionTest, HanToZen) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"ｶﾞｷﾞ", u"ガギ"},
      {u"ﾞｶ", u"゛カ"},
      {u"ｱﾞ", u"ア゛"},  // no such pair: the mark is converted on its own
      {u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾊﾞﾎﾞｳﾞﾂﾞﾄﾞ", u"パピプペポバボヴヅド"},
      {u"ｻﾟ", u"サ゜"},
      {u"\\", u"\uFFE5"},
      {u"a \"'`~", u"ａ\u3000\u201D\u2019\u2018～"},
      {u"｡｢｣､･ｦｧｯｰﾝ", u"。「」、・ヲァッーン"},
      {u"\u007Fあ", u"\u007Fあ"},
      {u"ｶ", u"カ"},
  };
  for (const auto& c : cases) EXPECT_EQ(HanToZen(c.in), c.out) << ToUtf8(c.in);
  // Only asks whether a voicing mark follows a half-width kana. It's true for ｱﾞ as well, although
  // HanToZen finds no combined character for that pair.
  EXPECT_TRUE(IsHanVoicedPair(u"ｱﾞ"));
  EXPECT_FALSE(IsHanVoicedPair(u"aﾞ"));
  EXPECT_FALSE(IsHanVoicedPair(u"ｱ"));
}

TEST(KanaConversionTest, KataToHira) {
  // ヴ becomes two characters, う and ゛, so the result can be longer than the input.
  EXPECT_EQ(KataToHira(u"ヴァイオリン"), u"う゛ぁいおりん");
  EXPECT_EQ(KataToHira(u"ヵヶーA"), u"ヵヶーA");
  EXPECT_EQ(KataToHira(u"ァン"), u"ぁん");
}

TEST(AnsiBytesTest, ByteKindsAndCopies) {
  AnsiString s = ToAnsi(u"aあb");  // a, lead, trail, b
  ASSERT_EQ(s.size(), 4u);
  const char* p = s.c_str();
  // The start of the text is passed along because a byte's kind depends on those before it: 0 is a
  // single byte, 1 a lead, 2 a trail.
  EXPECT_EQ(DbcsByteType(p, p), 0);
  EXPECT_EQ(DbcsByteType(p, p + 1), 1);
  EXPECT_EQ(DbcsByteType(p, p + 2), 2);
  EXPECT_TRUE(IsDbcsTrailAt(p, p + 2));
  // Byte 3 is the trail of あ and is skipped, leaving b. In the next call the lead at byte 2 would
  // lose its trail, so only a remains.
  EXPECT_EQ(CopyAnsiByBytes(s, 3, 2), "b");
  EXPECT_EQ(CopyAnsiByBytes(s, 1, 2), "a");
  EXPECT_EQ(CopyAnsiByBytes(s, 0, 4), s);
  EXPECT_EQ(CopyAnsiByBytes(s, 2, 0), "");
  // A trail byte whose value lies in the lead range must not cut the copy.
  AnsiString u = ToAnsi(u"ア亜");  // 0x83 0x41 0x88 0x9F: the trail 0x9F lies in the lead range
  EXPECT_EQ(CopyAnsiByBytes(u, 1, 4), u);
  EXPECT_EQ(DbcsCodeToStr(0x82A0), ToAnsi(u"あ"));
  AnsiString z("a\0\x82\xA0", 4);
  // The zero byte ends the text, so 0x82 behind it isn't reported as a lead.
  EXPECT_EQ(DbcsByteType(z.c_str(), z.c_str() + 2), 0);
}

}  // namespace
}  // namespace wz
