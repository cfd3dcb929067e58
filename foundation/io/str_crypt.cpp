/*
 * Turns bytes into printable characters and back, with a check character that reveals changes.
 * Encode XORs the bytes with the key, writes them as 6-bit values through a character map, appends
 * the check character and swaps positions; Decode undoes these steps in reverse order. The String
 * overloads convert to ANSI first, while the NoConvert pair carries raw UTF-16 units. Both sides
 * need the same settings, and both work in the shared member fStr, so one object must not be used
 * from two threads at once.
 */
#include "foundation/io/str_crypt.h"

#include <algorithm>

#include "platform/rtl/exception.h"
#include "platform/win/registry.h"

namespace wz {

namespace {

constexpr char16_t kCannotDecode[] = u"復号できません。データが書き換えられている可能性があります。";

// 37 is odd and so shares no factor with 64, which makes the formula reach each character exactly
// once, as IsValid requires. Value 0 gives 0x21 + 11, a comma; value 1 gives 0x21 + 48, a Q.
TssStrCryptSettings MakeDefaults() {
  TssStrCryptSettings s{};
  s.Key = 0xA7;
  // A fixed shuffle of '!'..'`': value v is written as the character (v * 37 + 11) mod 64.
  for (int v = 0; v < 64; ++v) s.CharOfValue[v] = static_cast<char>(0x21 + (v * 37 + 11) % 64);
  s.Stride = 3;
  return s;
}

}  // namespace

const TssStrCryptSettings& TssStrCryptSettings::Defaults() {
  static const TssStrCryptSettings defaults = MakeDefaults();
  return defaults;
}

// With 64 entries, all in range and none repeated, the map must be a permutation, so the
// constructor can invert it.
bool TssStrCryptSettings::IsValid() const {
  if (Stride < 2) return false;
  std::array<bool, 64> seen{};
  for (char c : CharOfValue) {
    int i = static_cast<unsigned char>(c) - 0x21;
    if (i < 0 || i >= 64 || seen[i]) return false;
    seen[i] = true;
  }
  return true;
}

TssStrCryptSettings TssStrCryptSettings::Load() {
  TssStrCryptSettings s = Defaults();
  try {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(u"\\Software\\VOR\\Common\\StrCrypt")) return s;
    // Reads into a copy: an absent value keeps its default, but one invalid value or an exception
    // discards all that was read.
    TssStrCryptSettings read = s;
    if (reg.ValueExists(u"Key")) read.Key = static_cast<uint8_t>(reg.ReadInteger(u"Key"));
    if (reg.ValueExists(u"Stride")) read.Stride = reg.ReadInteger(u"Stride");
    if (reg.ValueExists(u"CharMap")) {
      String map = reg.ReadString(u"CharMap");
      if (map.size() != read.CharOfValue.size()) return s;
      // A non-ASCII character becomes 0, which IsValid then rejects as out of range.
      for (size_t i = 0; i < map.size(); ++i) read.CharOfValue[i] = map[i] < 0x80 ? static_cast<char>(map[i]) : 0;
    }
    if (read.IsValid()) s = read;
  } catch (const Exception&) {
    // A value of the wrong type counts as missing.
  }
  return s;
}

TssStrCrypt::TssStrCrypt() : TssStrCrypt(TssStrCryptSettings::Load()) {}

TssStrCrypt::TssStrCrypt(const TssStrCryptSettings& settings)
    : fKey(settings.Key), fSettings(settings.IsValid() ? settings : TssStrCryptSettings::Defaults()) {
  fValueOfChar.fill(0);
  for (int v = 0; v < 64; ++v) fValueOfChar[static_cast<unsigned char>(fSettings.CharOfValue[v])] = v;
}

// The swapped pairs never overlap, so a second call restores the text. With stride 3 and 8
// characters, positions 0, 1 and 3 trade places with 7, 6 and 4, while 2 and 5 stay.
void TssStrCrypt::Exchange(AnsiString& s) const {
  const size_t n = s.size();
  for (size_t i = 0; i < n / 2; ++i) {
    if (static_cast<int>(i % fSettings.Stride) < (fSettings.Stride + 1) / 2) std::swap(s[i], s[n - 1 - i]);
  }
}

char TssStrCrypt::CheckChar(const AnsiString& s, size_t count) const {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) sum += static_cast<unsigned char>(s[i]);
  return fSettings.CharOfValue[(sum % 256) & 0x3F];
}

AnsiString TssStrCrypt::Encode(const AnsiString& src) {
  fStr.clear();
  const auto& map = fSettings.CharOfValue;
  if (src.empty()) {
    fStr += map[0];
  } else {
    // Three bytes make four characters; a last group of one or two bytes makes two or three,
    // without padding. A lone byte that is 0xE6 after the XOR gives the values 57 and 32.
    for (size_t i = 0; i < src.size(); i += 3) {
      uint8_t b[3] = {0, 0, 0};
      size_t n = std::min<size_t>(3, src.size() - i);
      for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(src[i + k]) ^ fKey;
      fStr += map[b[0] >> 2];
      fStr += map[((b[0] & 0x03) << 4) | (b[1] >> 4)];
      if (n >= 2) fStr += map[((b[1] & 0x0F) << 2) | (b[2] >> 6)];
      if (n == 3) fStr += map[b[2] & 0x3F];
    }
  }
  // Summed before the exchange, so Decode has to undo the exchange before it checks.
  fStr += CheckChar(fStr, fStr.size());
  Exchange(fStr);
  return fStr;
}

AnsiString TssStrCrypt::Decode(const AnsiString& src) {
  fStr = src;
  Exchange(fStr);
  if (fStr.empty() || CheckChar(fStr, fStr.size() - 1) != fStr.back()) {
    fStr.clear();
    throw Exception(kCannotDecode);
  }
  AnsiString out;
  unsigned bits = 0;
  int count = 0;
  for (size_t i = 0; i + 1 < fStr.size(); ++i) {
    // Older bits may stay above the low count bits, since the mask below drops them. Values 57 and
    // 32 make 0xE60 with count 12; shifting by the remaining 4 yields 0xE6.
    bits = (bits << 6) | static_cast<unsigned>(fValueOfChar[static_cast<unsigned char>(fStr[i])]);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>(((bits >> count) & 0xFF) ^ fKey);
    }
  }
  // A lone value of an empty source carries no whole byte.
  return out;
}

String TssStrCrypt::Encode(const String& src) { return FromAnsi(Encode(ToAnsi(src))); }

String TssStrCrypt::Decode(const String& src) { return FromAnsi(Decode(ToAnsi(src))); }

// Splits each unit into low and high byte, so characters that the ANSI code page lacks survive.
String TssStrCrypt::EncodeNoConvert(const String& src) {
  AnsiString bytes;
  bytes.reserve(src.size() * 2);
  for (char16_t c : src) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return AsciiToString(Encode(bytes));
}

String TssStrCrypt::DecodeNoConvert(const String& src) {
  AnsiString ascii;
  for (char16_t c : src) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  AnsiString bytes = Decode(ascii);
  String out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    out += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
  return out;
}

}  // namespace wz
