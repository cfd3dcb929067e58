/*
 * Checks the typed side of TssIniFile against a file on disk, together with the StrToDate and
 * StrToTime parsers. The writing tests fill one object, call UpdateFile and let it go out of
 * scope, compare the file byte for byte, then read the values through a second object. The other
 * file-based tests start from literal text, so the reader is tested without the writer. Where a
 * value can't be read, the caller's default has to come back instead of an exception.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/calendar/date_text.h"
#include "foundation/io/locked_ini_file.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/stream.h"
#include "support/suite_root.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

const String kIni = u"C:\\VOR\\TYPED.INI";

class IniTypedTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    MakeFolder(u"C:\\VOR");
  }
  // Copied into a vector so that one comparison covers the order, the count and the spelling of
  // the names.
  std::vector<String> Names(const TStringList& l) {
    std::vector<String> out;
    for (int i = 0; i < l.Count(); ++i) out.push_back(l[i]);
    return out;
  }
};

TEST_F(IniTypedTest, TypedValuesAreWrittenAsTextAndReadBack) {
  // A TDateTime counts days, with the time as a fraction: 7:05:30 is 25530 of 86400 seconds, about
  // 0.2955, so date + time is one moment.
  const TDateTime date = EncodeDate(2024, 3, 9), time = EncodeTime(7, 5, 30, 0);
  WriteFile(kIni, "");
  {
    TssIniFile ini(kIni);
    ini.WriteFloat(u"S", u"f", 2.5L);
    ini.WriteDate(u"S", u"d", date);
    ini.WriteTime(u"S", u"t", time);
    ini.WriteDateTime(u"S", u"dt", date + time);
    // The time part is zero here, so the text is just 2024/03/09, and ReadDateTime must accept a
    // date that stands alone.
    ini.WriteDateTime(u"S", u"midnight", date);
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadFile(kIni),
            "[S]\r\nf=2.5\r\nd=2024/03/09\r\nt=7:05:30\r\ndt=2024/03/09 7:05:30\r\nmidnight=2024/03/09\r\n");
  TssIniFile ini(kIni);
  EXPECT_EQ(ini.ReadFloat(u"S", u"f", 0), 2.5L);
  EXPECT_EQ(ini.ReadDate(u"S", u"d", 0), date);
  // Times are fractions rebuilt from text and are compared with a tolerance; dates are whole
  // numbers and must match exactly.
  EXPECT_NEAR(ini.ReadTime(u"S", u"t", 0), time, 1e-9);
  EXPECT_NEAR(ini.ReadDateTime(u"S", u"dt", 0), date + time, 1e-9);
  EXPECT_EQ(ini.ReadDateTime(u"S", u"midnight", 0), date);
}

TEST_F(IniTypedTest, MissingEmptyAndUnreadableValuesGiveTheDefault) {
  // The values of day and hour have the right shape but are out of range, unlike bad, which isn't
  // a date or number at all.
  WriteFile(kIni, "[S]\r\nempty=\r\nbad=abc\r\nday=2024/02/30\r\nhour=25:00\r\n");
  TssIniFile ini(kIni);
  // The defaults are all nonzero, so a reader that returned 0 for unreadable text would be caught.
  for (const char16_t* ident : {u"missing", u"empty", u"bad"}) {
    EXPECT_EQ(ini.ReadFloat(u"S", ident, 1.5L), 1.5L) << ToUtf8(ident);
    EXPECT_EQ(ini.ReadDate(u"S", ident, 3), 3) << ToUtf8(ident);
    EXPECT_EQ(ini.ReadTime(u"S", ident, 0.25), 0.25) << ToUtf8(ident);
    EXPECT_EQ(ini.ReadDateTime(u"S", ident, 4), 4) << ToUtf8(ident);
  }
  EXPECT_EQ(ini.ReadDate(u"S", u"day", 3), 3) << "no 30 February";
  EXPECT_EQ(ini.ReadTime(u"S", u"hour", 0.25), 0.25);
}

TEST_F(IniTypedTest, DateAndTimeTextForms) {
  struct Case {
    const char16_t* text;
    double value;  // -1: not valid
  } dates[] = {{u"2024/3/9", EncodeDate(2024, 3, 9)},
               {u" 2024/03/09 ", EncodeDate(2024, 3, 9)},
               {u"2024-03-09", -1},
               {u"2024/13/01", -1},
               {u"2024/03", -1},
               {u"", -1}},
    times[] = {{u"7:05", EncodeTime(7, 5, 0, 0)},
               {u"23:59:59.500", EncodeTime(23, 59, 59, 500)},
               {u"12:00 AM", 0},
               {u"1:30 pm", EncodeTime(13, 30, 0, 0)},
               {u"13:00 PM", -1},
               {u"7", -1},
               {u"7:60", -1}};
  for (const Case& c : dates) {
    // The marker has to be negative because 0 is a valid result: 12:00 AM is the start of the day.
    if (c.value < 0)
      EXPECT_THROW(StrToDate(c.text), EConvertError);
    else
      EXPECT_EQ(StrToDate(c.text), c.value);
  }
  for (const Case& c : times) {
    if (c.value < 0)
      EXPECT_THROW(StrToTime(c.text), EConvertError);
    else
      EXPECT_NEAR(StrToTime(c.text), c.value, 1e-9);
  }
}

TEST_F(IniTypedTest, BinaryStreamsTravelAsHexDigits) {
  WriteFile(kIni, "");
  const uint8_t data[] = {0x00, 0x7F, 0xA5, 0xFF};
  {
    TssIniFile ini(kIni);
    TMemoryStream out;
    out.WriteBuffer(data, 4);
    out.SetPosition(1);  // from the current position on
    ini.WriteBinaryStream(u"B", u"blob", out);
    // Writing puts the stream back where it was: bytes 1 to 3 went out as 7FA5FF and the position
    // is 1 again.
    EXPECT_EQ(out.Position(), 1);
    ini.WriteString(u"B", u"broken", u"0aZZ11");
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadFile(kIni), "[B]\r\nblob=7FA5FF\r\nbroken=0aZZ11\r\n");
  TssIniFile ini(kIni);
  TMemoryStream in;
  EXPECT_EQ(ini.ReadBinaryStream(u"B", u"blob", in), 3);
  EXPECT_EQ(in.Position(), 0);
  EXPECT_EQ(in.Bytes(), std::vector<uint8_t>({0x7F, 0xA5, 0xFF}));
  TMemoryStream partly;
  // The count comes from the six digits, not from what could be decoded: 0a gives 0x0A, ZZ stops
  // the decoding, and the bytes for ZZ and 11 stay zero.
  EXPECT_EQ(ini.ReadBinaryStream(u"B", u"broken", partly), 3);
  EXPECT_EQ(partly.Bytes(), std::vector<uint8_t>({0x0A, 0x00, 0x00})) << "decoding stops at the first bad pair";
  TMemoryStream none;
  EXPECT_EQ(ini.ReadBinaryStream(u"B", u"missing", none), 0);
  EXPECT_TRUE(none.Bytes().empty());
}

TEST_F(IniTypedTest, SectionTreeBelowASection) {
  WriteFile(
      kIni,
      "[Top]\r\n[Forms]\r\n[forms\\Main]\r\n[Forms\\Main\\Grid]\r\n[Forms\\Sub]\r\n[Forms\\Main]\r\n[Formsx]\r\n");
  TssIniFile ini(kIni);
  TStringList l;
  // ReadSections must replace what the list held, not add to it.
  l.Add(u"left over");
  ini.ReadSections(u"Forms", l);
  // The headings forms\Main and Forms\Main differ only in case and give one entry. Formsx is left
  // out because no backslash follows the common letters.
  EXPECT_EQ(Names(l), (std::vector<String>{u"Forms\\Main", u"Forms\\Main\\Grid", u"Forms\\Sub"}));
  ini.ReadSubSections(u"Forms", l);
  // Without the third argument only direct children are listed, with the parent's prefix removed;
  // with true, deeper levels follow as relative paths such as Main\Grid.
  EXPECT_EQ(Names(l), (std::vector<String>{u"Main", u"Sub"}));
  ini.ReadSubSections(u"Forms", l, true);
  EXPECT_EQ(Names(l), (std::vector<String>{u"Main", u"Main\\Grid", u"Sub"}));
  // An empty parent stands for the root and gives the names that have no backslash.
  ini.ReadSubSections(u"", l);
  EXPECT_EQ(Names(l), (std::vector<String>{u"Top", u"Forms", u"Formsx"}));
  ini.ReadSubSections(u"Nothing", l);
  EXPECT_EQ(l.Count(), 0);
}

}  // namespace
}  // namespace wz
