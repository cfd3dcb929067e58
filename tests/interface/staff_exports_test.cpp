// Employees through the exported functions, as a host sees them: the library copy loaded with
// dlopen, a sample company on real embedded Firebird files, and the tables checked with SQL.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dbaccess/wz_query.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "record_columns.h"
#include "records/staff/staff_item_defs.h"
#include "staff_host_fixture.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/staff_exports.h"

namespace wz::test {
namespace {

// A value for every field of the record by its kind: texts fill their whole capacity, codes take
// an accepted ordinal other than the default, so every column differs from its NULL reading.
TWZ_STAFF_Rec EveryFieldSet() {
  TWZ_STAFF_Rec rec = FillEveryField<TWZ_STAFF_Rec>(kStaffColumns, 3, 1, 0, 0, u'社');
  rec.UpdKdn = 0;
  return rec;
}

TEST_F(StaffExportsTest, EveryFieldRoundTripsAndLandsInItsColumn) {
  // The sample company counts time in hours and minutes: the host writes 7:30.
  TWZ_STAFF_Rec written = EveryFieldSet();
  written.ID = 0;
  written.ShoteiTime.Raw = 73000;
  ASSERT_TRUE(FHost->UpdateStfKihon(&written));
  EXPECT_EQ(written.ID, 1);
  EXPECT_EQ(written.BeginNo, kSampleRenewNo);
  EXPECT_EQ(written.ExtractNo, MaxLong);
  EXPECT_EQ(written.ShoteiTime.Raw, 75000) << "the host's record is left in decimal hours";
  EXPECT_EQ(Ints(u"select cast(SYOTEITIME * 10000 as bigint) from STKIHON"), std::vector<int64_t>{75000});
  // Every column holds the value of its own field.
  const std::vector<String> rows =
      RowTexts(CompanyDB(kCompany), ColumnValuesSql(kStaffColumns, 3, u"STKIHON", u"ID = 1"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(NamedColumnValues(kStaffColumns, 3, rows[0]), ExpectedColumnValues(kStaffColumns, 3, written));

  TWZ_STAFF_Rec read;
  std::memset(&read, 0xCD, sizeof read);
  ASSERT_TRUE(FHost->GetStaffRec(written.ID, &read));
  EXPECT_EQ(read.ShoteiTime.Raw, 73000);
  written.ShoteiTime.Raw = 73000;
  EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);

  // Columns hold the stored forms: codes as their characters, dates as dates, arrays in order.
  EXPECT_EQ(Texts(u"select SEX from STKIHON"), std::vector<String>{u"1"});
  EXPECT_EQ(Texts(u"select UPDKDN from STKIHON"), std::vector<String>{u"1"});
  EXPECT_EQ(Ints(u"select CHOUSHUUKIND from STKIHON"), std::vector<int64_t>{0});
  EXPECT_EQ(Ints(u"select extract(day from KENPOSIKAKUDATE) from STKIHON"),
            std::vector<int64_t>{1 + sidKENPOSIKAKUDATE % 28});
  EXPECT_EQ(Ints(u"select cast(TOVPERC * 10000 as bigint) from STKIHON"),
            std::vector<int64_t>{sidTOVPERC * 10000 + 1234});
  EXPECT_EQ(Ints(u"select JIGYOSHOID from STKIHON"), std::vector<int64_t>{1000 + sidJIGYOSHOID});

  // Record codes outside their enumeration, or not accepted by the column, store the reader's
  // default; employment insurance's deduction flag falls back to "yes".
  TWZ_STAFF_Rec odd = NewEmployee(u"範囲外", 2);
  odd.Sex = 7;
  odd.SaPayDiv = 4;
  odd.DecKoyou = 5;
  odd.ChouShuuKind = 10;
  ASSERT_TRUE(FHost->UpdateStfKihon(&odd));
  EXPECT_EQ(Texts(u"select SEX || PAYDIV || KOYOUHODECDIV from STKIHON where ID = 2"), std::vector<String>{u"#11"});
  EXPECT_EQ(Ints(u"select CHOUSHUUKIND from STKIHON where ID = 2"), std::vector<int64_t>{1});
}

TEST_F(StaffExportsTest, NullColumnsReadAsNoValueMarkersAndDefaults) {
  ExecOnDB(CompanyDB(kCompany), u"insert into STKIHON (ID, BEGINNO, EXTRACTNO) values (5, 1, 2147483647)");
  TWZ_STAFF_Rec rec;
  std::memset(&rec, 0xCD, sizeof rec);
  ASSERT_TRUE(FHost->GetStaffRec(5, &rec));
  EXPECT_EQ(rec.ID, 5);
  EXPECT_EQ(rec.MemNo, INT32_MIN);
  EXPECT_EQ(rec.Birthday, 0);
  EXPECT_EQ(rec.KenpoSikakuDate, 0);
  EXPECT_EQ(rec.HoushuGetugaku, INT32_MIN);
  EXPECT_EQ(rec.ShoteiTime.Raw, kNoCurr);
  EXPECT_EQ(rec.KaiUnit[4].Raw, kNoCurr);
  EXPECT_EQ(rec.Name[0], u'\0');
  EXPECT_EQ(rec.UpdKdn, 1);
  EXPECT_EQ(rec.Sex, 2);
  EXPECT_EQ(rec.TaxTableDiv, 5);
  EXPECT_EQ(rec.RetireDiv, 3);
  EXPECT_EQ(rec.AddressDiv, 7);
  EXPECT_EQ(rec.LastSchool, 8);
  EXPECT_EQ(rec.SaPayDiv, 1);
  // Alignment gaps are zero.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
  EXPECT_EQ(bytes[30], 0);
  EXPECT_EQ(bytes[5311], 0);

  // An ID without a current row: True, with the markers, ID included.
  ExecOnDB(CompanyDB(kCompany), u"insert into STKIHON (ID, BEGINNO, EXTRACTNO, MEMNO) values (6, 1, 1, 66)");
  ASSERT_TRUE(FHost->GetStaffRec(6, &rec));
  EXPECT_EQ(rec.ID, INT32_MIN);
  EXPECT_EQ(rec.MemNo, INT32_MIN);
  EXPECT_EQ(rec.Sex, 2);
}

TEST_F(StaffExportsTest, LongTextIsCutAndTerminatedWithoutTouchingTheNextField) {
  const std::u16string name61(61, u'名');
  ExecOnDB(CompanyDB(kCompany),
           u"insert into STKIHON (ID, BEGINNO, EXTRACTNO, NAME, KANA, KANAINITIAL, "
           u"PAYDIV, PAYWAY, SYOTEITIME) values (5, 1, 2147483647, '" +
               name61 + u"', 'カナ', 'ヤマダ', '#', '#', 7.5)");
  TWZ_STAFF_Rec rec;
  ASSERT_TRUE(FHost->GetStaffRec(5, &rec));
  EXPECT_EQ(std::u16string(rec.Name), name61.substr(0, 60));
  EXPECT_EQ(rec.Name[60], u'\0');
  EXPECT_EQ(std::u16string(rec.Kana), u"カナ");
  EXPECT_EQ(std::u16string(rec.Initial), u"ヤマ");
  // "#" is not an accepted pay division and falls back to the default; every pay way is accepted.
  EXPECT_EQ(rec.SaPayDiv, 1);
  EXPECT_EQ(rec.SaPayKind, 3);
  // Stored as 7.5 hours; the sample company reads it as 7:30.
  EXPECT_EQ(rec.ShoteiTime.Raw, 73000);
}

TEST_F(StaffExportsTest, NewEmployeesGetTheNextIDAWebIdentifierAndACalendarRow) {
  TWZ_STAFF_Rec a = NewEmployee(u"山田 太郎", 1);
  TWZ_STAFF_Rec b = NewEmployee(u"佐藤 花子", 2);
  ASSERT_TRUE(FHost->UpdateStfKihon(&a));
  ASSERT_TRUE(FHost->UpdateStfKihon(&b));
  EXPECT_EQ(a.ID, 1);
  EXPECT_EQ(b.ID, 2);
  EXPECT_EQ(Ints(u"select STFID from WEBSTFID order by RECNO"), (std::vector<int64_t>{1, 2}));
  const auto ids = Texts(u"select WEBSTFID from WEBSTFID order by RECNO");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0].size(), 12u);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(Ints(u"select MEMID from STCALINF where YUKYUTPERDAY = 8 and DAITAIKANSANRATE = 25 "
                 u"and PRESAAZUKEDIV = '1' and LASTBOAZUKEWAY = '1' order by MEMID"),
            (std::vector<int64_t>{1, 2}));
  // NAMEFD and KANAFD fall back to the name and its reading.
  EXPECT_EQ(Texts(u"select NAMEFD || '/' || KANAFD from STKIHON where ID = 1"),
            std::vector<String>{u"山田 太郎/ヤマダ"});

