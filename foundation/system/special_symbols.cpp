/*
 * Replaces certain two-byte characters in a byte string by their counterparts from a table and
 * copies everything else. The text is walked by whole characters, so that a trail byte is never
 * mistaken for a lead byte.
 */
#include "foundation/system/special_symbols.h"

#include <cstdint>
#include <utility>

#include "foundation/strings/ansi_bytes.h"

namespace wz {

namespace {

// Searched in order; the first match wins.
constexpr std::pair<uint16_t, uint16_t> kSymbols[] = {
    {0x81AD, 0x878A}, {0x81AE, 0x878B}, {0x81AF, 0x8754}, {0x81B0, 0x8755}, {0x81B1, 0x8756}, {0x81B2, 0x8757},
    {0x81B3, 0x8758}, {0x81B4, 0x8759}, {0x81B5, 0x875A}, {0x81B6, 0x875B}, {0x81B7, 0x875C}, {0x81D2, 0x8760},
    {0x81D1, 0x8764}, {0x81CF, 0x8765}, {0x81D6, 0x8767}, {0x81D5, 0x8768}, {0x81D0, 0x876A}, {0x81D7, 0x876C},
    {0x81D8, 0x876E}, {0x81C1, 0x8772}, {0x81C2, 0x8773}, {0x81C7, 0x8782}, {0x81C5, 0x8783}, {0x81C6, 0x8784},
    {0x81C4, 0x878C}, {0x81E0, 0x8790}, {0x81DF, 0x8791}, {0x81E7, 0x8792}, {0x81E3, 0x8795}, {0x81DB, 0x8796},
    {0x81DA, 0x8797}, {0x81E6, 0x879A}, {0x81BF, 0x879B}, {0x81BE, 0x879C},
};
static_assert(std::size(kSymbols) == 34);

}  // namespace

AnsiString ConvertSpecialSymbols(const AnsiString& text) {
  AnsiString out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (IsDbcsLead(static_cast<uint8_t>(text[i]))) {
      // The position is passed counting from 1, hence the + 1.
      AnsiString ch = CopyAnsiByBytes(text, static_cast<int>(i) + 1, 2);
      if (ch.size() == 2) {
        // The lead byte is the high half: 0x81 followed by 0xE0 gives 0x81E0, which the table
        // turns into 0x8790. A code without an entry leaves ch unchanged.
        const uint16_t code = uint16_t(uint8_t(ch[0]) << 8 | uint8_t(ch[1]));
        for (const auto& [from, to] : kSymbols) {
          if (from == code) {
            ch = DbcsCodeToStr(to);
            break;
          }
        }
      } else {
        ch = text.substr(i, 2);  // a lead byte at the very end stays as it is
      }
      out += ch;
      i += 2;
    } else {
      out += text[i];
      ++i;
    }
  }
  return out;
}

}  // namespace wz
