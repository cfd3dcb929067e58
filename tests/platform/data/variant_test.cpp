/*
 * Checks how a Variant turns text, whole numbers, currency, dates and booleans into one another,
 * which text it refuses, and that equality takes the type into account.
 */
#include "platform/data/variant.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"

namespace wz {
namespace {

TEST(VariantTest, ConversionsFollowFieldRules) {
  EXPECT_EQ(Variant().AsString(), u"");
  EXPECT_EQ(Variant().AsInt64(), 0);
  EXPECT_EQ(Variant(42).AsString(), u"42");
  EXPECT_EQ(Variant(StrToCurr(u"-1.25")).AsString(), u"-1.25");
  EXPECT_EQ(Variant(u"-17").AsInt64(), -17);
  EXPECT_EQ(Variant(u"2.5").AsCurrency(), StrToCurr(u"2.5"));
  EXPECT_EQ(Variant(StrToCurr(u"2.5")).AsInt64(), 2);  // rounds half to even
  EXPECT_EQ(Variant::FromDateTime(EncodeDate(2020, 8, 14)).AsString(), u"2020/08/14");
  // The time shows only when it isn't midnight, and its hour has no leading zero.
  EXPECT_EQ(Variant::FromDateTime(EncodeDate(2020, 8, 14) + EncodeTime(9, 5, 0, 0)).AsString(), u"2020/08/14 9:05:00");
  EXPECT_TRUE(Variant(u"true").AsBoolean());
  // Empty text throws although an empty Variant gives 0, and the twenty digits overflow 64 bits.
  for (const char16_t* bad : {u"", u"1x", u"99999999999999999999"})
    EXPECT_THROW(Variant(bad).AsInt64(), EConvertError) << ToUtf8(bad);
  EXPECT_THROW(Variant(u"x").AsDateTime(), EConvertError);
  EXPECT_THROW(Variant(u"maybe").AsBoolean(), EConvertError);
  EXPECT_FALSE(Variant(1) == Variant(StrToCurr(u"1")));  // same value, other type
  EXPECT_TRUE(Variant() == Variant());
}

}  // namespace
}  // namespace wz
