/*
 * Exercises a string list through its several text forms: line text, name=value pairs, comma text
 * and text with a chosen delimiter. The tests set a form, read the items back, and in several
 * cases write the form out again to check quoting and line ends. Sorting and the duplicate rule
 * change what Add does, so those settings come before the items. A last test covers case mapping,
 * comparison and trimming of single strings.
 */
#include "platform/rtl/string_list.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"
#include "platform/rtl/string_utils.h"

namespace wz {
namespace {

// An empty list and a list of one empty item both give an empty result here; Count or CommaText
// tells them apart.
String Lines(const TStringList& l) {
  String out;
  for (int i = 0; i < l.Count(); ++i) out += (i ? u"|" : u"") + l[i];
  return out;
}

TEST(StringListTest, EditingAndIndexErrors) {
  TStringList l;
  l.Add(u"b");
  l.Add(u"c");
  l.Insert(0, u"a");
  l.Delete(1);
  EXPECT_EQ(Lines(l), u"a|c");
  EXPECT_EQ(l.IndexOf(u"C"), 1);  // case ignored by default
  EXPECT_EQ(l.IndexOf(u"x"), -1);
  try {
    l.Delete(2);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"List index out of bounds (2)");
  }
  EXPECT_THROW(l[-1], EListError);
  EXPECT_THROW(l.Insert(3, u"z"), EListError);
}

TEST(StringListTest, SortedAndDuplicates) {
  TStringList l;
  l.SetSorted(true);
  for (const char16_t* s : {u"pear", u"Apple", u"fig", u"apple"}) l.Add(s);
  EXPECT_EQ(Lines(l), u"Apple|fig|pear");  // dupIgnore, case-insensitive
  // A dropped duplicate returns the index of the item already there.
  EXPECT_EQ(l.Add(u"FIG"), 1);
  EXPECT_EQ(l.IndexOf(u"PEAR"), 2);
  EXPECT_THROW(l.Insert(0, u"x"), EListError);
  l.SetDuplicates(TDuplicates::dupError);
  try {
    l.Add(u"pear");
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"String list does not allow duplicates");
  }
  l.SetDuplicates(TDuplicates::dupAccept);
  l.Add(u"fig");
  EXPECT_EQ(Lines(l), u"Apple|fig|fig|pear");
}

TEST(StringListTest, NamesAndValues) {
  TStringList l;
  l.SetText(u"Key=1\r\nother\r\nkey2=a=b\r\n");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Names(0), u"Key");
  EXPECT_EQ(l.Names(1), u"");
  EXPECT_EQ(l.Values(u"KEY"), u"1");
  EXPECT_EQ(l.Values(u"key2"), u"a=b");
  EXPECT_EQ(l.Values(u"other"), u"");
  l.SetValues(u"new", u"x");
  l.SetValues(u"key", u"2");
  // An empty value removes the line. The call above rewrote Key=1 with the caller's spelling, and
  // new, being unknown, was appended.
  l.SetValues(u"key2", u"");
  EXPECT_EQ(l.Text(), u"key=2\r\nother\r\nnew=x\r\n");
}

TEST(StringListTest, TextSplitsAtAnyLineBreak) {
  TStringList l;
  l.SetText(u"a\rb\nc\r\n\r\nd");
  EXPECT_EQ(Lines(l), u"a|b|c||d");
  EXPECT_EQ(l.Text(), u"a\r\nb\r\nc\r\n\r\nd\r\n");
  l.SetText(u"");
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Text(), u"");
}

TEST(StringListTest, CommaText) {
  TStringList l;
  // Outside strict mode blanks separate too, and those around a delimiter or quoted item vanish;
  // the final comma leaves one empty item.
  l.SetCommaText(u"a b, \"c,d\" ,\"e\"\"f\",,g,");
  EXPECT_EQ(Lines(l), u"a|b|c,d|e\"f||g|");
  EXPECT_EQ(l.CommaText(), u"a,b,\"c,d\",\"e\"\"f\",,g,");
  l.Clear();
  l.Add(u"x y");
  l.Add(u"");
  l.Add(u"tab\there");
  EXPECT_EQ(l.CommaText(), u"\"x y\",,\"tab\there\"");
  l.Clear();
  l.Add(u"");
  // A lone empty item is quoted because bare it would read the same as an empty list.
  EXPECT_EQ(l.CommaText(), u"\"\"");
}

TEST(StringListTest, StrictDelimitedText) {
  TStringList l;
  l.SetStrictDelimiter(true);
  l.SetDelimiter(u'\t');
  l.SetDelimitedText(u" a b\t c\t");
  EXPECT_EQ(Lines(l), u" a b| c|");
  EXPECT_EQ(l.DelimitedText(), u" a b\t c\t");
  // Comma text sets aside the tab delimiter but still obeys strict mode, so the blank before z
  // stays.
  l.SetCommaText(u"x y, z");
  EXPECT_EQ(Lines(l), u"x y| z");
}

// A NUL ends the text, in both modes; it once stopped the splitter without moving on.
TEST(StringListTest, SplitEndsAtNul) {
  using namespace std::string_literals;
  struct Case {
    bool strict;
    // The s suffix on the literals keeps their full length; from a bare pointer the text would
    // already end at the NUL.
    String text;
    String lines;
  } cases[] = {
      {false, u"a,b\0c,d"s, u"a|b"}, {false, u"\0a,b"s, u""},      {false, u"a,\0"s, u"a|"},
      {false, u"\"x\0y\",z"s, u"x"}, {true, u"a b,\0c"s, u"a b|"},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetStrictDelimiter(c.strict);
    l.SetCommaText(c.text);
    EXPECT_EQ(Lines(l), c.lines) << (c.strict ? "strict " : "") << ToUtf8(c.text);
  }
}

TEST(StringUtilsTest, CaseAndTrim) {
  EXPECT_EQ(UpperCase(u"abcé"), u"ABCé");
  EXPECT_EQ(AnsiUpperCase(u"abcéｗ"), u"ABCÉＷ");
  EXPECT_EQ(AnsiLowerCase(u"ÀБΣĀ"), u"àбσā");
  EXPECT_TRUE(SameText(u"Abc", u"aBC"));
  EXPECT_LT(CompareText(u"abc", u"ABD"), 0);
  EXPECT_GT(CompareStr(u"b", u"a"), 0);
  EXPECT_TRUE(AnsiSameText(u"ｗｚ", u"ＷＺ"));
  EXPECT_EQ(Trim(u" \t x y \r\n"), u"x y");
  EXPECT_EQ(TrimLeft(u"  x "), u"x ");
  EXPECT_EQ(TrimRight(u"  x "), u"  x");
  EXPECT_EQ(Trim(u"\u3000x\u3000"), u"\u3000x\u3000");  // full-width blanks are text here
}

}  // namespace
}  // namespace wz
