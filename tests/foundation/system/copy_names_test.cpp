/*
 * These tests check string helpers that turn wildcard copy arguments into concrete paths, using
 * tables of input and expected output and no suite folder. A destination mask is merged with a
 * source file name, a path is cut into folder, mask and first wildcard segment, and wildcards in
 * destination folders are filled from the source path.
 */
#include "foundation/system/copy_names.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

TEST(CopyNamesTest, MapNameRenamesAsTheCopyCommand) {
  struct Case {
    String name, mask, out;
  } cases[] = {
      {u"DATA.TXT", u"*.BAK", u"DATA.BAK"},
      {u"XYZW.TXT", u"A?C*.*", u"AYCW.TXT"},
      {u"DATA.TXT", u"*.*", u"DATA.TXT"},
      {u"DATA.TXT", u"NEW.DAT", u"NEW.DAT"},
      {u"AB.TXT", u"?????X.*", u"ABX.TXT"},
      {u"XYZW.TXT", u"A?.*", u"AY.TXT"},
      {u"DATA", u"*.*", u"DATA"},
      {u"DATA.TXT", u"*", u"DATA"},
      {u"DATA.TXT", u"*.B?K", u"DATA.BXK"},
      {u"A.TAR.GZ", u"*.OLD", u"A.TAR.OLD"},
      {u"", u"*", u""},
      {u"", u"OLD", u"OLD"},
  };
  for (const Case& c : cases) EXPECT_EQ(MapName(c.name, c.mask), c.out) << ToUtf8(c.name) << " " << ToUtf8(c.mask);
}

TEST(CopyNamesTest, SplitsAndWildLevels) {
  EXPECT_EQ(SplitPathMask(u"C:\\A\\").Mask, u"*.*");
  EXPECT_EQ(SplitPathMask(u"C:\\A\\B*").Mask, u"B*.*");
  EXPECT_EQ(SplitPathMask(u"C:\\A\\B").Mask, u"B");
  EXPECT_EQ(SplitPathMask(u"C:\\A\\*.TXT").Folder, u"C:\\A\\");

  // The head stops before the first wildcard segment and the tail keeps later wildcards untouched,
  // so a caller can expand one level and split again.
  const TssWildSplit w = SplitAtWildcard(u"C:\\A\\X*\\DATA\\?\\");
  EXPECT_EQ(w.Head, u"C:\\A\\");
  EXPECT_EQ(w.Segment, u"X*");
  EXPECT_EQ(w.Tail, u"\\DATA\\?\\");
  EXPECT_EQ(SplitAtWildcard(u"C:\\A\\").Head, u"");
  EXPECT_EQ(WildLevels(u"C:\\A\\X*\\DATA\\?\\"), 2);
  EXPECT_EQ(WildLevels(u"C:\\A\\"), 0);
}

TEST(CopyNamesTest, DestinationWildcardsTakeTheSourceSegmentsFromTheEnd) {
  struct Case {
    String dst, src, out;
  } cases[] = {
      {u"D:\\BK\\*\\", u"C:\\A\\X\\", u"D:\\BK\\X\\"},    {u"D:\\BK\\*\\*\\", u"C:\\A\\X\\Y\\", u"D:\\BK\\X\\Y\\"},
      {u"D:\\*.OLD\\", u"C:\\A\\X\\", u"D:\\X.OLD\\"},    {u"D:\\BK\\*\\", u"C:\\", u"D:\\BK\\"},
      {u"D:\\*\\BK\\", u"C:\\A\\X\\Y\\", u"D:\\X\\BK\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveDestWildcards(c.dst, c.src), c.out) << ToUtf8(c.dst);
}

}  // namespace
}  // namespace wz
