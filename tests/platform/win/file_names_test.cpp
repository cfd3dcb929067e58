/*
 * Checks the functions that split and change Windows file names, which need no files, and then the
 * file system calls, which run on real files under a suite root and find names whatever their
 * case.
 */
#include "platform/win/file_names.h"

#include <gtest/gtest.h>

#include "platform/win/file_system.h"
#include "support/suite_root.h"

namespace wz {
namespace {

TEST(FileNamesTest, SplitWindowsFormNames) {
  struct Case {
    // The path keeps its closing backslash and the folder drops it, except for a root such as C:\,
    // where it is part of the name. A dot in a folder is no extension: C:\a.b\name has none.
    String in, path, dir, name, ext, drive;
  } cases[] = {
      {u"C:\\VOR\\KDN_SYS.INI", u"C:\\VOR\\", u"C:\\VOR", u"KDN_SYS.INI", u".INI", u"C:"},
      {u"C:\\a.b\\name", u"C:\\a.b\\", u"C:\\a.b", u"name", u"", u"C:"},
      {u"C:\\x.ini", u"C:\\", u"C:\\", u"x.ini", u".ini", u"C:"},
      {u"C:x.ini", u"C:", u"C:", u"x.ini", u".ini", u"C:"},
      {u"\\\\srv\\share\\f.txt", u"\\\\srv\\share\\", u"\\\\srv\\share", u"f.txt", u".txt", u"\\\\srv\\share"},
      {u"plain", u"", u"", u"plain", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.in));
    EXPECT_EQ(ExtractFilePath(c.in), c.path);
    EXPECT_EQ(ExtractFileDir(c.in), c.dir);
    EXPECT_EQ(ExtractFileName(c.in), c.name);
    EXPECT_EQ(ExtractFileExt(c.in), c.ext);
    EXPECT_EQ(ExtractFileDrive(c.in), c.drive);
  }
  EXPECT_EQ(ChangeFileExt(u"C:\\VOR\\KDN_SYS.INI", u"._@#"), u"C:\\VOR\\KDN_SYS._@#");
  // With no extension to replace, the new one is appended; the dot in V.1 is not touched.
  EXPECT_EQ(ChangeFileExt(u"C:\\V.1\\NOEXT", u"._@#"), u"C:\\V.1\\NOEXT._@#");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\A"), u"C:\\A\\");
  // A delimiter already there is not doubled.
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\A\\"), u"C:\\A\\");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"C:\\A\\"), u"C:\\A");
}

class FileSystemTest : public test::SuiteRootTest {};

TEST_F(FileSystemTest, AnswersThroughThePathMapper) {
  WriteFile(u"C:\\Dir\\File.txt", "x");
  EXPECT_TRUE(wz::FileExists(u"c:\\dir\\FILE.TXT"));
  // A folder does not count as a file, nor, below, a file as a folder.
  EXPECT_FALSE(wz::FileExists(u"C:\\Dir"));
  EXPECT_TRUE(DirectoryExists(u"C:\\DIR"));
  EXPECT_FALSE(DirectoryExists(u"C:\\Dir\\File.txt"));
  // Creates A and B in one call.
  EXPECT_TRUE(ForceDirectories(u"C:\\Dir\\A\\B"));
  EXPECT_TRUE(DirectoryExists(u"C:\\Dir\\A\\B"));
  EXPECT_TRUE(DeleteFile(u"C:\\DIR\\file.txt"));
  // The first call removed the file, so the second finds nothing and reports false.
  EXPECT_FALSE(DeleteFile(u"C:\\DIR\\file.txt"));
}

}  // namespace
}  // namespace wz
