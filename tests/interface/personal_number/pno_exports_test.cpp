// The personal-number exports as a host calls them: the library copy loaded with dlopen, the vault
// stand-in beside it, a company on real embedded Firebird files.
#include "wzeinfo/pno_exports.h"

#include "wzeinfo/company_exports.h"
#include "wzeinfo/errors.h"

#include <filesystem>

#include "../user_host.h"
#include "foundation/environment/vorusr_inf.h"

namespace wz {
namespace {

constexpr char16_t kNumber[] = u"123456789018";

class PNoExportsTest : public test::UserHostTest {
protected:
  void SetUp() override {
    UserHostTest::SetUp();
    InstallHostFile(WZ_VORNRV, String(kProgramFolder) + u"\\VORNRV.dll");
    StartHost(0);
    Exec(
        u"INSERT INTO USERINF (ID, USERNAME, IS_REFERENCE_PNO_AUTH, IS_UPDATE_PNO_AUTH) VALUES (5, 'suzuki', '1', "
        u"'0')");
  }
  String NewGuid() {
    char16_t buffer[WZPNO_GUID_CAPACITY];
    char16_t* p = buffer;
    EXPECT_EQ(Call<int32_t (*)(char16_t**)>("WZPNO_GETGUID", &p), 0);
    return buffer;
  }
  int32_t Write(const String& guid, const char16_t* pno, const char16_t* name, bool isNew, const char16_t* user) {
    return Call<decltype(&WZPNO_WRITEPNO)>("WZPNO_WRITEPNO", 123, kCompany, guid.c_str(), pno, name, isNew, user);
  }
  // The number in the host's buffer, which starts full of 'X'.
  int32_t Read(const String& guid, String& pno, const char16_t* user, bool isNew, bool log) {
    char16_t buffer[WZPNO_PNO_CAPACITY + 4];
    std::fill(std::begin(buffer), std::end(buffer), u'X');
    char16_t* p = buffer;
    const int32_t rc =
        Call<decltype(&WZPNO_GETPNO)>("WZPNO_GETPNO", 123, kCompany, guid.c_str(), u"山田", isNew, &p, user, log);
    pno = buffer;
    EXPECT_EQ(buffer[WZPNO_PNO_CAPACITY], u'X');  // nothing beyond the capacity
    return rc;
  }
  static std::vector<String> LogRows() {
    return Texts(
        u"SELECT SEQ_LOG || '|' || ID_USER || '|' || NM_USER || '|' || ID_MENU || '|' || CAT_PNOPROC || '|' "
        u"|| NAME FROM PNOLOG ORDER BY SEQ_LOG");
  }
};

// Menu IDs 92 and 118: adding and editing an employee in the operation log's menu table.
TEST_F(PNoExportsTest, NumbersStoredAndReadWithTheAccessRecord) {
  const String guid = NewGuid();
  EXPECT_EQ(guid.size(), 32u);
  ASSERT_EQ(Write(guid, kNumber, u"山田", true, u"suzuki"), 0);
  String pno;
  ASSERT_EQ(Read(guid, pno, u"suzuki", false, true), 0);
  EXPECT_EQ(pno, kNumber);
  ASSERT_EQ(Read(guid, pno, u"suzuki", false, false), 0);
  // An empty user name: the logged-in user of the log block.
  PublishBlock(u"WZLOG_MEMORY", 184, 0, 12, 4, u"山田太郎");
  ASSERT_EQ(Read(guid, pno, u"", false, true), 0);
  // A name no user has: ID 2147483647.
  ASSERT_EQ(Read(guid, pno, u"nobody", true, true), 0);
  // A key the vault does not know: an empty text, no log row.
  ASSERT_EQ(Read(u"UNKNOWN", pno, u"suzuki", false, true), 0);
  EXPECT_EQ(pno, u"");
  EXPECT_EQ(LogRows(), (std::vector<String>{u"0|5|suzuki|92|2|山田", u"1|5|suzuki|118|1|山田",
                                            u"2|12|山田太郎|118|1|山田", u"3|2147483647|nobody|92|1|山田"}));
}

TEST_F(PNoExportsTest, AccessLogAndRetiredPersons) {
  auto log = Get<decltype(&WZPNO_WRITEACCESSLOG)>("WZPNO_WRITEACCESSLOG");
  log(123, kCompany, u"甲", false, u"suzuki", 3);
  log(123, kCompany, u"乙", false, u"suzuki", 4);  // not an operation code: no operation
  log(123, kCompany, nullptr, true, nullptr, 1);
  Call<void (*)()>("WZPNO_LOGWRITE");
  Exec(u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, NAME, GUID_PERSONNO) VALUES (1, 1, 2147483647, '丙', 'G')");
  Call<decltype(&WZPNO_DELETERETIREDPNO)>("WZPNO_DELETERETIREDPNO", 1, -1, 123, kCompany, u"丙", false, u"suzuki");
  EXPECT_EQ(LogRows(), (std::vector<String>{u"0|5|suzuki|118|3|甲", u"1|5|suzuki|118|0|乙", u"2|0||92|1|",
                                            u"3|5|suzuki|118|3|丙"}));
  EXPECT_EQ(Texts(u"SELECT COUNT(*) FROM STKIHON WHERE GUID_PERSONNO IS NULL"), std::vector<String>{u"1"});
}

TEST_F(PNoExportsTest, ChecksLookupsReasonsAndRights) {
  auto check = Get<decltype(&WZPNO_CHECKPNO)>("WZPNO_CHECKPNO");
  EXPECT_TRUE(check(kNumber));
  EXPECT_FALSE(check(u"123456789010"));
  EXPECT_FALSE(check(nullptr));
  EXPECT_EQ(Call<decltype(&WZPNO_GETUSERIDFROMNM)>("WZPNO_GETUSERIDFROMNM", u"suzuki"), 5);
  EXPECT_EQ(Call<decltype(&WZPNO_GETUSERIDFROMNM)>("WZPNO_GETUSERIDFROMNM", u"nobody"), 2147483647);
  Exec(u"INSERT INTO STKAZOKU (ID, MEMID, LNO, BEGINNO, EXTRACTNO) VALUES (8, 1, 3, 1, 2147483647)");
  EXPECT_EQ(Call<decltype(&WZPNO_GETFAMILYID)>("WZPNO_GETFAMILYID", 1, 3), 8);
  EXPECT_EQ(Call<decltype(&WZPNO_GETFAMILYID)>("WZPNO_GETFAMILYID", 1, 4), -1);

  auto put = Get<decltype(&WZPNO_PUTNOTINPREASON)>("WZPNO_PUTNOTINPREASON");
  auto get = Get<decltype(&WZPNO_GETNOTINPREASON)>("WZPNO_GETNOTINPREASON");
  const std::u16string longest(400, u'理');
  put(1, -1, longest.c_str());
  put(1, 8, u"家族");
  char16_t buffer[WZPNO_REASON_CAPACITY];
  char16_t* p = buffer;
  get(1, -1, &p);
  EXPECT_EQ(String(buffer), longest);
  get(1, 8, &p);
  EXPECT_EQ(String(buffer), u"家族");
  put(1, 8, nullptr);
  get(1, 8, &p);
  EXPECT_EQ(String(buffer), u"");
  EXPECT_THROW(get(1, 8, nullptr), EArgumentNilException);  // no buffer: the argument error

  EXPECT_TRUE(Call<decltype(&WZPNO_CANREFERENCE)>("WZPNO_CANREFERENCE", 99));  // no passwords: all rights
  Exec(u"UPDATE KANYO SET PASSWORDDIV = '1'");
  EXPECT_TRUE(Call<decltype(&WZPNO_CANREFERENCE)>("WZPNO_CANREFERENCE", 5));
  EXPECT_FALSE(Call<decltype(&WZPNO_CANUPDATE)>("WZPNO_CANUPDATE", 5));
  EXPECT_FALSE(Call<decltype(&WZPNO_CANREFERENCE)>("WZPNO_CANREFERENCE", 99));
}

// The office code of this installation, read when the company opens, against the one the company
// keeps for its numbers.
TEST_F(PNoExportsTest, TheOfficeCodeOfTheCompanysNumbers) {
  TaaVorusrInf office(GetCommonFolder()->DataFolder());
  office.SetJimsyoCode(4321);
  ASSERT_TRUE(office.Write(false));
  Call<decltype(&WZ_CLOSEDB)>("WZ_CLOSEDB");
  Call<decltype(&WZ_OPENDB)>("WZ_OPENDB", kCompany, 0);
  EXPECT_EQ(Call<decltype(&WZPNO_GETJIMUCODE)>("WZPNO_GETJIMUCODE"), 4321);

  auto exists = [&] { return Call<decltype(&WZPNO_ISEXISTPNOJCODE)>("WZPNO_ISEXISTPNOJCODE"); };
  auto matches = [&] { return Call<decltype(&WZPNO_CHECKPNOJCODE)>("WZPNO_CHECKPNOJCODE"); };
  Exec(u"DELETE FROM PNOJCODE");
  Exec(u"INSERT INTO PNOJCODE (RECNO, PNOJCD) VALUES (1, NULL)");
  EXPECT_FALSE(exists());
  EXPECT_TRUE(matches()) << "no code kept yet: nothing to differ";
  Exec(u"UPDATE PNOJCODE SET PNOJCD = 1234");
  EXPECT_TRUE(exists());
  EXPECT_FALSE(matches());
  Exec(u"UPDATE PNOJCODE SET PNOJCD = 4321");
  EXPECT_TRUE(matches());
}

TEST_F(PNoExportsTest, VaultFailuresAreTheResults) {
  // The library loads the vault at its first call, so the file is gone before any.
  std::filesystem::remove(Host(String(kProgramFolder) + u"\\VORNRV.dll"));
  char16_t guid[WZPNO_GUID_CAPACITY] = u"kept";
  char16_t* p = guid;
  EXPECT_EQ(Call<int32_t (*)(char16_t**)>("WZPNO_GETGUID", &p), 3010105);
  EXPECT_EQ(String(guid), u"");
  EXPECT_THROW(Call<int32_t (*)(char16_t**)>("WZPNO_GETGUID", nullptr), EArgumentNilException);
  String pno;
  EXPECT_EQ(Read(u"G", pno, u"suzuki", false, true), 3030105);
  EXPECT_EQ(pno, u"");
  EXPECT_EQ(Write(u"G", kNumber, u"山田", true, u"suzuki"), 3020105);
  EXPECT_EQ(Write(u"G", u"", u"山田", true, u"suzuki"), 0);  // nothing to store
  EXPECT_TRUE(LogRows().empty());
}

}  // namespace
}  // namespace wz
