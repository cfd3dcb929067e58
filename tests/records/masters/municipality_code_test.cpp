// The municipality list and its address search. MuniCode.csv beside this test holds real rows of
// the national list of local-government codes (the 5-digit codes of 北海道, 千葉県, 東京都 and
// 神奈川県, with the special wards of 東京都 and the designated cities 札幌市, 千葉市, 横浜市,
// 川崎市 and 相模原市 with their wards, a selection of other municipalities, and one row per
// prefecture with an empty name), written in the suite's format with the wards under their cities'
// names. The expected check digits are the sixth digits of the same list's 6-digit codes.
#include "records/masters/municipality_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/system/common_folder.h"
#include "platform/rtl/exception.h"
#include "platform/win/file_names.h"
#include "platform/win/path_mapper.h"
#include "support/suite_root.h"

namespace wz::test {
namespace {

std::string PublicListBytes() {
  std::ifstream in(std::string(WZ_SOURCE_DIR) + "/tests/records/masters/MuniCode.csv", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

String PublicList() { return PathMapper::FromHost(std::string(WZ_SOURCE_DIR) + "/tests/records/masters/MuniCode.csv"); }

std::vector<int32_t> Codes(const TssMunicipalityList& list) {
  std::vector<int32_t> codes;
  for (int i = 0; i < list.Count(); ++i) codes.push_back(list.GetObject(i)->MunicipalityCode());
  return codes;
}

class MunicipalityCodeTest : public SuiteRootTest {};

TEST(MunicipalityCheckDigit, SixthDigitOfTheNationalList) {
  const struct {
    int32_t code, digit;
  } cases[] = {{13101, 6}, {1100, 2},  {13100, 8}, {13113, 0}, {13123, 7}, {1110, 0},  {14106, 2},
               {14130, 5}, {14150, 0}, {12224, 6}, {13402, 3}, {1231, 9},  {13208, 0}, {14207, 7}};
  TssMunicipalityCode muni(PublicList());
  for (const auto& c : cases) {
    EXPECT_EQ(MunicipalityCheckDigit(c.code), c.digit) << c.code;
    ASSERT_NE(muni.FindByCode(c.code), nullptr) << c.code;
    EXPECT_EQ(muni.FindByCode(c.code)->CheckDigit(), c.digit) << c.code;
  }
}

TEST(MunicipalityCodeLoad, WardsBelongToTheirCityOrTheSpecialWardArea) {
  TssMunicipalityCode muni(PublicList());
  const TssMunicipalityData* chiyoda = muni.FindByCode(13101);
  ASSERT_NE(chiyoda, nullptr);
  EXPECT_EQ(chiyoda->GovDesignateKbn(), gdkSpecial);
  ASSERT_NE(chiyoda->GovDesignateParent(), nullptr);
  EXPECT_EQ(chiyoda->GovDesignateParent()->MunicipalityCode(), 13100);
  EXPECT_EQ(chiyoda->GovDesignateParent()->GovDesignateKbn(), gdkSpecialParent);
  EXPECT_EQ(chiyoda->DispNameLong(), u"東京都千代田区");
  EXPECT_EQ(chiyoda->PrefectureCode(), 13);

  const TssMunicipalityData* chuo = muni.FindByCode(1101);
  ASSERT_NE(chuo, nullptr);
  EXPECT_EQ(chuo->GovDesignateKbn(), gdkGovDesignated);
  EXPECT_EQ(chuo->MunicipalityName(), u"中央区") << "the city's name is taken off";
  EXPECT_FALSE(chuo->IsClone4GovDesignated());
  EXPECT_EQ(chuo->GovDesignateParent(), muni.FindByCode(1100));
  EXPECT_EQ(muni.FindByCode(1100)->GovDesignateKbn(), gdkGovDesignatedParent);
  EXPECT_EQ(chuo->DispNameLong(), u"北海道札幌市中央区");
  EXPECT_EQ(chuo->DispNameShort(), u"札幌市中央区");

  EXPECT_EQ(muni.FindByCode(1202)->GovDesignateKbn(), gdkNone);
  EXPECT_EQ(muni.FindByCode(1202)->GovDesignateParent(), nullptr);
  EXPECT_EQ(muni.FindByCode(1000)->DispNameShort(), u"北海道") << "a prefecture row shows the prefecture";
  EXPECT_EQ(muni.FindByCode(99999), nullptr);

  // The display list holds every line once (no clones), by code.
  const std::vector<int32_t> disp = Codes(muni.DispList());
  EXPECT_EQ(disp.size(), 104u);
  EXPECT_TRUE(std::is_sorted(disp.begin(), disp.end()));
}

// Expected codes of the search (by code), with the designated-city switch off and on.
struct SearchCase {
  const char16_t* addr;
  std::vector<int32_t> wards;
  std::vector<int32_t> cities;
  const char* why;
};

TEST(MunicipalityCodeSearch, AddressesOfThePublicList) {
  const SearchCase cases[] = {
      {u"東京都千代田区千代田1-1", {13101}, {13101}, "a special ward stays a ward"},
      {u"北海道札幌市中央区北1条西2丁目", {1101}, {1100}, "a designated city's ward through its clone"},
      {u"札幌市中央区北1条", {1101}, {1100}, "without the prefecture: all entries"},
      {u"中央区銀座", {1101, 12101, 13102, 14152}, {1100, 12100, 13102, 14150}, "every 中央区 at the same place"},
      {u"神奈川県相模原市緑区橋本", {14151}, {14150}, "the city's 緑区, not Yokohama's"},
      {u"神奈川県横浜市保土ヶ谷区", {14106}, {14100}, "ヶ in the address, ケ stored"},
      {u"神奈川県茅ケ崎市", {14207}, {14207}, "ケ in the address, ヶ stored"},
      {u"千葉県鎌ｹ谷市", {12224}, {12224}, "half-width ｹ"},
      {u"千葉県イスミ市", {12238}, {12238}, "katakana in the address, hiragana stored"},
      {u"東京都　千代田区 丸の内", {13101}, {13101}, "blanks do not hinder"},
      {u"神奈川県", {14000}, {14000}, "a bare prefecture answers its smallest code"},
      {u"東京都どこか", {13000}, {13000}, "a prefecture naming nothing of it"},
      {u"無名町", {}, {}, "nothing known and no prefecture"},
      {u"", {}, {}, "empty"},
      {u"藤沢市から鎌倉市へ", {14205}, {14205}, "the municipality named first"},
      {u"千葉市中央区", {12101}, {12100}, "the longer name at the same place"},
      {u"北海道恵庭市", {1231}, {1231}, "plain kanji"},
  };
  TssMunicipalityCode muni(PublicList());
  for (const SearchCase& c : cases) {
    muni.SetGetGovernmentDesignatedParent(false);
    EXPECT_EQ(Codes(*muni.Search(c.addr)), c.wards) << ToUtf8(c.addr) << ": " << c.why;
    muni.SetGetGovernmentDesignatedParent(true);
    EXPECT_EQ(Codes(*muni.Search(c.addr)), c.cities) << ToUtf8(c.addr) << ": " << c.why;
  }
}

TEST(MunicipalityCodeSearch, NormalizationOfNames) {
  EXPECT_EQ(NormalizeMunicipalityName(u"保土ケ谷 区"), u"保土が谷区");
  EXPECT_EQ(NormalizeMunicipalityName(u"ヵｶｹヶ"), u"かかがが");
  EXPECT_EQ(NormalizeMunicipalityName(u"イスミ\u3000市"), u"いすみ市");
  EXPECT_EQ(NormalizeMunicipalityName(u"\u00E9x"), u"?x") << "what Shift-JIS cannot hold is lost";
}

TEST_F(MunicipalityCodeTest, ByteOrderMarksAndLineRules) {
  // One content in four encodings: a header line, a negative code, quoted items, an extra item,
  // blanks that split an unquoted item and full-width spaces around one.
  const String text =
      u"団体コード,都道府県名,市区町村名\r\n"
      u"-1,北海道,負\r\n"
      u"01000,北海道,\r\n"
      u"\"01100\",\"北海道\",\"札幌 市\",サッポロシ\r\n"
      u"01101,北海道,\"札幌 市中央区\"\r\n"
      u" 01202 ,\u3000北海道\u3000,函館 市\r\n";
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  for (Char c : text) {
    utf16le += static_cast<char>(c & 0xFF);
    utf16le += static_cast<char>(c >> 8);
    utf16be += static_cast<char>(c >> 8);
    utf16be += static_cast<char>(c & 0xFF);
  }
  const std::pair<const char*, std::string> files[] = {{"Shift-JIS", ToAnsi(text)},
                                                       {"UTF-8", "\xEF\xBB\xBF" + ToUtf8(text)},
                                                       {"UTF-16LE", utf16le},
                                                       {"UTF-16BE", utf16be}};
  for (const auto& [name, bytes] : files) {
    WriteFile(u"C:\\data\\m.csv", bytes);
    TssMunicipalityCode muni(u"C:\\data\\m.csv");
    EXPECT_EQ(Codes(muni.DispList()), (std::vector<int32_t>{1000, 1100, 1101, 1202})) << name;
    ASSERT_NE(muni.FindByCode(1202), nullptr) << name;
    EXPECT_EQ(muni.FindByCode(1100)->MunicipalityName(), u"札幌 市") << name << ": quotes keep the blank";
    EXPECT_EQ(muni.FindByCode(1101)->MunicipalityName(), u"中央区") << name;
    EXPECT_EQ(muni.FindByCode(1202)->MunicipalityName(), u"函館") << name << ": a blank splits";
    EXPECT_EQ(muni.FindByCode(1202)->PrefectureName(), u"北海道") << name << ": full-width spaces trimmed";
  }
}

// A company's town list may hold a designated city's ward without the city: the ward does not
// fall to the city listed before it.
TEST_F(MunicipalityCodeTest, AWardWithoutItsCityBelongsToNoOtherCity) {
  WriteFile(u"C:\\data\\t.csv", ToAnsi(u"14100,神奈川県,横浜市\r\n14113,神奈川県,横浜市緑区\r\n"
                                       u"14151,神奈川県,相模原市緑区\r\n"));
  TssMunicipalityCode muni(u"C:\\data\\t.csv");
  EXPECT_EQ(muni.FindByCode(14113)->GovDesignateParent(), muni.FindByCode(14100));
  EXPECT_EQ(muni.FindByCode(14151)->GovDesignateParent(), nullptr);
  EXPECT_EQ(muni.FindByCode(14151)->MunicipalityName(), u"相模原市緑区");
  muni.SetGetGovernmentDesignatedParent(true);
  EXPECT_EQ(Codes(*muni.Search(u"神奈川県相模原市緑区")), std::vector<int32_t>{14151}) << "once, itself";
  EXPECT_EQ(Codes(*muni.Search(u"神奈川県横浜市緑区")), std::vector<int32_t>{14100});
}

TEST_F(MunicipalityCodeTest, DefaultFileAndMissingFile) {
  EXPECT_THROW(TssMunicipalityCode muni(u"C:\\data\\none.csv"), EFOpenError);
  EXPECT_THROW(TssMunicipalityCode muni, EFOpenError) << "no MuniCode.csv in the common data folder";
  WriteFile(IncludeTrailingPathDelimiter(GetCommonFolder()->DataFolder()) + u"MuniCode.csv", PublicListBytes());
  TssMunicipalityCode muni;
  EXPECT_EQ(muni.DispList().Count(), 104);
}

}  // namespace
}  // namespace wz::test
