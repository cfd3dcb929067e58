/*
 * Runs MulDiv over a table that includes ties, a zero divisor and results too large for an int.
 */
#include <gtest/gtest.h>

#include "platform/vcl/graphics_objects.h"

namespace wz {
namespace {

TEST(MulDivTest, RoundsHalvesAwayFromZeroAndAnswersMinusOneForNoResult) {
  // In the last row the product, 4000000000, exceeds a 32-bit int, but the quotient fits and is
  // returned.
  const struct {
    int a, b, c, expected;
  } cases[] = {
      {9, 96, 72, 12},
      {5, 1, 2, 3},
      {-5, 1, 2, -3},
      {5, -1, 2, -3},
      {7, 3, 0, -1},
      {2000000000, 96, 1, -1},
      {-2000000000, 96, 1, -1},
      {2000000000, 2, 4, 1000000000},
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
}  // namespace wz
