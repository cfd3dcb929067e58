/*
 * Checks that copied text is cut to leave room for its terminator, and that an overlong text comes
 * back from a record field as its first 64 characters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "records/base/record_fields.h"
#include "wzeinfo/company_records.h"

namespace wz {
namespace {

TEST(TextOutTest, LongerTextIsCutAtCapacityAndTerminated) {
  // Longer than the capacity of 8, so the four '#' elements behind it reveal a write past the end.
  char16_t buffer[12];
  struct Case {
    std::u16string text;
    size_t capacity;
    // At capacity 8 seven characters fit beside the terminator: "abcdefg" stays whole, "abcdefgh"
    // loses its h.
    std::u16string expected;
  } cases[] = {{u"", 8, u""},
               {u"abc", 8, u"abc"},
               {u"abcdefg", 8, u"abcdefg"},
               {u"abcdefgh", 8, u"abcdefg"},
               {u"abcdefghijk", 8, u"abcdefg"}};
  for (const Case& c : cases) {
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    CopyTextOut(buffer, c.capacity, c.text);
    EXPECT_EQ(std::u16string(buffer), c.expected);
    for (size_t i = c.capacity; i < 12; ++i) EXPECT_EQ(buffer[i], u'#') << "byte after the capacity written";
  }
  TWZ_Kanyo_Rec rec{};
  SetStrField(rec.Name, std::u16string(70, u'名'));
  EXPECT_EQ(StrField(rec.Name), std::u16string(64, u'名'));
}

}  // namespace
}  // namespace wz
