#pragma once
// Constants of the database conversion to Unicode.
#include <array>
#include <cstdint>

namespace wz {

// Processing-kind codes of DB_CONVERTLOG.CAT_PROC, by position.
inline constexpr std::array<int32_t, 8> kConvertProcCodes = {0, 1, 2, 3, 4, 5, 6, 99};
// The position a converted database's CAT_PROC must map to.
inline constexpr int32_t kConvertProcUnicodeIndex = 7;
// INNER_VERSION and CAT_CONVERT of the Unicode conversion's log rows.
inline constexpr const char16_t* kConvertInnerVersion = u"201506";

// Position of Code among the processing-kind codes; 0 for a code that is not there.
constexpr int32_t ConvertProcIndex(int32_t code) {
  for (size_t i = 0; i < kConvertProcCodes.size(); ++i)
    if (kConvertProcCodes[i] == code) return static_cast<int32_t>(i);
  return 0;
}

}  // namespace wz
