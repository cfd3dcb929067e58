/*
 * Covers the office-information file: one 128-byte record of fixed fields, or two such halves when
 * the 30-character name is stored, with every byte XORed with one key. TaaVorusrInf reads and
 * writes a given file, while TaaVorSys answers from the file in the common folder and can swap a
 * placeholder in for it. The fixture points the common folder into the suite root before either
 * class is used. Tests build records in plain bytes, scramble them with the current key and
 * compare what the classes return or write.
 */
#include "foundation/environment/vorusr_inf.h"

#include <gtest/gtest.h>

#include "foundation/environment/vor_sys.h"
#include "foundation/system/file_attributes.h"
#include "platform/win/registry.h"
#include "suite_folders.h"
#include "support/suite_root.h"

namespace wz {
namespace {

constexpr char16_t kData[] = u"C:\\VOR\\COMMON";
constexpr char16_t kInf[] = u"C:\\VOR\\COMMON\\VORUSR2.INF";

class VorusrInfTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    test::FixedSuiteFolders::Install();
  }
  void TearDown() override {
    test::FixedSuiteFolders::Uninstall();
    SuiteRootTest::TearDown();
  }

  // A plain record with the fields laid in, scrambled with the key.
  static std::string Record(const std::string& code, const std::string& name16, const std::string& tel = "") {
    // Field places used here: code at 0, name at 5 (32 bytes), telephone at 37 (17 bytes), supply
    // code at 104, zaimu code at 107 and access point at 126. Each replace swaps equal lengths, so
    // the record stays at 128 bytes.
    std::string r(128, ' ');
    r.replace(0, code.size(), code);
    r.replace(5, name16.size(), name16);
    r.replace(37, tel.size(), tel);
    r.replace(104, 3, "007");
    r.replace(107, 2, "12");
    r.replace(126, 2, "34");
    return r;
  }
  static std::string Scrambled(std::string bytes) {
    // XOR with the same key undoes itself, so Plain reuses this to unscramble. The key is asked
    // for on every call and so follows a change of the setting.
    const uint8_t key = VorusrInfKey();
    for (char& c : bytes) c = char(uint8_t(c) ^ key);
    return bytes;
  }
  static std::string Plain(const String& path) { return Scrambled(ReadFile(path)); }
};

TEST_F(VorusrInfTest, ReadsTheFirstRecordWithBlanksAsZerosAndSymbolsConverted) {
  // The blanks in "0 1 2" count as zeros, which gives 00102 and so 102.
  WriteFile(kInf, Scrambled(Record("0 1 2", "\x81\xAD\x83\x41", "03-1234-5678")));
  TaaVorusrInf inf(kData);
  EXPECT_FALSE(inf.Is256());
  EXPECT_EQ(inf.JimsyoCode(), 102u);
  EXPECT_EQ(inf.SupplyCode(), 7u);
  EXPECT_EQ(inf.ZaimuCode(), 12u);
  EXPECT_EQ(inf.AccessPointCode(), 34u);
  EXPECT_EQ(inf.JimsyoName16().substr(0, 2), u"㈱ア");
  EXPECT_EQ(inf.JimsyoName16().size(), 30u);  // two characters and 28 blanks as stored
  // The telephone also keeps its stored blanks: 12 characters and 5 blanks fill the 17 places.
  EXPECT_EQ(inf.AccessPointTel(), u"03-1234-5678     ");
  EXPECT_EQ(inf.JimsyoName30(), u"");

  TaaVorSys sys;
  EXPECT_EQ(sys.JimsyoCode(), 102);
  EXPECT_EQ(sys.JimsyoCodeStr(), u"00102");
  EXPECT_FALSE(sys.IsJimsyoName30());
  EXPECT_EQ(ToAnsi(sys.JimsyoName()).size(), 60u);  // the short name padded to 30 full-width places
}

TEST_F(VorusrInfTest, NotANumberReadsZeroAndAShortFileIsBroken) {
  // One letter spoils the whole code: 12A45 gives 0, not 12.
  WriteFile(kInf, Scrambled(Record("12A45", "")));
  EXPECT_EQ(TaaVorusrInf(kData).JimsyoCode(), 0u);
  WriteFile(kInf, Scrambled(std::string(100, ' ')));
  try {
    TaaVorusrInf inf(kData);
    FAIL() << "a short file must not read";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"読み込みできません。事務所情報ファイルが壊れている可能性があります。");
  }
}

TEST_F(VorusrInfTest, MissingFileGivesTheEmptyAnswers) {
  TaaVorSys sys;
  EXPECT_EQ(sys.VorUsr2_path(), u"C:\\VOR\\COMMON\\vorusr2.inf");
  // Minus one marks a missing file, which keeps it apart from the 0 of an unreadable code. The
  // string form gives five blanks instead.
  EXPECT_EQ(sys.JimsyoCode(), -1);
  EXPECT_EQ(sys.AccessPointCode(), -1);
  EXPECT_EQ(sys.JimsyoName(), u"");
  EXPECT_EQ(sys.JimsyoCodeStr(), u"     ");
  EXPECT_FALSE(sys.IsJimsyoName30());
  EXPECT_EQ(sys.JtpRenameVorusr2(0), -1);
}

