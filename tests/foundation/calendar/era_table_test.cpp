/*
 * Checks the era table itself: its built-in eras, how the lines of an era file replace or extend
 * them, and the lookups by date and by year. Most tests go through Read, which writes a file and
 * loads it into a table of its own, apart from the process-wide one. Entries are numbered from 1,
 * and a lookup result of 0 means that no era matches.
 */
#include "foundation/calendar/era_table.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"
#include "support/suite_root.h"

namespace wz {
namespace {

const char16_t kBuiltInLines[] =
    u"1,明治,1868.09.08,M,明\r\n2,大正,1912.07.30,T,大\r\n3,昭和,1926.12.25,S,昭\r\n4,平成,1989.01.08,H,平\r\n";

class EraTableTest : public test::SuiteRootTest {
protected:
  void TearDown() override {
    // One test shrinks the process-wide table, so it must be dropped here or later tests would
    // start with two eras.
    FreeEraTable();
    SuiteRootTest::TearDown();
  }
  // A table built from an era file with the given text (CP932).
  TssEraTable Read(const String& text) {
    WriteFile(u"C:\\era\\ctrlDate2.VOR", ToAnsi(text));
    TssEraTable t;
    t.ReadEraFile(u"C:\\era\\ctrlDate2.VOR");
    return t;
  }
  static String Long(const TssEraTable& t, int i) { return FromAnsi(t.Table()[i].LongName); }
};

TEST_F(EraTableTest, BuiltInEras) {
  TssEraTable t;
  ASSERT_EQ(t.Count(), 4);
  EXPECT_EQ(Long(t, 1), u"明治");
  EXPECT_EQ(t.Table()[1].Initial, "M");
  EXPECT_EQ(FromAnsi(t.Table()[1].ShortName), u"明");
  EXPECT_EQ(t.Table()[1].start, EncodeDate(1868, 9, 8));
  EXPECT_EQ(Long(t, 4), u"平成");
  EXPECT_EQ(t.Table()[4].start, EncodeDate(1989, 1, 8));
  // The slot after the last era can be read and is empty.
  EXPECT_TRUE(t.Table()[5].LongName.empty());
}

TEST_F(EraTableTest, EraFileLines) {
  // A line that stops the reading also hides the lines after it: the sixth era below is well
  // formed but never counted. A file with fewer than four eras is not merged in, so the built-in
  // table is used whole and 甲乙 does not appear.
  struct Case {
    const char* what;
    String text;
    int count;
    String lastLong;
  } cases[] = {
      {"a fifth era", String(kBuiltInLines) + u"5,新元,2030.01.01,N,新", 5, u"新元"},
      {"XXXX stops the reading", String(kBuiltInLines) + u"5,XXXX.01.01,N,新\r\n6,新元,2030.01.01,N,新", 4, u"平成"},
      {"; stops the reading", String(kBuiltInLines) + u";,新元,2030.01.01,N,新", 4, u"平成"},
      {"a short line stops the reading", String(kBuiltInLines) + u"5,新元,2030.01.01\r\n6,新元,2030.01.01,N,新", 4,
       u"平成"},
      {"three lines give the built-in eras",
       u"1,甲乙,1868.09.08,A,甲\n2,丙丁,1912.07.30,B,丙\n3,戊己,1926.12.25,C,戊\n", 4, u"平成"},
      {"an empty file gives the built-in eras", u"", 4, u"平成"},
  };
  for (const Case& c : cases) {
    TssEraTable t = Read(c.text);
    EXPECT_EQ(t.Count(), c.count) << c.what;
    EXPECT_EQ(Long(t, t.Count()), c.lastLong) << c.what;
  }
}

TEST_F(EraTableTest, AFileOfTwelveErasKeepsTen) {
  String text;
  // Each line carries the number 9, yet the entries are stored in file order. The tenth line has i
  // = 9, which gives the start 1909 checked below.
  for (int i = 0; i < 12; ++i) text += u"9,年号," + AsciiToString(std::to_string(1900 + i)) + u".01.01,X,年\r\n";
  TssEraTable t = Read(text);
  EXPECT_EQ(t.Count(), 10);
  EXPECT_EQ(t.Table()[10].start, EncodeDate(1909, 1, 1));
}

TEST_F(EraTableTest, ALineWithoutAValidDateKeepsOnlyItsName) {
  // "1912.7.30" lacks the two-digit month and so is not accepted as a date. Entry 2 takes the new
  // name but keeps the built-in start and the initial T, not X. Entry 5 has no built-in values to
  // fall back on, so its start is 0 and its other texts are empty.
  TssEraTable t = Read(
      u"1,明治,1868.09.08,M,明\n2,改名,1912.7.30,X,改\n3,昭和,1926.12.25,S,昭\n"
      u"4,平成,1989.01.08,H,平\n5,新元,2030.13.01,N,新\n");
  ASSERT_EQ(t.Count(), 5);
  EXPECT_EQ(Long(t, 2), u"改名");
  EXPECT_EQ(t.Table()[2].start, EncodeDate(1912, 7, 30));
  EXPECT_EQ(t.Table()[2].Initial, "T");
  EXPECT_EQ(Long(t, 5), u"新元");
  EXPECT_EQ(t.Table()[5].start, 0);
  EXPECT_TRUE(t.Table()[5].Initial.empty());
  EXPECT_TRUE(t.Table()[5].ShortName.empty());
  // An entry without a start matches no date or year.
  EXPECT_EQ(t.IndexOfDate(EncodeDate(2030, 6, 1)), 4);
  EXPECT_EQ(t.IndexOfYear(2030), 4);
}

TEST_F(EraTableTest, ALineOfEighteenCharactersHasNoShortName) {
  // With its short name this line would have 19 characters. It is still accepted at 18, whereas
  // the 15 characters of "5,新元,2030.01.01" stop the reading.
  TssEraTable t = Read(String(kBuiltInLines) + u"5,新元,2030.01.01,N,");
  ASSERT_EQ(t.Count(), 5);
  EXPECT_EQ(t.Table()[5].Initial, "N");
  EXPECT_TRUE(t.Table()[5].ShortName.empty());
}

TEST_F(EraTableTest, LookupsByDateAndYear) {
  TssEraTable t = Read(String(kBuiltInLines) + u"5,令和,2019.05.01,R,令");
  // An era begins on its start day itself, and the time of day does not matter: 0.75 is 18:00 on
  // the first day of Meiji.
  struct Case {
    TDateTime date;
    int era;
  } byDate[] = {{EncodeDate(1868, 9, 7), 0},       {EncodeDate(1868, 9, 8), 1},  {EncodeDate(1989, 1, 7), 3},
                {EncodeDate(1989, 1, 8), 4},       {EncodeDate(2019, 4, 30), 4}, {EncodeDate(2019, 5, 1), 5},
                {EncodeDate(1868, 9, 8) + 0.75, 1}};
  for (const Case& c : byDate) EXPECT_EQ(t.IndexOfDate(c.date), c.era) << c.date;
  EXPECT_EQ(t.IndexOfYear(1867), 0);
  // A year in which the era changes belongs to the later era.
  EXPECT_EQ(t.IndexOfYear(1989), 4);
  EXPECT_EQ(t.IndexOfYear(2019), 5);
}

TEST_F(EraTableTest, ProcessWideTableWithoutAnEraFile) {
  EXPECT_EQ(GetEraCount(), 4);
  TssEraInfoArray infos;
  GetEraInfos(infos);
  EXPECT_EQ(FromAnsi(infos[3].LongName), u"昭和");
  // A table made while the process-wide one exists copies it.
  GetEraTable().SetCount(2);
  EXPECT_EQ(TssEraTable().Count(), 2);
}

TEST_F(EraTableTest, AnUnreadableFileRaises) {
  MakeFolder(u"C:\\era\\folder.VOR");
  TssEraTable t;
  // A path that cannot be opened as a file raises an error instead of falling back to the built-in
  // eras.
  EXPECT_THROW(t.ReadEraFile(u"C:\\era\\folder.VOR"), EInOutError);
}

}  // namespace
}  // namespace wz
