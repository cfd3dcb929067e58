/*
 * Checks the conversions between enumerations and the integer codes kept in records. A code is the
 * ordinal of its value; when read back, a code outside the enumeration or outside an allowed set
 * gives the caller's default, while a value outside its enumeration raises when it is turned into
 * a code.
 */
#include "records/codes/record_codes.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

TEST(RecordCodes, CodeIsTheOrdinalBothWays) {
  EXPECT_EQ(SexToRecCode(static_cast<TSex>(2)), 2);
  EXPECT_EQ(RecCodeToSex(2, TSex{0}), TSex{2});
  EXPECT_EQ(TaxTableDivToRecCode(ttdUnknown), 5);
  EXPECT_EQ(RecCodeToTaxTableDiv(1, ttdUnknown), ttdOtu);
  EXPECT_EQ(RecCodeToFlag12(0, TFlag12{1}), TFlag12{0});
  EXPECT_EQ(RecCodeToFlag12(1, TFlag12{0}), TFlag12{1});
  EXPECT_EQ(RecCodeToChoushuuKind(9, TChoushuuKind{1}), TChoushuuKind{9});
  // Enumerations nothing writes from a record still give their codes.
  EXPECT_EQ(ItemAttributeToRecCode(static_cast<TItemAttribute>(11)), 11);
}

TEST(RecordCodes, CodesOutsideTheEnumerationGiveTheDefault) {
  // 3 is the first code past TSex. The default of 1 differs from what clamping to 0 or 2 would
  // give.
  for (int16_t code : {int16_t{3}, int16_t{-1}, int16_t{100}, int16_t{INT16_MIN}})
    EXPECT_EQ(RecCodeToSex(code, TSex{1}), TSex{1}) << code;
  EXPECT_EQ(RecCodeToFlag12(2, TFlag12{1}), TFlag12{1});
  EXPECT_EQ(RecCodeToChoushuuKind(10, TChoushuuKind{1}), TChoushuuKind{1});
  EXPECT_EQ(RecCodeToLastSchool(9, TLastSchool{8}), TLastSchool{8});
}

TEST(RecordCodes, AllowedSetNarrowsTheAcceptedCodes) {
  // 4 is a valid TPayDiv, so the set alone refuses it. OrdinalRange includes its upper end.
  EXPECT_EQ(RecCodeToPayDiv(4, TPayDiv{1}, OrdinalRange(0, 3)), TPayDiv{1});
  EXPECT_EQ(RecCodeToPayDiv(4, TPayDiv{1}, OrdinalRange(0, 4)), TPayDiv{4});
  EXPECT_EQ(RecCodeToPayDiv(3, TPayDiv{0}, OrdinalRange(0, 3)), TPayDiv{3});
  EXPECT_EQ(RecCodeToHandicapDiv(2, THandicapDiv{3}, OrdinalRange(0, 1)), THandicapDiv{3});
}

TEST(RecordCodes, ToRecCodeRefusesAValueOutsideItsEnumeration) {
  EXPECT_THROW(SexToRecCode(static_cast<TSex>(3)), ERangeError);
}

}  // namespace
}  // namespace wz
