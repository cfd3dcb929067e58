#include "platform/rtl/scoped_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace wz {
namespace {

// The variable comes back however the scope ends, a throw included, and a nested guard of the
// same flag hands back what the outer one set.
TEST(ScopedValueTest, TheVariableTakesItsValueBackWhenTheScopeEndsEvenByAThrow) {
  bool flag = false;
  {
    ScopedValue outer(flag, true);
    {
      ScopedValue inner(flag, true);
      EXPECT_TRUE(flag);
    }
    EXPECT_TRUE(flag) << "the inner guard restores, it does not clear";
  }
  EXPECT_FALSE(flag);
  try {
    ScopedValue busy(flag, true);
    throw std::runtime_error("out");
  } catch (const std::runtime_error&) {}
  EXPECT_FALSE(flag);

  // A handler taken out for one call, put back whole.
  int calls = 0;
  std::function<void()> handler = [&] { ++calls; };
  {
    ScopedValue without(handler, std::function<void()>{});
    EXPECT_FALSE(handler);
  }
  ASSERT_TRUE(handler);
  handler();
  EXPECT_EQ(calls, 1);
}

TEST(ScopedValueTest, WithAnAfterValueTheVariableTakesThatWhateverItWasBefore) {
  bool flag = true;
  { ScopedValue once(flag, true, false); }
  EXPECT_FALSE(flag);
  flag = true;
  {
    ScopedValue placing(flag, false, true);
    EXPECT_FALSE(flag);
    flag = false;  // changed inside: the end still sets the after value
  }
  EXPECT_TRUE(flag);
}

}  // namespace
}  // namespace wz
