/*
 * Exercises reading and changing one file's size, times and attribute bits through TssFileInfo,
 * and converting between FILETIME and date-time values. The file tests write files on the suite's
 * C: drive, name one with SetFileName and then query or change it, so the name has to be set
 * before anything else is called. Attribute changes are checked through their return values and by
 * asking again.
 */
#include "foundation/system/file_info.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/system/file_attributes.h"
#include "platform/rtl/datetime.h"
#include "support/suite_root.h"

namespace wz {
namespace {

using FileInfoTest = test::SuiteRootTest;

TEST_F(FileInfoTest, ReadsSizeTimesAndAttributesOfAFile) {
  WriteFile(u"C:\\A\\X.DAT", "12345");
  TssFileInfo info;
  // Written in capitals and looked up in small letters: names must match without regard to case,
  // as on Windows.
  info.SetFileName(u"C:\\a\\x.dat");
  ASSERT_TRUE(info.IsOK());
  EXPECT_EQ(info.FileSize(), 5);
  EXPECT_EQ(info.Attribute(), int32_t(FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_GT(info.LastWriteTime(), EncodeDate(2020, 1, 1));
  EXPECT_GT(info.CreationTime(), 0);

  EXPECT_EQ(info.AttributePlus(int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)),
            int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  // A second object shows that the new bits reached the file and are not just remembered by the
  // first object.
  TssFileInfo again;
  again.SetFileName(u"C:\\A\\X.DAT");
  EXPECT_EQ(again.Attribute(), int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  // The result is the set that remains, not the bits removed: READONLY, HIDDEN and ARCHIVE less
  // READONLY and ARCHIVE leaves HIDDEN.
  EXPECT_EQ(info.AttributeMinus(int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE)),
            int32_t(FILE_ATTRIBUTE_HIDDEN));
}

TEST_F(FileInfoTest, LastWriteTimeIsSetThroughReadOnlyAndAttributesComeBack) {
  WriteFile(u"C:\\X.DAT", "x");
  TssFileInfo info;
  info.SetFileName(u"C:\\X.DAT");
  info.SetAttribute(int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  const TDateTime when = EncodeDate(2019, 4, 30) + EncodeTime(23, 59, 58, 0);
  info.SetLastWriteTime(when);
  // Date-times count days, so this tolerance is one hundredth of a second.
  EXPECT_NEAR(info.LastWriteTime(), when, 1.0 / 86400 / 100);
  EXPECT_EQ(info.Attribute(), int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
}

TEST_F(FileInfoTest, MissingFileOrFolderIsNotOkAndAnswersMinusOne) {
  MakeFolder(u"C:\\DIR");
  for (const String name : {u"C:\\NONE.DAT", u"C:\\DIR", u""}) {
    TssFileInfo info;
    info.SetFileName(name);
    EXPECT_FALSE(info.IsOK());
    EXPECT_EQ(info.Attribute(), -1);
    EXPECT_EQ(info.LastWriteTime(), -1);
    EXPECT_EQ(info.AttributePlus(1), -1);
    info.SetLastWriteTime(EncodeDate(2020, 1, 1));  // nothing to change, nothing raised
    EXPECT_EQ(info.FileSize(), 0);
  }
}

TEST(FileTimeTest, RoundTripsLocalDateTimes) {
  for (TDateTime t : {EncodeDate(1601, 1, 2), EncodeDate(1999, 12, 31) + EncodeTime(12, 0, 0, 0),
                      EncodeDate(2024, 2, 29) + EncodeTime(0, 0, 1, 500)}) {
    FILETIME ft = 0;
    ASSERT_TRUE(DateTimeToFileTime(ft, t));
    // 1e-8 of a day is just under a millisecond, so the 500 ms of the last date must survive the
    // trip.
    EXPECT_NEAR(FileTimeToDateTime(ft), t, 1e-8);
  }
  FILETIME ft = 0;
  // FILETIME counts from 1601, so a date in 1500 has no value in it and is refused.
  EXPECT_FALSE(DateTimeToFileTime(ft, EncodeDate(1500, 1, 1)));
  EXPECT_FALSE(DateTimeToFileTime(ft, NAN));
}

}  // namespace
}  // namespace wz
