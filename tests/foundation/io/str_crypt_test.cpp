/*
 * Checks the reversible text scrambling of TssStrCrypt and the settings that drive it. Encode
 * turns bytes into printable characters from 0x21 to 0x60, and Decode restores them or raises an
 * error when its check fails. The result depends on a key and a 64-character map, which come from
 * built-in defaults or from the registry. Text can be decoded only with the settings that encoded
 * it.
 */
#include "foundation/io/str_crypt.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

TEST(TssStrCryptTest, RoundTripsAndHasTheScrambledLengths) {
  TssStrCrypt c;
  // The length depends only on the number of bytes: "abc" and the bytes 00 FF 80 both give 5. The
  // last case passes its size because the zero byte would otherwise end the literal.
  const std::pair<AnsiString, size_t> cases[] = {{"", 2},    {"a", 3},    {"ab", 4},
                                                 {"abc", 5}, {"abcd", 7}, {std::string("\0\xff\x80", 3), 5}};
  for (const auto& [src, len] : cases) {
    AnsiString enc = c.Encode(src);
    EXPECT_EQ(enc.size(), len);
    for (char ch : enc) EXPECT_TRUE(ch >= 0x21 && ch <= 0x60) << int(ch);
    EXPECT_EQ(c.Decode(enc), src);
  }
  EXPECT_EQ(c.Decode(c.Encode(String(u"接続先サーバー"))), u"接続先サーバー");
  EXPECT_EQ(c.DecodeNoConvert(c.EncodeNoConvert(u"\U0001F600𠮷x")), u"\U0001F600𠮷x");
}

TEST(TssStrCryptTest, AnyChangedCharacterFailsTheCheck) {
  TssStrCrypt c;
  const AnsiString enc = c.Encode(AnsiString("password-123"));
  for (size_t i = 0; i < enc.size(); ++i) {
    AnsiString bad = enc;
    // Moves to a neighbouring character inside the valid range: one lower, or up from '!', which
    // is the lowest. So it's the check that must fail, not a test for illegal characters.
    bad[i] = bad[i] == '!' ? '"' : static_cast<char>(bad[i] - 1);
    try {
      c.Decode(bad);
      ADD_FAILURE() << "position " << i;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), u"復号できません。データが書き換えられている可能性があります。");
    }
  }
  // Even empty input encodes to two characters, so an empty text can't be a valid result.
  EXPECT_THROW(c.Decode(AnsiString()), Exception);
}

TEST(TssStrCryptTest, KeysAndSettingsChangeTheForm) {
  TssStrCrypt a, b;
  b.setKey(static_cast<uint8_t>(a.key() ^ 0x11));
  const AnsiString text = "DataSource=db01";
  EXPECT_NE(a.Encode(text), b.Encode(text));
  AnsiString fromB = b.Encode(text);
  EXPECT_EQ(b.Decode(fromB), text);
  // A foreign key may either raise an error or give other text; starting with true makes the
  // exception count as a pass.
  bool differs = true;
  try {
    differs = a.Decode(fromB) != text;
  } catch (const Exception&) {}
  EXPECT_TRUE(differs);

  TssStrCryptSettings bad = TssStrCryptSettings::Defaults();
  bad.CharOfValue[1] = bad.CharOfValue[0];  // not a permutation: the defaults are used
  EXPECT_FALSE(bad.IsValid());
  EXPECT_EQ(TssStrCrypt(bad).Encode(text), a.Encode(text));
}

}  // namespace
}  // namespace wz

#include "platform/win/registry.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class TssStrCryptSettingsTest : public test::SuiteRootTest {
protected:
  // ASSERT_TRUE returns from the enclosing function, which must be void for that. A failure here
  // ends only this helper, not the calling test.
  static void WriteSettings(int key, const String& map) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\VOR\\Common\\StrCrypt", true));
    reg.WriteInteger(u"Key", key);
    reg.WriteString(u"CharMap", map);
  }
};

TEST_F(TssStrCryptSettingsTest, RegistryValuesReplaceTheDefaults) {
  EXPECT_EQ(TssStrCryptSettings::Load().Key, TssStrCryptSettings::Defaults().Key);
  String reversed;
  // Runs from 0x60 down to 0x21, so value 0 maps to '`' and value 63 to '!'.
  for (int v = 63; v >= 0; --v) reversed += static_cast<char16_t>(0x21 + v);
  WriteSettings(0x3C, reversed);
  TssStrCryptSettings loaded = TssStrCryptSettings::Load();
  EXPECT_EQ(loaded.Key, 0x3C);
  EXPECT_EQ(loaded.CharOfValue[0], '`');
  // Built without arguments, the object takes its settings from the registry values written above.
  TssStrCrypt fromRegistry;
  EXPECT_EQ(fromRegistry.key(), 0x3C);
  EXPECT_NE(fromRegistry.Encode(AnsiString("abc")),
            TssStrCrypt(TssStrCryptSettings::Defaults()).Encode(AnsiString("abc")));
  EXPECT_EQ(fromRegistry.Decode(fromRegistry.Encode(AnsiString("abc"))), "abc");

  WriteSettings(0x3C, u"too short");  // an invalid map keeps every default
  EXPECT_EQ(TssStrCryptSettings::Load().Key, TssStrCryptSettings::Defaults().Key);
}

}  // namespace
}  // namespace wz