  // Writing an existing employee again adds neither a calendar row nor a web identifier.
  ASSERT_TRUE(FHost->UpdateStfKihon(&a));
  EXPECT_EQ(Ints(u"select count(*) from STCALINF"), std::vector<int64_t>{2});
  EXPECT_EQ(Ints(u"select count(*) from WEBSTFID"), std::vector<int64_t>{2});

  TKDN_List heads(sizeof(TWZ_StaffHead_Rec));
  FHost->HeadList(WZ_STAFF_ALL, &heads);
  ASSERT_EQ(heads.Count(), 2);
  const auto* head = static_cast<const TWZ_StaffHead_Rec*>(heads.Items(0));
  EXPECT_EQ(std::u16string(head->BukaName), u"本社");
  EXPECT_EQ(head->ShokushuCD, INT32_MIN);
  EXPECT_EQ(head->Birthday, 19800401);
}

TEST_F(StaffExportsTest, HeadUpdateWithoutChangeWritesNoGeneration) {
  TWZ_STAFF_Rec rec = NewEmployee(u"O'Hara", 1);
  ASSERT_TRUE(FHost->UpdateStfKihon(&rec));
  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);

  const TWZ_STAFF_Rec before = rec;
  ASSERT_TRUE(FHost->UpdateStaffRec(&rec));
  EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << "the host's record stays as it was";
  EXPECT_EQ(Ints(u"select count(*) from STKIHON"), std::vector<int64_t>{1});

