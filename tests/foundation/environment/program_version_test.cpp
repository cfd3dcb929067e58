/*
 * Pins down how TaaVersion turns version texts into year, month and release, and back. Text comes
 * in as the compact file form (201706A) or as one of two display forms, and text of the wrong
 * shape gives an empty version with year 0, while bad digits raise. Comparison works on the parsed
 * parts, whereas the display text can be set on its own and travels with Assign.
 */
#include "foundation/environment/program_version.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"

namespace wz {
namespace {

TEST(TaaVersionTest, ParsesFileFormAndShowsBothDisplayForms) {
  struct Case {
    const char16_t* file;
    int year, month;
    const char16_t* release;
    const char16_t* shown;
  };
  // Blanks after the release are dropped. The year picks the display form: 1998 shows as 第98.04版,
  // 2017 with four digits. Five characters are too short for year and month, so they give the
  // empty version and not an error.
  const Case cases[] = {
      {u"201706", 2017, 6, u"", u"2017年06月版"}, {u"201706A  ", 2017, 6, u"A", u"2017年06月版A"},
      {u"199804A", 1998, 4, u"A", u"第98.04版A"}, {u"20170", 0, 0, u"", u"    年  月版"},
      {u"", 0, 0, u"", u"    年  月版"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.file));
    TaaVersion v(c.file);
    EXPECT_EQ(v.VersionYYYY(), c.year);
    EXPECT_EQ(v.VersionMM(), c.month);
    EXPECT_EQ(v.ReleaseNo(), c.release);
    EXPECT_EQ(v.VersionString(), c.shown);
    EXPECT_EQ(v.IsGoodVersion(), c.year != 0);
  }
  EXPECT_EQ(TaaVersion().DosVersionString(), u"第  .  版");
  EXPECT_EQ(TaaVersion(u"201706").DosVersionString(), u"第17.06版");
}

TEST(TaaVersionTest, ReadsDisplayFormsWithCenturyRule) {
  struct Case {
    const char16_t* shown;
    int year, month;
    const char16_t* release;
  };
  // Two-digit years need a century: 98 becomes 1998, while 07 and 79 become 2007 and 2079, so the
  // turning point lies above 79.
  const Case cases[] = {
      {u"2017年06月版2", 2017, 6, u"2"},
      {u"第07.05版", 2007, 5, u""},
      {u"第98.04版", 1998, 4, u""},
      {u"第79.12版B", 2079, 12, u"B"},
      {u"2017/06", 0, 0, u""},  // neither form
      {u"", 0, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.shown));
    TaaVersion v = TaaVersion::CreateFromVersionString(c.shown);
    EXPECT_EQ(v.VersionYYYY(), c.year);
    EXPECT_EQ(v.VersionMM(), c.month);
    EXPECT_EQ(v.ReleaseNo(), c.release);
  }
  TaaVersion dos;
  // The digits are taken by position, 98 from places 2 and 3 and 04 from places 5 and 6, whatever
  // stands around them.
  dos.SetDosVersionString(u"X98Y04Z");  // marks are not checked in this form
  EXPECT_EQ(dos.VersionYYYY(), 1998);
  EXPECT_EQ(dos.VersionMM(), 4);
  EXPECT_EQ(TaaVersion::CreateFromVersionString(u"2017年06月版2").Compare(TaaVersion(u"2017062")), 0);
}

TEST(TaaVersionTest, NonDecimalYearOrMonthRaises) {
  // The length is right here, so the text is taken as a version and the X fails in the number
  // conversion.
  EXPECT_THROW(TaaVersion(u"20X706"), EConvertError);
  EXPECT_THROW(TaaVersion::CreateFromVersionString(u"第9x.04版"), EConvertError);
}

TEST(TaaVersionTest, ComparesByYearMonthThenReleaseText) {
  EXPECT_EQ(TaaVersion(u"201706A").Compare(TaaVersion(u"201706B")), -1);
  EXPECT_EQ(TaaVersion(u"201707").Compare(TaaVersion(u"201706Z")), 1);
  EXPECT_EQ(TaaVersion(u"201612Z").Compare(TaaVersion(u"201701")), -1);
  EXPECT_EQ(TaaVersion(u"201706").Compare(TaaVersion(u"201706")), 0);
  // Lower-case a (0x61) sorts after upper-case B (0x42).
  EXPECT_EQ(TaaVersion(u"201706a").Compare(TaaVersion(u"201706B")), 1);  // ordinal, not by case
}

TEST(TaaVersionTest, AssignCarriesDisplayTextAndClearDropsIt) {
  TaaVersion source(u"199804A");
  TaaVersion target(u"201001");
  EXPECT_EQ(target.DispVersionString(), u"2010年01月版");
  // The set text replaces the one built from year and month without changing either number, and
  // Clear brings the built text back.
  source.SetDispVersionString(u"平成10年4月版");
  target.Assign(source);
  EXPECT_EQ(target.VersionYYYY(), 1998);
  EXPECT_EQ(target.ReleaseNo(), u"A");
  EXPECT_EQ(target.DispVersionString(), u"平成10年4月版");
  target.Clear();
  EXPECT_FALSE(target.IsGoodVersion());
  EXPECT_EQ(target.DispVersionString(), u"    年  月版");
}

}  // namespace
}  // namespace wz
