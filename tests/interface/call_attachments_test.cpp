// How often exported calls attach each database file. Every attachment takes the suite's database
// lock, so a call that runs several statements holds one attachment per file throughout, and the
// library keeps it for the next call while the process has its turn; the engine numbers the
// attachments to a file one after the other.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "staff_host_fixture.h"
#include "wzeinfo/clss_exports.h"
#include "wzeinfo/company_records.h"
#include "wzeinfo/master_exports.h"
#include "wzeinfo/master_records.h"
#include "wzeinfo/ss_date.h"
#include "wzeinfo/staff_subrecords.h"
#include "wzeinfo/user_exports.h"

namespace wz::test {
namespace {

class CallAttachmentsTest : public StaffExportsTest {
protected:
  static String CommonDB() { return String(kProgramFolder) + u"\\DB\\WZCOM.QDB"; }
};

TEST_F(CallAttachmentsTest, AnExportedCallAttachesEachFileOnce) {
  TWZ_STAFF_Rec first = NewEmployee(u"山田 太郎", 1);
  ASSERT_TRUE(FHost->UpdateStfKihon(&first));
  const int32_t id = first.ID;
  StaffHost& host = *FHost;
  TWZ_STAFF_Rec changed;
  ASSERT_TRUE(host.GetStaffRec(id, &changed));
  changed.MemNo = 2;
  TKDN_List departments(sizeof(TWZ_CLSS_Rec));
  host.Get<void (*)(TWZ_ClssAP, TKDN_List*)>("WZCLSS_GETCLSSLIST")(WZ_CLSS_ALL, &departments);
  ASSERT_GT(departments.Count(), 0);
  TWZ_CLSS_Rec department;
  std::memcpy(&department, departments.Items(0), sizeof department);

  struct Case {
    const char* name;
    std::function<void()> call;
    int64_t company;  // at most so many attachments of the company file
    int64_t common;   // and of the common file
  };
  const Case cases[] = {
      {"WZSTAFF_GETSTAFFREC",
       [&] {
         TWZ_STAFF_Rec rec;
         host.GetStaffRec(id, &rec);
       },
       1, 0},
      {"WZSTAFF_GETSTAFFHEADLIST",
       [&] {
         TKDN_List list(sizeof(TWZ_StaffHead_Rec));
         host.HeadList(WZ_STAFF_ALL, &list);
       },
       1, 0},
      {"WZSTAFF_GETSTFRELINFO",
       [&] {
         TWz_StfRelInfo rec;
         host.Get<void (*)(int32_t, int32_t, TWz_StfRelInfo*)>("WZSTAFF_GETSTFRELINFO")(1, 1, &rec);
       },
       1, 0},
      {"WZSTAFF_CANDELETESTAFF",
       [&] {
         char16_t message[WZ_CANDELETESTAFF_MSG_CAPACITY + 1];
         char16_t* p = message;
         host.Get<bool (*)(int32_t, char16_t**)>("WZSTAFF_CANDELETESTAFF")(id, &p);
       },
       1, 0},
      {"WZSTAFF_GETSTFFAMILYLIST",
       [&] {
         TKDN_List list(sizeof(TWZ_StfFamily_Rec));
         host.Get<void (*)(int32_t, TKDN_List*)>("WZSTAFF_GETSTFFAMILYLIST")(id, &list);
       },
       1, 0},
      {"WZSTAFF_GETSTFCALINFREC",
       [&] {
         TWZ_StfCalInf_Rec rec;
         host.Get<void (*)(int32_t, TWZ_StfCalInf_Rec*)>("WZSTAFF_GETSTFCALINFREC")(id, &rec);
       },
       1, 0},
      {"WZCLSS_GETCLSSLIST",
       [&] {
         TKDN_List list(sizeof(TWZ_CLSS_Rec));
         host.Get<void (*)(TWZ_ClssAP, TKDN_List*)>("WZCLSS_GETCLSSLIST")(WZ_CLSS_ALL, &list);
       },
       1, 0},
      {"WZSTAFF_GETSECLIST",
       [&] {
         TKDN_List list(sizeof(TWZ_SEC_Rec));
         host.Get<void (*)(TKDN_List*)>("WZSTAFF_GETSECLIST")(&list);
       },
       1, 0},
      {"WZSTAFF_GETBANKLIST",
       [&] {
         TKDN_List list(sizeof(TWZ_BANK_Rec));
         host.Get<void (*)(TKDN_List*)>("WZSTAFF_GETBANKLIST")(&list);
       },
       1, 0},
      {"WZ_LATESTSAPAYDATE",
       [&] {
         TWz_StfRelDate_Rec rec;
         host.Get<void (*)(TWz_StfRelDate_Rec*, int32_t)>("WZ_LATESTSAPAYDATE")(&rec, 1);
       },
       1, 0},
      {"WZ_ISSACALCNOW", [&] { host.Get<bool (*)(int32_t)>("WZ_ISSACALCNOW")(1); }, 1, 0},
      {"WZ_GETLASTPROCYM", [&] { host.Get<int32_t (*)()>("WZ_GETLASTPROCYM")(); }, 1, 0},
      {"WZ_GETKANYOREC",
       [&] {
         TWZ_Kanyo_Rec rec;
         host.Get<bool (*)(int32_t, TWZ_Kanyo_Rec*)>("WZ_GETKANYOREC")(kCompany, &rec);
       },
       1, 1},
      {"WZSTAFF_GETNEWSTAFFCODE", [&] { host.Get<int32_t (*)()>("WZSTAFF_GETNEWSTAFFCODE")(); }, 1, 0},
      {"WZSTAFF_UPDATESTAFFREC", [&] { host.UpdateStaffRec(&changed); }, 1, 0},
      {"WZSTAFF_UPDATESTFKIHON",
       [&] {
         TWZ_STAFF_Rec rec = NewEmployee(u"鈴木 花子", 3);
         host.UpdateStfKihon(&rec);
       },
       1, 0},
      {"WZCLSS_UPDATECLSSREC", [&] { host.Get<bool (*)(const TWZ_CLSS_Rec*)>("WZCLSS_UPDATECLSSREC")(&department); }, 1,
       0},
      {"WZSTAFF_SETBANKLIST",
       [&] {
         TWZ_BANK_Rec bank;
         std::memset(&bank, 0, sizeof bank);
         bank.CD = 9;
         SetText(bank.KANJI, u"見本銀行");
         host.Get<void (*)(const TWZ_BANK_Rec*)>("WZSTAFF_SETBANKLIST")(&bank);
       },
       1, 0},
      {"WZSTAFF_DELETESTAFFREC", [&] { host.Get<bool (*)(int32_t)>("WZSTAFF_DELETESTAFFREC")(id); }, 1, 0},
  };
  for (const Case& c : cases) {
    const int64_t company = AttachmentNumber(CompanyDB(kCompany)), common = AttachmentNumber(CommonDB());
    EXPECT_NO_THROW(c.call()) << c.name;
    // Besides the test's own reading of the number (which writes the file: the library's kept
    // attachment then counts as stale and the call attaches anew).
    EXPECT_LE(AttachmentNumber(CompanyDB(kCompany)) - company - 1, c.company) << c.name << " on the company file";
    EXPECT_LE(AttachmentNumber(CommonDB()) - common - 1, c.common) << c.name << " on the common file";
  }
}

// A hundred calls of one turn open the file once: the attachment stays between the calls.
TEST_F(CallAttachmentsTest, AHundredCallsOfOneTurnAttachTheFileOnce) {
  TWZ_STAFF_Rec first = NewEmployee(u"山田 太郎", 1);
  ASSERT_TRUE(FHost->UpdateStfKihon(&first));
  const int64_t before = AttachmentNumber(CompanyDB(kCompany));
  for (int i = 0; i < 100; ++i) {
    TWZ_STAFF_Rec rec;
    ASSERT_TRUE(FHost->GetStaffRec(first.ID, &rec));
    ASSERT_TRUE(FHost->UpdateStaffRec(&rec));
  }
  EXPECT_LE(AttachmentNumber(CompanyDB(kCompany)) - before - 1, 1);
}

}  // namespace
}  // namespace wz::test
