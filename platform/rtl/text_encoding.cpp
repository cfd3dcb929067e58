/*
 * Decodes a file's bytes into a String: a leading byte-order mark picks the decoder and is cut off
 * first.
 */
#include "platform/rtl/text_encoding.h"

namespace wz {

namespace {

String FromUtf16(std::string_view bytes, bool bigEndian) {
  String out;
  out.reserve(bytes.size() / 2);
  // Stopping at i + 1 drops an odd last byte: 41 00 42 in little-endian order gives just 0x0041.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    out += static_cast<Char>(lo | (hi << 8));
  }
  return out;
}

}  // namespace

String DecodeTextBytes(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
  return FromAnsi(bytes);
}

}  // namespace wz