  SetText(rec.Tel1, u"06");
  ASSERT_TRUE(FHost->UpdateStaffRec(&rec));
  EXPECT_EQ(Ints(u"select EXTRACTNO from STKIHON where ID = 1 order by BEGINNO"),
            (std::vector<int64_t>{kSampleRenewNo + 1, MaxLong}));
  EXPECT_EQ(Texts(u"select TELNO1 from STKIHON where ID = 1 order by BEGINNO"), (std::vector<String>{u"03", u"06"}));
  // The copy keeps the columns the head writer does not write.
  EXPECT_EQ(Ints(u"select BUKAID from STKIHON where ID = 1 order by BEGINNO"), (std::vector<int64_t>{1, 1}));
}

TEST_F(StaffExportsTest, UpdateAfterAClosedPayDateClosesTheRowAndAppendsOneWithTheSameID) {
  TWZ_STAFF_Rec rec = NewEmployee(u"山田 太郎", 1);
  ASSERT_TRUE(FHost->UpdateStfKihon(&rec));
  // Within the generation the row changes in place.
  SetText(rec.Address1, u"東京都");
  ASSERT_TRUE(FHost->UpdateStfKihon(&rec));
  EXPECT_EQ(Ints(u"select count(*) from STKIHON"), std::vector<int64_t>{1});

  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);
  SetText(rec.Address1, u"大阪府");
  ASSERT_TRUE(FHost->UpdateStfKihon(&rec));
  EXPECT_EQ(rec.BeginNo, kSampleRenewNo) << "an existing employee's record is not changed";
  EXPECT_EQ(Ints(u"select BEGINNO from STKIHON where ID = 1 order by BEGINNO"),
            (std::vector<int64_t>{kSampleRenewNo, kSampleRenewNo + 1}));
  EXPECT_EQ(Ints(u"select EXTRACTNO from STKIHON where ID = 1 order by BEGINNO"),
            (std::vector<int64_t>{kSampleRenewNo + 1, MaxLong}));
  EXPECT_EQ(Texts(u"select ADDRESS1 from STKIHON where ID = 1 order by BEGINNO"),
            (std::vector<String>{u"東京都", u"大阪府"}));

  TWZ_STAFF_Rec read;
  ASSERT_TRUE(FHost->GetStaffRec(1, &read));
  EXPECT_EQ(std::u16string(read.Address1), u"大阪府");
  EXPECT_EQ(read.BeginNo, kSampleRenewNo + 1);

  // A code change after the next close starts another generation even with the same code.
  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 2);
  TWZ_StaffHead_Rec head{};
  head.ID = 1;
  head.MemNo = 1;
  ASSERT_TRUE(FHost->UpdateStfMemNo(&head));
  EXPECT_EQ(Ints(u"select EXTRACTNO from STKIHON where ID = 1 order by BEGINNO"),
            (std::vector<int64_t>{kSampleRenewNo + 1, kSampleRenewNo + 2, MaxLong}));
  EXPECT_EQ(Texts(u"select ADDRESS1 from STKIHON where EXTRACTNO = 2147483647"), std::vector<String>{u"大阪府"});
}

