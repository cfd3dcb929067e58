/*
 * Checks the JSON text that the converter builds from a company's context and the data of a
 * request, and how it reads a reply back into numbers. Requests are compared as whole strings, so
 * the order of the members and the absence of blanks are part of what is fixed here. The tests
 * share kInfo and kContext, the same context as a record and as JSON, which have to be changed
 * together. Working converters come from the factory; the base class throws for the operations
 * tried on it.
 */
#include "records/personal_number/individual_number_converter.h"

#include <gtest/gtest.h>

#include "wzeinfo/errors.h"

namespace wz {
namespace {

const TVorSystemDataInfo kInfo{u"00123", u"045", u"", u"WZSYSTEM", u"C:\\VOR\\DB\\045"};
// Each backslash is escaped twice, once for C++ and once for JSON: four in the source are two in
// the JSON text and one in the path.
constexpr char16_t kContext[] =
    u"{\"AoCode\":\"00123\",\"CcCode\":\"045\",\"OrganizationCode\":\"\",\"SystemId\":\"WZSYSTEM\","
    u"\"LocalStoreDirectoryPath\":\"C:\\\\VOR\\\\DB\\\\045\"}";

TEST(IndividualNumberConverterTest, RequestForms) {
  auto c = TIndividualNumberStorageConverterFactory::CreateConverter();
  const String ctx = kContext;
  EXPECT_EQ(c->Serialize(kInfo), u"{\"VorSystemDataInfo\":" + ctx + u"}");
  EXPECT_EQ(c->Serialize(kInfo, true), u"{\"VorSystemDataInfo\":" + ctx + u",\"CooperatesYkl\":true}");
  EXPECT_EQ(c->Serialize(kInfo, false), u"{\"VorSystemDataInfo\":" + ctx + u",\"CooperatesYkl\":false}");
  // The GUIDs keep the caller's order, B before A; they are not sorted.
  EXPECT_EQ(c->Serialize(kInfo, std::vector<String>{u"B", u"A"}),
            u"{\"VorSystemDataInfo\":" + ctx + u",\"KeyGuids\":[\"B\",\"A\"]}");
  // An empty list is still written, as [], so it differs from a request without the member.
  EXPECT_EQ(c->Serialize(kInfo, std::vector<String>{}), u"{\"VorSystemDataInfo\":" + ctx + u",\"KeyGuids\":[]}");
  EXPECT_EQ(c->Serialize(kInfo, TIndividualNumberArray{MakeIndividualNumber(u"G2", u"123456789018"),
                                                       MakeIndividualNumber(u"G1", u"")}),
            u"{\"VorSystemDataInfo\":" + ctx +
                u",\"IndividualNumbers\":[{\"KeyGuid\":\"G2\",\"Value\":\"123456789018\"},"
                u"{\"KeyGuid\":\"G1\",\"Value\":\"\"}]}");
  EXPECT_EQ(c->Serialize(kInfo, TIndividualNumberArray{}),
            u"{\"VorSystemDataInfo\":" + ctx + u",\"IndividualNumbers\":[]}");
  TVorSystemDataInfo after = kInfo;
  after.FCcCode = u"046";
  String afterCtx = ctx;
  // Replaces the first 045 only, which is the CcCode. The 045 at the end of the path stays, as
  // after changes nothing but FCcCode.
  afterCtx.replace(afterCtx.find(u"045"), 3, u"046");
  EXPECT_EQ(c->Serialize(kInfo, after),
            u"{\"BeforeVorSystemDataInfo\":" + ctx + u",\"AfterVorSystemDataInfo\":" + afterCtx + u"}");
}

TEST(IndividualNumberConverterTest, TextIsEscapedAsJson) {
  TVorSystemDataInfo info;
  info.FAoCode = u"a\"b\x01\n";
  info.FSystemId = u"給与";
  EXPECT_EQ(TIndividualNumberStorageConverterFactory::CreateConverter()->Serialize(info),
            u"{\"VorSystemDataInfo\":{\"AoCode\":\"a\\\"b\\u0001\\n\",\"CcCode\":\"\",\"OrganizationCode\":\"\","
            u"\"SystemId\":\"給与\",\"LocalStoreDirectoryPath\":\"\"}}");
}

TEST(IndividualNumberConverterTest, Replies) {
  auto c = TIndividualNumberStorageConverterFactory::CreateConverter();
  // Text that is not JSON, and an object without IndividualNumbers, give an empty array and no
  // exception.
  EXPECT_TRUE(c->Deserialize(u"not json").empty());
  EXPECT_TRUE(c->Deserialize(u"").empty());
  EXPECT_TRUE(c->Deserialize(u"{\"Other\":1}").empty());
  const TIndividualNumberArray got = c->Deserialize(
      u"{\"IndividualNumbers\":[{\"KeyGuid\":\"G9\",\"Value\":\"1\"},{\"KeyGuid\":\"G1\",\"Value\":\"番号\"}]}");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].FKeyGuid, u"G9");
  EXPECT_EQ(got[0].FValue, u"1");
  EXPECT_EQ(got[1].FValue, u"??");  // the reply is read as 7-bit text
  // JSON of the wrong shape does throw: a root that is no object, an element that is no object, or
  // an element without its Value.
  EXPECT_THROW(c->Deserialize(u"[1,2]"), Exception);
  EXPECT_THROW(c->Deserialize(u"{\"IndividualNumbers\":[1]}"), Exception);
  EXPECT_THROW(c->Deserialize(u"{\"IndividualNumbers\":[{\"KeyGuid\":\"G\"}]}"), Exception);
}

TEST(IndividualNumberConverterTest, TheBaseClassConvertsNothing) {
  TIndividualNumberStorageConverter base;
  const String text = u"当関数は直接呼び出すことはできません。継承先でオーバーライドしてください。";
  // Written out instead of EXPECT_THROW because the message is compared too; FAIL reports a call
  // that returns.
  try {
    base.Serialize(kInfo);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), text);
  }
  EXPECT_THROW(base.Serialize(kInfo, true), Exception);
  EXPECT_THROW(base.Serialize(kInfo, std::vector<String>{}), Exception);
  EXPECT_THROW(base.Serialize(kInfo, TIndividualNumberArray{}), Exception);
  EXPECT_THROW(base.Serialize(kInfo, kInfo), Exception);
  EXPECT_THROW(base.Deserialize(u"{}"), Exception);
}

}  // namespace
}  // namespace wz
