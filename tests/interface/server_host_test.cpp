// A host of the server editions: the library copy loaded with dlopen opens a company on the
// PostgreSQL server standing in for SQL Server and answers the company state through the exports.
#include <gtest/gtest.h>

#include <set>

#include "interface/server_suite.h"
#include "interface/staff_host_fixture.h"
#include "platform/rtl/number_text.h"
#include "platform/win/file_system.h"

namespace wz::test {
namespace {

std::u16string PathOut(const StaffHost& lib, const char* name) {
  char16_t buffer[WZ_PATH_CAPACITY + 1] = {};
  char16_t* p = buffer;
  lib.Get<void (*)(char16_t**)>(name)(&p);
  return std::u16string(buffer);
}

std::set<std::u16string> CompanyList(const StaffHost& lib) {
  TKDN_List codes(sizeof(TStr3));
  lib.Get<void (*)(TKDN_List*)>("WZ_GETKANYOLIST")(&codes);
  std::set<std::u16string> listed;
  for (int i = 0; i < codes.Count(); ++i) listed.insert(static_cast<const char16_t*>(codes.Items(i)));
  return listed;
}

class ServerHostTest : public ServerSuiteTest {};

TEST_F(ServerHostTest, OpensACompanyOnTheServerWithoutTheEmbeddedFiles) {
  MakeServerSuite({{1, u"第一商事", true}, {2, u"第二工業"}});
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  // The older name answers whether the upgrade check succeeded.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, 0));
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath"), u"WzKanyoDB");
  EXPECT_EQ(PathOut(lib, "WZ_ComDBPath"), u"WzKanyoDB");
  EXPECT_FALSE(FileExists(String(kProgramFolder) + u"\\DB\\WZCOM.QDB")) << "no embedded common file is made";

  // The company state answers from the company database.
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_CANENTRYSTAFF")());
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_TREATASTIME60")());
  EXPECT_FALSE(lib.Get<bool (*)()>("WZ_GETISDEMOCOMPANY")());
  const int year = StrToInt(ServerText("TWZID001", u"SELECT CAST(EXTRACT(YEAR FROM SYSTEMYEAR) AS int) FROM KANYO"));
  EXPECT_EQ(lib.Get<int32_t (*)()>("WZ_GETLASTPROCYM")(), year * 100 + 12);
}

// Hosts list the companies before they open one. A company whose settings row has no processing
// year is not usable: not listed, its record without a name.
TEST_F(ServerHostTest, ListsTheUsableCompaniesOfTheCommonDatabase) {
  MakeServerSuite({{1, u"第一商事"}, {2, u"第二工業"}, {3, u"準備中"}});
  ExecOnServer("TWZID003", "UPDATE KANYO SET SYSTEMYEAR = NULL");
  ExecOnServer("TWZID002", "UPDATE KANYO SET MODEL = 'D'");
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  EXPECT_EQ(CompanyList(lib), (std::set<std::u16string>{u"001", u"002"}));
  auto exists = lib.Get<bool (*)(int32_t)>("WZ_ISEXISTKANYO");
  EXPECT_TRUE(exists(2));
  EXPECT_FALSE(exists(3));
  EXPECT_FALSE(exists(4));
  auto kanyoRec = lib.Get<bool (*)(int32_t, TWZ_Kanyo_Rec*)>("WZ_GETKANYOREC");
  TWZ_Kanyo_Rec rec;
  ASSERT_TRUE(kanyoRec(2, &rec));
  EXPECT_EQ(rec.Code, 2);
  EXPECT_EQ(std::u16string(rec.Name), u"第二工業");
  ASSERT_TRUE(kanyoRec(3, &rec));
  EXPECT_EQ(std::u16string(rec.Name), u"");
  EXPECT_FALSE(kanyoRec(4, &rec));

  // With a company open the list still reaches the others, and the open one keeps its connection.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(2, 0));
  EXPECT_EQ(CompanyList(lib), (std::set<std::u16string>{u"001", u"002"}));
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_GETISDEMOCOMPANY")()) << "the settings of company 2";
}

// The server tools keep the server's schemas: an older data version is no failure of the opening.
TEST_F(ServerHostTest, AnOlderDataVersionStillOpens) {
  MakeServerSuite({{1, u"第一商事"}});
  ExecOnServer("TWZID001", "UPDATE KANYO SET DATAVER = '201901A'");
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, 0));
  EXPECT_EQ(ServerText("TWZID001", u"SELECT DATAVER FROM KANYO"), u"201901A");
  EXPECT_FALSE(FileExists(String(kProgramFolder) + u"\\DB\\WZCOM.QDB"));
}

TEST_F(ServerHostTest, OpensACompanyOfTheHostedEdition) {
  MakeHostedSuite({1, u"見本商事", true});
  StaffHost lib(LibraryCopy());
  ASSERT_TRUE(lib.Loaded()) << ::dlerror();
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, kGroup));
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath"), u"WzKanyoDB");
  EXPECT_EQ(PathOut(lib, "WZ_ComDBPath"), u"WzKanyoDB");
  EXPECT_TRUE(lib.Get<bool (*)()>("WZ_CANENTRYSTAFF")());
  EXPECT_EQ(CompanyList(lib), (std::set<std::u16string>{u"001"}));
  TWZ_Kanyo_Rec rec;
  ASSERT_TRUE(lib.Get<bool (*)(int32_t, TWZ_Kanyo_Rec*)>("WZ_GETKANYOREC")(1, &rec));
  EXPECT_EQ(std::u16string(rec.Name), u"見本商事");
  // Opening it again with another group does nothing: the company is open.
  EXPECT_TRUE(lib.Get<bool (*)(int32_t, int32_t)>("OPENDB")(1, 4321));
  EXPECT_EQ(PathOut(lib, "WZ_NowDBPath"), u"WzKanyoDB");
}

}  // namespace
}  // namespace wz::test
