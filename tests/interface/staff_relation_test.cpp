// The employee list in full-record form, the relation information (also after an older company
// file was upgraded) and the question whether the 2018 dependant rules apply, through the exports.
#include "interface/staff_host_fixture.h"
#include "platform/rtl/format.h"

namespace wz::test {
namespace {

// Calls the exports of a loaded library copy on a sample company and checks three reads: the
// employee list as full records, the relation information and the 2018 dependant question. The
// tests prepare the tables by SQL beside the library. Where the library has to take up changed
// company data, they close the company, in one test also call WZ_FINALKANYO, and open it again.
// Output records are filled with a pattern beforehand, so that fields the export sets can be told
// from those it leaves alone.
class StaffRelationTest : public StaffExportsTest {
protected:
  // An ID of -1 leaves out the pay system or the department.
  void RelInfo(int32_t sysID, int32_t bukaID, TWz_StfRelInfo* rec) {
    FHost->Get<void (*)(int32_t, int32_t, TWz_StfRelInfo*)>("WZSTAFF_GETSTFRELINFO")(sysID, bukaID, rec);
  }
  bool Uses2018(int32_t sa, int32_t bo) {
    return FHost->Get<bool (*)(int32_t, int32_t)>("WZSTAFF_ISUSEFAMILYFUYOUDIV2018")(sa, bo);
  }
  static void Exec(const String& sql) { ExecOnDB(CompanyDB(kCompany), sql); }
};

TEST_F(StaffRelationTest, TheListCarriesTheHeadFieldsAndTheDepartmentIDOnly) {
  TWZ_STAFF_Rec a = NewEmployee(u"山田太郎", 1);
  // ID -1 asks for a new employee, and the ID given is read back from the record below.
  a.ID = -1;
  ASSERT_TRUE(FHost->UpdateStfKihon(&a));
  // A second department, whose ID and code differ.
  Exec(u"INSERT INTO BUKA (ID, BEGINNO, EXTRACTNO, CD, NAME) VALUES (2, 1, 2147483647, 5, '営業部')");
  TWZ_STAFF_Rec b = NewEmployee(u"佐藤花子", 2);
  b.ID = -1;
  b.BukaID = 2;
  ASSERT_TRUE(FHost->UpdateStfKihon(&b));

  TKDN_List list(sizeof(TWZ_STAFF_Rec));
  // An item already in the list, filled with a pattern, shows that the export appends behind it
  // and does not alter it.
  TWZ_STAFF_Rec before;
  std::memset(&before, 0x5A, sizeof before);
  list.Add(&before);
  FHost->Get<void (*)(TWZ_StaffAP, TKDN_List*)>("WZSTAFF_GETSTAFFLIST")(WZ_STAFF_ALL, &list);
  ASSERT_EQ(list.Count(), 3) << "the list is not cleared";
  EXPECT_EQ(std::memcmp(list.Items(0), &before, sizeof before), 0);
  const auto& first = *static_cast<const TWZ_STAFF_Rec*>(list.Items(1));
  const auto& second = *static_cast<const TWZ_STAFF_Rec*>(list.Items(2));
  EXPECT_EQ(first.ID, a.ID);
  EXPECT_EQ(first.MemNo, 1);
  EXPECT_EQ(std::u16string(first.Name), u"山田太郎");
  EXPECT_EQ(std::u16string(first.Tel1), u"03");
  EXPECT_EQ(first.Birthday, 19800401);
  EXPECT_EQ(first.BukaID, 1);
  // The department's ID, not its code 5.
  EXPECT_EQ(second.BukaID, 2);
  // What the head list does not carry is zero, not a no-value marker.
  EXPECT_EQ(first.SaSysID, 0);
  EXPECT_EQ(first.ShoteiTime.Raw, 0);
  // The stored row begins at generation 13, so zero shows that the field was not carried over.
  EXPECT_EQ(first.BeginNo, 0);
  EXPECT_EQ(FHost->Get<void* (*)()>("WZSTAFF_GETSTAFFQUERY")(), nullptr);
}

TEST_F(StaffRelationTest, RelationInformationIsReadAfterAnOlderCompanyFileIsUpgraded) {
  // A company file from before the relation settings: their columns and their script record gone.
  FHost->Get<void (*)()>("WZ_CLOSEDB")();
  for (const char16_t* column : {u"SHOTEIDIV", u"TOVSTDDIV", u"KAISTDDIV", u"KENPOREST", u"KAIGOTOKRIYOU", u"KOUSEIDIV",
                                 u"KOUSEIREST", u"KKOUSEIREST", u"USEYUKYUTIME", u"IS_SHAHOTOKJIGYO"})
    Exec(u"ALTER TABLE KANYO DROP " + String(column));
  Exec(u"ALTER TABLE STAIKEI DROP SYOTEIDAY, DROP SYOTEITIME");
  for (const char16_t* letter : {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"})
    Exec(Format(u"ALTER TABLE STAIKEI DROP TOVNAME%s, DROP TOVPER%s", {letter, letter}));
  for (int unit = 1; unit <= 5; ++unit)
    Exec(Format(u"ALTER TABLE STAIKEI DROP KAINAME%d, DROP KAIUNIT%d", {unit, unit}));
  // The script's record goes together with its columns, so that the file looks as if the script
  // had never run on it.
  Exec(u"DELETE FROM DBUPD_SCRIPT WHERE NAME LIKE '%0401_relation_settings%'");
  Exec(u"UPDATE KANYO SET DATAVER = '201904A' WHERE EXTRACTNO = 2147483647");
  // Proves that the columns are really gone. Otherwise the checks below could pass without any
  // upgrade.
  ASSERT_ANY_THROW(Exec(u"UPDATE STAIKEI SET SYOTEITIME = 1"));

  // Opening the company runs the upgrade, which the version check on the next line confirms.
  FHost->Open(kCompany);
  ASSERT_EQ(DataVersion(CompanyDB(kCompany)), u"202008A");
  Exec(
      u"UPDATE KANYO SET SHOTEIDIV = '0', KENPOREST = NULL, KAISTDDIV = '2', TODOUHUCD = 27,"
      u" KAIGOJYUPER = 9.1 WHERE EXTRACTNO = 2147483647");
  Exec(u"UPDATE STAIKEI SET SYOTEIDAY = 21, SYOTEITIME = 8.25, TOVNAMEB = '深夜' WHERE ID = 1");
  // The name has ten characters, two more than the record keeps.
  Exec(u"UPDATE BUKA SET SYOTEITIME = 7.5, TOVNAMEA = '普通残業時間外労働分', KKENPOCUSTOM = '1' WHERE ID = 1");

  TWz_StfRelInfo rec;
  std::memset(&rec, 0x5A, sizeof rec);
  RelInfo(1, 1, &rec);
  EXPECT_EQ(rec.TodoufuCD, 27);
  EXPECT_EQ(rec.ShoteiDiv, 1) << "a code outside {1, 2} reads as the default";
  EXPECT_EQ(rec.KaiStdDiv, 2);
  EXPECT_EQ(rec.KenpoRest, 3) << "NULL reads as the default";
  EXPECT_EQ(rec.KaigoPer.Raw, 91000);
  EXPECT_EQ(std::u16string(rec.TovInfo.TovName[0]), u"普通残業");
  // 125 percent in ten-thousandths. Neither this rate nor the name before it is set by the
  // statements above, so both come from the upgraded file.
  EXPECT_EQ(rec.TovInfo.TovPer[0].Raw, 1250000);
  EXPECT_EQ(rec.TaikeiShoteiInfo.SyoteiDay.Raw, 210000);
  // The company counts time in hours.minutes: 8.25 hours are 8:15, 7.5 are 7:30.
  EXPECT_EQ(rec.TaikeiShoteiInfo.SyoteiTime.Raw, 81500);
  EXPECT_EQ(rec.BukaShoteiInfo.SyoteiTime.Raw, 73000);
  // The letters A to H map to indexes 0 to 7, so TOVNAMEB is entry 1.
  EXPECT_EQ(std::u16string(rec.TaikeiTovInfo.TovName[1]), u"深夜");
  EXPECT_EQ(std::u16string(rec.BukaTovInfo.TovName[0]), u"普通残業時間外労") << "cut to eight characters";
  // Zero although the department's KKENPOCUSTOM was set to '1' above.
  EXPECT_EQ(rec.IsKKenpoSecCustom, 0);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&rec);
  // These bytes must lose the 0x5A pattern too, so the export clears the record as well as
  // assigning its fields.
  for (size_t gap : {10u, 15u, 402u, 407u, 1134u, 1135u}) EXPECT_EQ(bytes[gap], 0) << gap;

  // Both parts left out: zeros there, not no-value markers.
  std::memset(&rec, 0x5A, sizeof rec);
  RelInfo(-1, -1, &rec);
  EXPECT_EQ(rec.TodoufuCD, 27);
  EXPECT_EQ(rec.BukaShoteiInfo.SyoteiTime.Raw, 0);
  EXPECT_EQ(rec.TaikeiTovInfo.TovPer[7].Raw, 0);
  EXPECT_EQ(rec.IsKKenpoSecCustom, 0);

  // No current pay system with that ID: nothing is written.
  std::memset(&rec, 0x5A, sizeof rec);
  RelInfo(99, 1, &rec);
  // Four untouched bytes of the 0x5A pattern read as one integer.
  EXPECT_EQ(rec.TodoufuCD, 0x5A5A5A5A);
}

TEST_F(StaffRelationTest, TheDependantRulesOf2018FollowTheYearThenThePayDatesAndAreRemembered) {
  // Processing year 2017 with every pay date in 2017.
  Exec(u"UPDATE KANYO SET SYSTEMYEAR = '2017-01-01', NENCHODIV = '1' WHERE EXTRACTNO = 2147483647");
  // Moves all pay dates, open and closed, so that none reaches 2018 when the first question is
  // asked.
  Exec(u"UPDATE SHIKYUBI SET SUPM = '2017-03-01', SUPDATE = '2017-03-25'");
  FHost->Get<void (*)()>("WZ_CLOSEDB")();
  FHost->Get<void (*)()>("WZ_FINALKANYO")();
  // The closing calls before this make the library read the changed company row anew. The same
  // sequence further down also drops remembered answers: the pair (-1, 1) turns from false to
  // true.
  FHost->Open(kCompany);
  EXPECT_FALSE(Uses2018(-1, -1));
  Exec(u"UPDATE SHIKYUBI SET SUPM = '2018-01-01', SUPDATE = '2018-01-25' WHERE ID = 12");  // the open salary one
  EXPECT_FALSE(Uses2018(-1, -1)) << "the answer for the same pair is remembered";
  // This pair has not been asked before, so it is worked out from the changed pay date, while (-1,
  // -1) keeps its earlier answer.
  EXPECT_TRUE(Uses2018(1, -1)) << "the salary system's open pay date reaches 2018";
  EXPECT_FALSE(Uses2018(-1, 1)) << "the bonus system's does not";

  Exec(u"UPDATE KANYO SET SYSTEMYEAR = '2018-01-01' WHERE EXTRACTNO = 2147483647");
  FHost->Get<void (*)()>("WZ_CLOSEDB")();
  FHost->Get<void (*)()>("WZ_FINALKANYO")();
  FHost->Open(kCompany);
  EXPECT_TRUE(Uses2018(-1, 1)) << "a processing year after 2017 needs no pay date";
}

}  // namespace
}  // namespace wz::test
