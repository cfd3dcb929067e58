#pragma once
#include <array>
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// The three constants of the scrambled form. Values written by the suite's other programs can only
// be read with the same constants, so they are settings (with the suite's defaults), not code.
struct TssStrCryptSettings {
  uint8_t Key;
  // Character (U+0021..U+0060) written for each 6-bit value; a permutation of the 64 characters.
  std::array<char, 64> CharOfValue;
  // Positions swapped by the exchange: for a string of length L, position i (0-based) pairs with
  // L - 1 - i for every i < L / 2 whose (i % Stride) is in the lower half of the stride.
  int Stride;

  static const TssStrCryptSettings& Defaults();
  // The suite's settings: HKEY_LOCAL_MACHINE "Software\VOR\Common\StrCrypt", values "Key" and
  // "Stride" (DWORD) and "CharMap" (the 64 characters in value order); the defaults stand in for
  // whatever is missing or invalid.
  static TssStrCryptSettings Load();
  // A settings value that is not a permutation or has a stride below 2 is refused.
  bool IsValid() const;
};

// Reversible text scrambler with a check character; the protection is against change, not reading.
class TssStrCrypt {
public:
  TssStrCrypt();  // with Load()
  explicit TssStrCrypt(const TssStrCryptSettings& settings);

  uint8_t key() const { return fKey; }
  void setKey(uint8_t key) { fKey = key; }

  AnsiString Encode(const AnsiString& src);
  String Encode(const String& src);
  String EncodeNoConvert(const String& src);
  // Raise Exception "復号できません。データが書き換えられている可能性があります。" on a bad check.
  AnsiString Decode(const AnsiString& src);
  String Decode(const String& src);
  String DecodeNoConvert(const String& src);

private:
  void Exchange(AnsiString& s) const;
  char CheckChar(const AnsiString& s, size_t count) const;

  uint8_t fKey;
  AnsiString fStr;
  TssStrCryptSettings fSettings;
  std::array<int, 256> fValueOfChar{};
};

}  // namespace wz
