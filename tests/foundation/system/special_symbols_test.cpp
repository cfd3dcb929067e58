#include "foundation/system/special_symbols.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

TEST(SpecialSymbolsTest, MapsTableCodesAndLeavesEverythingElse) {
  struct Case {
    AnsiString in, out;
  } cases[] = {
      {"ABC 123", "ABC 123"},
      {"\x81\xAD", "\x87\x8A"},                  // company mark
      {"A\x81\xE0Z", "A\x87\x90Z"},              // approximately-equal sign
      {"\x81\xBE\x81\xBF", "\x87\x9C\x87\x9B"},  // last pairs of the table
      {"\x81\x40\x82\xA0", "\x81\x40\x82\xA0"},  // full-width space and hiragana stay
      {"\x81\x81", "\x81\x81"},                  // a JIS sign outside the table stays
      {"\xB1\xAD", "\xB1\xAD"},                  // half-width kana: $AD is no lead byte here
      {"\x83\x81\xAD", "\x83\x81\xAD"},          // $81 as a trail byte never starts a symbol
      {"x\x81", "x\x81"},                        // a lone lead byte at the end
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertSpecialSymbols(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace wz