TEST_F(VorusrInfTest, WriteCutsNamesAtCharacterBoundariesAndPadsWithFullWidthSpaces) {
  TaaVorusrInf inf(kData);
  // The code field has five places, so the last digit of 123456 is lost.
  inf.SetJimsyoCode(123456);
  inf.SetZaimuCode(5);
  String name15(15, u'ア');
  inf.SetJimsyoName16(name15 + u"A");             // 31 bytes: one blank stays at the end
  inf.SetBossName(String(9, u'山'));              // 18 bytes: cut to 8 whole characters
  inf.SetAccessPointTel(u"0123456789012345678");  // kept to 17 characters
  ASSERT_TRUE(inf.Write(false));
  const std::string rec = Plain(kInf);
  ASSERT_EQ(rec.size(), 128u);
  EXPECT_EQ(rec.substr(0, 5), "12345");
  EXPECT_EQ(rec.substr(107, 2), "05");
  EXPECT_EQ(rec.substr(5, 32), ToAnsi(name15) + "A ");
  EXPECT_EQ(rec.substr(37, 17), "01234567890123456");
  EXPECT_EQ(rec.substr(54, 16), ToAnsi(String(8, u'山')));

  inf.SetJimsyoName16(u"ア");
  inf.SetJimsyoName30(u"長い名前");
  ASSERT_TRUE(inf.Write(true));
  const std::string both = Plain(kInf);
  ASSERT_EQ(both.size(), 256u);
  // After ア comes 81 40, the full-width space in Shift-JIS, so short names are not padded with
  // single-byte blanks.
  EXPECT_EQ(both.substr(5, 4), "\x83\x41\x81\x40");
  // The second half starts at 128. Four characters take 8 bytes, so the padding begins at 136.
  EXPECT_EQ(both.substr(128 + 8, 2), "\x81\x40");
  // The long name fills 60 bytes up to 188, and the other 68 bytes of the half stay blank.
  EXPECT_EQ(both.substr(188), std::string(68, ' '));

  TaaVorSys sys;
  EXPECT_TRUE(sys.IsJimsyoName30());
  EXPECT_EQ(sys.JimsyoName().substr(0, 4), u"長い名前");
  EXPECT_EQ(TaaVorusrInf(kData).JimsyoName30().size(), 30u);
}

TEST_F(VorusrInfTest, WriteFailsOnAMissingDriveAndKeepsAttributes) {
  TaaVorusrInf onQ(u"Q:\\VOR");
  EXPECT_FALSE(onQ.Write(false));

  TaaVorusrInf inf(kData);
  inf.SetJimsyoCode(7);
  ASSERT_TRUE(inf.Write(false));
  // Windows refuses to open a read-only file for writing, so Write has to get past the attributes
  // and then put both back.
  ASSERT_TRUE(SetFileAttributesOf(kInf, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  inf.SetJimsyoCode(8);
  ASSERT_TRUE(inf.Write(false));
  EXPECT_EQ(TaaVorusrInf(kData).JimsyoCode(), 8u);
  EXPECT_EQ(GetFileAttributesOf(kInf), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(VorusrInfTest, OutputDirIsNormalised) {
  // An empty folder means the common one. A closing backslash goes, except in a drive root, where
  // D: alone would mean the current folder of that drive. A path without a drive gets C: in front
  // and nothing more, so X stays relative as C:X.
  struct Case {
    String in, out;
  } cases[] = {
      {u"", u"C:\\VOR\\COMMON"}, {u"D:\\X\\", u"D:\\X"}, {u"D:\\", u"D:\\"}, {u"\\X\\", u"C:\\X"}, {u"X", u"C:X"}};
  for (const Case& c : cases) {
    TaaVorusrInf inf(c.in);
    EXPECT_EQ(inf.OutputDir(), c.out) << ToUtf8(c.in);
  }
}

TEST_F(VorusrInfTest, KeyComesFromTheSettings) {
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\VOR\\Common\\VorUsr2", true));
  // The key must be stored before Scrambled runs below, because that is when the test reads it.
  reg.WriteInteger(u"Key", 0x3C);
  EXPECT_EQ(VorusrInfKey(), 0x3C);
  WriteFile(kInf, Scrambled(Record("00042", "")));
  EXPECT_EQ(TaaVorSys().JimsyoCode(), 42);
}

TEST_F(VorusrInfTest, RenameSwapsThePlaceholderInAndBack) {
  WriteFile(kInf, Scrambled(Record("00321", "\x83\x41")));
  ASSERT_TRUE(SetFileAttributesOf(kInf, FILE_ATTRIBUTE_HIDDEN));
  TaaVorSys sys;
  // Mode 0 keeps the real file as vorusr2.$MM and puts a record with code 99999 in its place, with
  // the name carried over. Mode 1 swaps back, and another mode gives -1. The result is the code
  // now in force.
  EXPECT_EQ(sys.JtpRenameVorusr2(0), 99999);
  EXPECT_EQ(sys.JtpRenameVorusr2(0), 99999);  // already swapped: the kept file stays the real one
  EXPECT_EQ(sys.JimsyoCode(), 99999);
  EXPECT_EQ(sys.JimsyoName16().substr(0, 1), u"ア");
  EXPECT_EQ(TaaVorusrInf(TaaVorusrInf::FromFileName{}, u"C:\\VOR\\COMMON\\vorusr2.$MM").JimsyoCode(), 321u);
  EXPECT_EQ(sys.JtpRenameVorusr2(1), 321);
  EXPECT_EQ(sys.JimsyoCode(), 321);
  EXPECT_EQ(GetFileAttributesOf(kInf), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(sys.JtpRenameVorusr2(2), -1);
}

}  // namespace
}  // namespace wz