TEST_F(StaffExportsTest, AnIDThatDoesNotExistIsIgnored) {
  TWZ_STAFF_Rec rec = NewEmployee(u"山田 太郎", 1);
  rec.ID = 99;
  ASSERT_TRUE(FHost->UpdateStaffRec(&rec));
  TWZ_StaffHead_Rec head{};
  head.ID = 99;
  head.MemNo = 5;
  ASSERT_TRUE(FHost->UpdateStfMemNo(&head));
  EXPECT_EQ(Ints(u"select count(*) from STKIHON"), std::vector<int64_t>{0});
}

TEST_F(StaffExportsTest, AFailureInTheMiddleOfAWriteLeavesTheDatabaseAsBefore) {
  TWZ_STAFF_Rec rec = NewEmployee(u"山田 太郎", 1);
  ASSERT_TRUE(FHost->UpdateStfKihon(&rec));
  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);

  // The new generation's row is refused after the old row has been closed.
  ExecOnDB(CompanyDB(kCompany), u"alter table STKIHON add constraint CK_TEST check (ADDRESS1 <> 'x')");
  SetText(rec.Address1, u"x");
  EXPECT_ANY_THROW(FHost->UpdateStfKihon(&rec));
  EXPECT_EQ(Ints(u"select EXTRACTNO from STKIHON where ID = 1"), std::vector<int64_t>{MaxLong});

  // A new employee whose web identifier cannot be written leaves no employee behind.
  ExecOnDB(CompanyDB(kCompany), u"alter table WEBSTFID add constraint CK_TEST2 check (STFID <> 2)");
  TWZ_STAFF_Rec other = NewEmployee(u"佐藤 花子", 2);
  EXPECT_ANY_THROW(FHost->UpdateStfKihon(&other));
  EXPECT_EQ(Ints(u"select ID from STKIHON"), std::vector<int64_t>{1});
  EXPECT_EQ(Ints(u"select MEMID from STCALINF"), std::vector<int64_t>{1});

  // The next call works as usual.
  SetText(rec.Address1, u"y");
  ASSERT_TRUE(FHost->UpdateStfKihon(&rec));
  EXPECT_EQ(Ints(u"select count(*) from STKIHON where ID = 1"), std::vector<int64_t>{2});
}

