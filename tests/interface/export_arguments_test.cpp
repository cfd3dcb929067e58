// Null pointers and host lists of other item sizes, passed to the exports as a careless host would.
#include <functional>
#include <vector>

#include "interface/staff_host_fixture.h"
#include "wzeinfo/change_code_exports.h"
#include "wzeinfo/clss_exports.h"
#include "wzeinfo/errors.h"
#include "wzeinfo/master_exports.h"
#include "wzeinfo/pno_exports.h"
#include "wzeinfo/program_exports.h"
#include "wzeinfo/rate_exports.h"
#include "wzeinfo/user_exports.h"

namespace wz::test {
namespace {

class ExportArgumentsTest : public StaffExportsTest {
protected:
  template <class R, class... A>
  R Call(const char* name, A... args) {
    return FHost->Get<R (*)(A...)>(name)(args...);
  }
  int32_t AddEmployee() {
    TWZ_STAFF_Rec rec = NewEmployee(u"山田", 900);
    rec.ID = -1;
    EXPECT_TRUE(FHost->UpdateStfKihon(&rec));
    return rec.ID;
  }
};

// Every pointer argument that has no meaning for NULL: the argument error, and the message names
// the export and the argument. They once crashed the host.
TEST_F(ExportArgumentsTest, ANullPointerRaisesTheArgumentErrorNamingIt) {
  using L = TKDN_List*;
  const int32_t id = AddEmployee();
  struct Case {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"WZSTAFF_STAFFCODETOID", [&] { Call<bool>("WZSTAFF_STAFFCODETOID", 900, (int32_t*)nullptr); }},
      {"WZSTAFF_STAFFIDTOCODE", [&] { Call<bool>("WZSTAFF_STAFFIDTOCODE", id, (int32_t*)nullptr); }},
      {"WZSTAFF_GETSTAFFHEADLIST", [&] { Call<void>("WZSTAFF_GETSTAFFHEADLIST", WZ_STAFF_ALL, L(nullptr)); }},
      {"WZSTAFF_GETSTAFFREC", [&] { Call<bool>("WZSTAFF_GETSTAFFREC", id, (TWZ_STAFF_Rec*)nullptr); }},
      {"WZSTAFF_UPDATESTAFFREC", [&] { Call<bool>("WZSTAFF_UPDATESTAFFREC", (const TWZ_STAFF_Rec*)nullptr); }},
      {"WZSTAFF_UPDATESTFKIHON", [&] { Call<bool>("WZSTAFF_UPDATESTFKIHON", (TWZ_STAFF_Rec*)nullptr); }},
      {"WZSTAFF_UPDATESTFMEMNO", [&] { Call<bool>("WZSTAFF_UPDATESTFMEMNO", (const TWZ_StaffHead_Rec*)nullptr); }},
      {"WZSTAFF_UPDATESTFINITIALLIST", [&] { Call<bool>("WZSTAFF_UPDATESTFINITIALLIST", L(nullptr)); }},
      {"WZSTAFF_GETSTFFAMILYLIST", [&] { Call<void>("WZSTAFF_GETSTFFAMILYLIST", id, L(nullptr)); }},
      {"WZSTAFF_GETSTFCAPACITYLIST", [&] { Call<void>("WZSTAFF_GETSTFCAPACITYLIST", id, L(nullptr)); }},
      {"WZSTAFF_GETSTFWORKHISTORYLIST", [&] { Call<void>("WZSTAFF_GETSTFWORKHISTORYLIST", id, L(nullptr)); }},
      {"WZSTAFF_GETSTFPAYWAYLIST", [&] { Call<void>("WZSTAFF_GETSTFPAYWAYLIST", int16_t(0), id, L(nullptr)); }},
      {"WZSTAFF_GETSTFTUKINLIST", [&] { Call<void>("WZSTAFF_GETSTFTUKINLIST", id, L(nullptr)); }},
      {"WZSTAFF_UPDATESTFPAYWAY", [&] { Call<bool>("WZSTAFF_UPDATESTFPAYWAY", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFFAMILY", [&] { Call<bool>("WZSTAFF_UPDATESTFFAMILY", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFTUKIN", [&] { Call<bool>("WZSTAFF_UPDATESTFTUKIN", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFCAPACITY", [&] { Call<bool>("WZSTAFF_UPDATESTFCAPACITY", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFWORKHISTORY", [&] { Call<bool>("WZSTAFF_UPDATESTFWORKHISTORY", L(nullptr)); }},
      {"WZSTAFF_DELETESTFPAYWAY", [&] { Call<bool>("WZSTAFF_DELETESTFPAYWAY", L(nullptr)); }},
      {"WZSTAFF_DELETESTFFAMILY", [&] { Call<bool>("WZSTAFF_DELETESTFFAMILY", L(nullptr)); }},
      {"WZSTAFF_DELETESTFTUKIN", [&] { Call<bool>("WZSTAFF_DELETESTFTUKIN", L(nullptr)); }},
      {"WZSTAFF_DELETESTFCAPACITY", [&] { Call<bool>("WZSTAFF_DELETESTFCAPACITY", L(nullptr)); }},
      {"WZSTAFF_DELETESTFWORKHISTORY", [&] { Call<bool>("WZSTAFF_DELETESTFWORKHISTORY", L(nullptr)); }},
      {"WZSTAFF_GETSTFIDOULIST", [&] { Call<void>("WZSTAFF_GETSTFIDOULIST", L(nullptr)); }},
      {"WZSTAFF_GETSTFRENRAKULIST", [&] { Call<void>("WZSTAFF_GETSTFRENRAKULIST", id, L(nullptr)); }},
      {"WZSTAFF_GETSTFCALINFREC", [&] { Call<void>("WZSTAFF_GETSTFCALINFREC", id, (TWZ_StfCalInf_Rec*)nullptr); }},
      {"WZSTAFF_GETSTFSKOMOKUITEM", [&] { Call<void>("WZSTAFF_GETSTFSKOMOKUITEM", 1, L(nullptr)); }},
      {"WZSTAFF_GETSTFSTKOMOKUITEM", [&] { Call<void>("WZSTAFF_GETSTFSTKOMOKUITEM", id, L(nullptr)); }},
      {"WZSTAFF_GETSTFSKOMOKUUCHIITEM", [&] { Call<void>("WZSTAFF_GETSTFSKOMOKUUCHIITEM", 1, L(nullptr)); }},
      {"WZSTAFF_GETSTFSTKOMOKUUCHIITEM", [&] { Call<void>("WZSTAFF_GETSTFSTKOMOKUUCHIITEM", id, L(nullptr)); }},
      {"WZSTAFF_UPDATESTFSALARYITEM", [&] { Call<bool>("WZSTAFF_UPDATESTFSALARYITEM", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFSALARYUCHIITEM", [&] { Call<bool>("WZSTAFF_UPDATESTFSALARYUCHIITEM", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFRENRAKU", [&] { Call<bool>("WZSTAFF_UPDATESTFRENRAKU", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFIDOULIST", [&] { Call<bool>("WZSTAFF_UPDATESTFIDOULIST", L(nullptr)); }},
      {"WZSTAFF_UPDATESTFIDOUREC",
       [&] { Call<bool>("WZSTAFF_UPDATESTFIDOUREC", (const TWz_StfIdouItem_Rec*)nullptr); }},
      {"WZSTAFF_UPDATESTFCALINFREC",
       [&] { Call<bool>("WZSTAFF_UPDATESTFCALINFREC", (const TWZ_StfCalInf_Rec*)nullptr); }},
      {"WZSTAFF_DELETESTFRENRAKU", [&] { Call<bool>("WZSTAFF_DELETESTFRENRAKU", (const TWZ_StfRenraku_Rec*)nullptr); }},
      {"WZSTAFF_DELETESTFIDOUREC",
       [&] { Call<bool>("WZSTAFF_DELETESTFIDOUREC", (const TWz_StfIdouItem_Rec*)nullptr); }},
      {"WZCLSS_CLSSCODETOID", [&] { Call<bool>("WZCLSS_CLSSCODETOID", 1, (int32_t*)nullptr); }},
      {"WZCLSS_CLSSIDTOCODE", [&] { Call<bool>("WZCLSS_CLSSIDTOCODE", 1, (int32_t*)nullptr); }},
      {"WZCLSS_CANDELETECLSS", [&] { Call<bool>("WZCLSS_CANDELETECLSS", 1, (char16_t**)nullptr); }},
      {"WZCLSS_GETCLSSLIST", [&] { Call<void>("WZCLSS_GETCLSSLIST", WZ_CLSS_ALL, L(nullptr)); }},
      {"WZCLSS_GETCLSSREC", [&] { Call<bool>("WZCLSS_GETCLSSREC", 1, (TWZ_CLSS_Rec*)nullptr); }},
      {"WZCLSS_UPDATECLSSREC", [&] { Call<bool>("WZCLSS_UPDATECLSSREC", (const TWZ_CLSS_Rec*)nullptr); }},
      {"WZCLSS_UPDATECLSSRECALL", [&] { Call<bool>("WZCLSS_UPDATECLSSRECALL", (const TKDNCLSS_Clss_Rec*)nullptr); }},
      {"WZCLSS_UPDATECLSSRECCHGCD", [&] { Call<bool>("WZCLSS_UPDATECLSSRECCHGCD", (const TWZ_CLSS_Rec*)nullptr); }},
      {"WZCLSS_GETCOMPANYINFO", [&] { Call<bool>("WZCLSS_GETCOMPANYINFO", (TKDNCLSS_Company_Rec*)nullptr); }},
      {"USER_GETUSERREC", [&] { Call<bool>("USER_GETUSERREC", (const char16_t*)u"x", (TKDNUserRec*)nullptr); }},
      {"USER_UPDATEUSERREC", [&] { Call<bool>("USER_UPDATEUSERREC", (const TKDNUserRec*)nullptr); }},
      {"USER_DELETEUSERREC", [&] { Call<bool>("USER_DELETEUSERREC", (const TKDNUserRec*)nullptr); }},
      {"WZ_GETPHONENOFORVORQA", [&] { Call<void>("WZ_GETPHONENOFORVORQA", (char16_t**)nullptr); }},
      {"GETKANYOLIST", [&] { Call<void>("GETKANYOLIST", L(nullptr)); }},
      {"GETKANYOREC", [&] { Call<bool>("GETKANYOREC", kCompany, (TWZ_Kanyo_Rec*)nullptr); }},
      {"WZ_GETKANYOLIST", [&] { Call<void>("WZ_GETKANYOLIST", L(nullptr)); }},
      {"WZ_GETKANYOREC", [&] { Call<bool>("WZ_GETKANYOREC", kCompany, (TWZ_Kanyo_Rec*)nullptr); }},
      {"WZ_GETDBPATH", [&] { Call<void>("WZ_GETDBPATH", kCompany, (char16_t**)nullptr); }},
      {"WZ_EXEPATH", [&] { Call<void>("WZ_EXEPATH", (char16_t**)nullptr); }},
      {"WZ_ComDBPath", [&] { Call<void>("WZ_ComDBPath", (char16_t**)nullptr); }},
      {"WZ_NowDBPath", [&] { Call<void>("WZ_NowDBPath", (char16_t**)nullptr); }},
      {"WZ_LATESTSAPAYDATE", [&] { Call<void>("WZ_LATESTSAPAYDATE", (TWz_StfRelDate_Rec*)nullptr, 1); }},
      {"WZ_LATESTBOPAYDATE", [&] { Call<void>("WZ_LATESTBOPAYDATE", (TWz_StfRelDate_Rec*)nullptr, 1); }},
      {"WZSTAFF_SETTOWNLIST", [&] { Call<void>("WZSTAFF_SETTOWNLIST", (const TWZ_TOWN_Rec*)nullptr); }},
      {"WZSTAFF_SETSSHIKAKULIST", [&] { Call<void>("WZSTAFF_SETSSHIKAKULIST", (const TWZ_SHIKAKU_Rec*)nullptr); }},
      {"WZSTAFF_SETBANKLIST", [&] { Call<void>("WZSTAFF_SETBANKLIST", (const TWZ_BANK_Rec*)nullptr); }},
      {"WZSTAFF_SETBANKBRANCHLIST",
       [&] { Call<void>("WZSTAFF_SETBANKBRANCHLIST", (const TWZ_BANKBRANCH_Rec*)nullptr); }},
      {"WZSTAFF_GETNENCHOTOWN", [&] { Call<void>("WZSTAFF_GETNENCHOTOWN", 1, (TWZ_TOWN_Rec*)nullptr); }},
      {"WZPNO_GETGUID", [&] { Call<int32_t>("WZPNO_GETGUID", (char16_t**)nullptr); }},
      {"WZ_CALLENTROUHO", [&] { Call<uint16_t>("WZ_CALLENTROUHO", 0, 0, 2, 1, 640, (TKDNCLSS_Clss_Rec*)nullptr); }},
      {"WZ_CALLENTKKENPO", [&] { Call<uint16_t>("WZ_CALLENTKKENPO", 0, 0, 2, 1, 640, (TKDNCLSS_Clss_Rec*)nullptr); }},
      {"WZPNO_GETPNO",
       [&] {
         Call<int32_t>("WZPNO_GETPNO", 1, kCompany, (const char16_t*)u"k", (const char16_t*)u"n", false,
                       (char16_t**)nullptr, (const char16_t*)nullptr, false);
       }},
      {"WZPNO_GETNOTINPREASON", [&] { Call<void>("WZPNO_GETNOTINPREASON", id, -1, (char16_t**)nullptr); }},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << " answered without an error";
    } catch (const EArgumentNilException& e) {
      EXPECT_NE(ToUtf8(e.Message()).find(std::string(c.name) + " の引数 "), std::string::npos) << ToUtf8(e.Message());
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << " raised another error: " << e.what();
    }
  }
  // A buffer variable that names no buffer is no buffer either.
  char16_t* none = nullptr;
  EXPECT_THROW(Call<void>("WZ_EXEPATH", &none), EArgumentNilException);
  EXPECT_EQ(Ints(u"select count(*) from STKIHON where MEMNO = 900"), std::vector<int64_t>{1});
}

// The NULLs the interface gives a meaning keep it.
TEST_F(ExportArgumentsTest, NullsWithAMeaningKeepIt) {
  const int32_t id = AddEmployee();
  EXPECT_NO_THROW(Call<void>("USER_GETUSERLIST", (TKDN_List*)nullptr));  // a guarded list
  TKDNUserRec user{};
  EXPECT_NO_THROW(Call<bool>("USER_GETUSERREC", (const char16_t*)nullptr, &user));  // the empty name
  EXPECT_NO_THROW(Call<void>("WZ_STFNEW_LOGWRITE", (const char16_t*)nullptr));      // text in: empty
  EXPECT_TRUE(Call<bool>("WZSTAFF_UPDATESTAFFINITIAL", id, (const char16_t*)nullptr));
  EXPECT_FALSE(Call<bool>("WZ_ISEXISTREINREC", id, (TssDate*)nullptr));    // no date: no row
  EXPECT_NO_THROW(Call<void>("WZSTAFF_GETSECLIST", (TKDN_List*)nullptr));  // a master list: nothing added
  EXPECT_EQ(Call<int32_t>("WZ_CHANGECODEMAX", (const TKDN_List*)nullptr, (const TKDN_List*)nullptr), 1);  // counts 0
}

// A larger item once received the library's stack after the record; a smaller one on a write
// wrote a row of zeros for no employee and answered True.
TEST_F(ExportArgumentsTest, HostItemsOfOtherSizes) {
  AddEmployee();
  const int32_t extra = 64;
  TKDN_List exact(sizeof(TWZ_StaffHead_Rec)), larger(sizeof(TWZ_StaffHead_Rec) + extra), smaller(100);
  FHost->HeadList(WZ_STAFF_ALL, &exact);
  FHost->HeadList(WZ_STAFF_ALL, &larger);
  FHost->HeadList(WZ_STAFF_ALL, &smaller);
  ASSERT_GT(exact.Count(), 0);
  ASSERT_EQ(larger.Count(), exact.Count());
  ASSERT_EQ(smaller.Count(), exact.Count());
  for (int32_t i = 0; i < exact.Count(); ++i) {
    EXPECT_EQ(std::memcmp(larger.Items(i), exact.Items(i), sizeof(TWZ_StaffHead_Rec)), 0);
    const auto* tail = static_cast<const unsigned char*>(larger.Items(i)) + sizeof(TWZ_StaffHead_Rec);
    EXPECT_EQ(std::vector<unsigned char>(tail, tail + extra), std::vector<unsigned char>(extra, 0));
    EXPECT_EQ(std::memcmp(smaller.Items(i), exact.Items(i), 100), 0);
  }

  const std::vector<int64_t> before = Ints(u"select count(*) from STKAZOKU");
  TKDN_List tooSmall(8);
  const char zeros[8] = {};
  tooSmall.Add(zeros);
  try {
    Call<bool>("WZSTAFF_UPDATESTFFAMILY", &tooSmall);
    ADD_FAILURE() << "a write from items too small was accepted";
  } catch (const EArgumentException& e) {
    EXPECT_NE(ToUtf8(e.Message()).find("8 バイト"), std::string::npos) << ToUtf8(e.Message());
  }
  EXPECT_EQ(Ints(u"select count(*) from STKAZOKU"), before);
  EXPECT_THROW(Call<bool>("WZSTAFF_UPDATESTFINITIALLIST", &smaller), EArgumentException);
}

}  // namespace
}  // namespace wz::test
