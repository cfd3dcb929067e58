/*
 * Checks which Japanese era a date falls in when the era table is read from a ctrlDate2.VOR file.
 * The tests cover the boundary days, an entry without a usable start date, and the order in which
 * folders are searched. The date and format functions share one process-wide table, so a test
 * writes its era file before its first lookup.
 */
#include <gtest/gtest.h>

#include "foundation/calendar/date_object.h"
#include "foundation/calendar/era_table.h"
#include "foundation/calendar/wareki.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/registry.h"
#include "platform/win/module_path.h"
#include "support/suite_root.h"

namespace wz {
namespace {

const char16_t kFourEras[] =
    u"1,明治,1868.09.08,M,明\r\n2,大正,1912.07.30,T,大\r\n3,昭和,1926.12.25,S,昭\r\n4,平成,1989.01.08,H,平\r\n";

// The process-wide era table read from the era file of a suite of the test's own.
class EraFileTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    // The registry value is in place before CreateObject, so that D:\VORDATA, where DataEraFile
    // writes, can be taken as the data folder.
    SuiteRootTest::SetUp();
    SetProgramFileName(u"C:\\APP\\WZHOST.EXE");
    TssRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Vor\\Common\\Linkora", true));
    reg.WriteString(u"DataFolder", u"D:\\VORDATA");
    TaaCommonFolder::CreateObject();
  }
  void TearDown() override {
    // Drops the shared table so that the next test does not see the eras of this one.
    FreeEraTable();
    SuiteRootTest::TearDown();
  }
  void ProgramEraFile(const String& text) { WriteFile(u"C:\\APP\\ctrlDate2.VOR", ToAnsi(text)); }
  void DataEraFile(const String& text) { WriteFile(u"D:\\VORDATA\\ctrlDate2.VOR", ToAnsi(text)); }
};

TEST_F(EraFileTest, BoundariesWithAFifthEra) {
  ProgramEraFile(String(kFourEras) + u"5,令和,2019.05.01,R,令\r\n");
  // A day or month of 0 means that part is unknown, and the date then takes the latest era of that
  // month or year. Thus 1989-01-00 is Heisei 1 although 1 to 7 January 1989 belong to Showa 64,
  // and 2019-00-00 is Reiwa 1.
  struct Case {
    int y, m, d;
    int era, yy;
    const char16_t* text;
  } cases[] = {
      {1989, 1, 7, 3, 64, u"昭和64年01月07日"},  {1989, 1, 8, 4, 1, u"平成元年01月08日"},
      {2019, 4, 30, 4, 31, u"平成31年04月30日"}, {2019, 5, 1, 5, 1, u"令和元年05月01日"},
      {2019, 4, 0, 4, 31, u"平成31年04月  日"},  {2019, 5, 0, 5, 1, u"令和元年05月  日"},
      {1989, 1, 0, 4, 1, u"平成元年01月  日"},   {2019, 0, 0, 5, 1, u"令和元年  月  日"},
  };
  for (const Case& c : cases) {
    TssDate date = TssDate::CreateFromSeireki(c.y, c.m, c.d);
    EXPECT_EQ(std::tuple(date.NengoIndex(), date.YY()), std::tuple(c.era, c.yy)) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(ToUtf8(date.DateString(u"GGGFSTE年MM月DD日")), ToUtf8(c.text));
  }
  int era, yy, m, d;
  EXPECT_TRUE(DateToWareki(EncodeDate(2019, 5, 1), era, yy, m, d));
  EXPECT_EQ(std::tuple(era, yy), std::tuple(5, 1));
  EXPECT_EQ(WesternYearToEra(2019, era, yy), 1);
  EXPECT_EQ(era, 5);
  EXPECT_EQ(FormatWarekiDateTime(u"GE.ZM.ZD", EncodeDate(2019, 5, 1)), u"R1. 5. 1");
  // Reiwa 2 is 2018 + 2 = 2020, a leap year, so 29 February exists.
  TssDate w = TssDate::CreateFromWareki(5, 2, 2, 29);
  EXPECT_EQ(std::tuple(w.YYYY(), w.MM(), w.DD()), std::tuple(2020, 2, 29));
}

TEST_F(EraFileTest, AnEntryWithoutAStartDateMatchesNoDate) {
  // Month 13 is no date, so the entry counts and has a name but no start. 2031 therefore stays in
  // Heisei, as year 2031 - 1988 = 43.
  ProgramEraFile(String(kFourEras) + u"5,新元,2030.13.01,N,新\r\n");
  EXPECT_EQ(EraCount(), 5);
  EXPECT_EQ(GetEraLongName(5), u"新元");
  TssDate d = TssDate::CreateFromSeireki(2031, 1, 1);
  EXPECT_EQ(std::tuple(d.NengoIndex(), d.YY()), std::tuple(4, 43));
  EXPECT_EQ(TssDate::CreateFromSeireki(2031, 1, 0).NengoIndex(), 4);
  EXPECT_EQ(TssDate::CreateFromSeireki(1950, 1, 1).NengoIndex(), 3);
}

TEST_F(EraFileTest, TheProgramFolderComesBeforeTheDataFolder) {
  DataEraFile(String(kFourEras) + u"5,甲乙,2019.05.01,K,甲\r\n");
  EXPECT_EQ(GetEraLongName(5), u"甲乙");
  // Without this call the table already read from the data folder would go on answering.
  FreeEraTable();
  ProgramEraFile(String(kFourEras) + u"5,令和,2019.05.01,R,令\r\n");
  EXPECT_EQ(GetEraLongName(5), u"令和");
}

TEST_F(EraFileTest, AFolderNamedLikeTheEraFileIsPassedOver) {
  MakeFolder(u"C:\\APP\\ctrlDate2.VOR");
  DataEraFile(String(kFourEras) + u"5,令和,2019.05.01,R,令\r\n");
  // The built-in table has four eras, so five shows that the file in the data folder was read.
  EXPECT_EQ(EraCount(), 5);
}

}  // namespace
}  // namespace wz