TEST_F(StaffExportsTest, HeadListsTakeCurrentEmployeesWithCurrentDepartmentAndPaySystem) {
  auto count = FHost->Get<int32_t (*)(TWZ_StaffAP)>("WZSTAFF_GETCOUNTSTAFF");
  EXPECT_EQ(count(WZ_STAFF_ALL), 0);
  TWZ_STAFF_Rec a = NewEmployee(u"山田 太郎", 1);
  a.UpdKdn = 0;  // stored "1": changed for the link system
  a.MenkyoDiv = 1;
  TWZ_STAFF_Rec b = NewEmployee(u"佐藤 花子", 2);
  b.UpdKdn = 1;
  TWZ_STAFF_Rec c = NewEmployee(u"鈴木 一郎", 3);
  c.BukaID = 9;  // no such department
  for (TWZ_STAFF_Rec* r : {&a, &b, &c}) ASSERT_TRUE(FHost->UpdateStfKihon(r));

  TKDN_List list(sizeof(TWZ_StaffHead_Rec));
  TWZ_StaffHead_Rec stale{};
  list.Add(&stale);
  FHost->HeadList(WZ_STAFF_ALL, &list);
  ASSERT_EQ(list.Count(), 2) << "cleared first; the employee without a department is left out";
  const auto* first = static_cast<const TWZ_StaffHead_Rec*>(list.Items(0));
  const auto* second = static_cast<const TWZ_StaffHead_Rec*>(list.Items(1));
  EXPECT_EQ(first->MemNo + second->MemNo, 3);
  EXPECT_EQ(count(WZ_STAFF_ALL), 2);

  FHost->HeadList(WZ_STAFF_UPDATE, &list);
  ASSERT_EQ(list.Count(), 1);
  const auto* changed = static_cast<const TWZ_StaffHead_Rec*>(list.Items(0));
  EXPECT_EQ(changed->ID, a.ID);
  EXPECT_EQ(changed->MenkyoDiv, 1);
  EXPECT_EQ(changed->SaSysCD, 1);
  EXPECT_EQ(std::u16string(changed->SaSysName), u"月給");
  EXPECT_EQ(count(WZ_STAFF_UPDATE), 1);
}

TEST_F(StaffExportsTest, CodesIDsAndInitials) {
  auto newCode = FHost->Get<int32_t (*)()>("WZSTAFF_GETNEWSTAFFCODE");
  auto newID = FHost->Get<int32_t (*)()>("WZSTAFF_GETNEWSTAFFID");
  auto codeToID = FHost->Get<bool (*)(int32_t, int32_t*)>("WZSTAFF_STAFFCODETOID");
  auto idToCode = FHost->Get<bool (*)(int32_t, int32_t*)>("WZSTAFF_STAFFIDTOCODE");
  auto initialList = FHost->Get<bool (*)(TKDN_List*)>("WZSTAFF_UPDATESTFINITIALLIST");
  auto initial = FHost->Get<bool (*)(int32_t, const char16_t*)>("WZSTAFF_UPDATESTAFFINITIAL");
  EXPECT_EQ(newCode(), 1);
  EXPECT_EQ(newID(), 1);

  TWZ_STAFF_Rec a = NewEmployee(u"山田 太郎", 1);
  TWZ_STAFF_Rec b = NewEmployee(u"佐藤 花子", 2);
  ASSERT_TRUE(FHost->UpdateStfKihon(&a));
  ASSERT_TRUE(FHost->UpdateStfKihon(&b));
  EXPECT_EQ(newCode(), 3);
  EXPECT_EQ(newID(), 3);

  // A code change after a closed pay date leaves the old code on the closed row only.
  ASSERT_EQ(ClosePayDate(), kSampleRenewNo + 1);
  TWZ_StaffHead_Rec head{};
  head.ID = b.ID;
  head.MemNo = 999999;
  ASSERT_TRUE(FHost->UpdateStfMemNo(&head));
  int32_t value = 0;
  EXPECT_TRUE(codeToID(999999, &value));
  EXPECT_EQ(value, b.ID);
  EXPECT_TRUE(codeToID(2, &value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(idToCode(a.ID, &value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(idToCode(42, &value));
  EXPECT_EQ(value, -1);
  // The largest code is the limit: the first free code from 0 upwards.
  EXPECT_EQ(newCode(), 0);

  // Initials go into every row of the employee, closed ones too, without a new generation.
  TKDN_List list(sizeof(TWZ_StaffHead_Rec));
  TWZ_StaffHead_Rec item{};
  item.ID = b.ID;
  std::memcpy(item.Initial, u"サ", sizeof(char16_t));
  list.Add(&item);
  EXPECT_TRUE(initialList(&list));
  EXPECT_EQ(Texts(u"select KANAINITIAL from STKIHON where ID = 2 order by BEGINNO"),
            (std::vector<String>{u"サ", u"サ"}));
  EXPECT_TRUE(initial(a.ID, u"ヤ"));
  EXPECT_EQ(Texts(u"select KANAINITIAL from STKIHON where ID = 1"), std::vector<String>{u"ヤ"});
  TKDN_List empty(sizeof(TWZ_StaffHead_Rec));
  EXPECT_TRUE(initialList(&empty));
}

}  // namespace
}  // namespace wz::test
