/*
 * Checks how a source file and a chosen destination become the folders of a recycle bin, which
 * arguments are refused and how path parts are cut. Results depend on two process-wide settings,
 * the common folder object and the clock, so the fixture fixes both before each test. SetPath
 * comes first on a fresh object, then the path getters are compared with literal strings. The
 * part-cutting methods are called without SetPath.
 */
#include "foundation/system/trash_path.h"

#include <gtest/gtest.h>

#include "foundation/system/common_folder.h"
#include "platform/rtl/datetime.h"
#include "platform/win/clock.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class FixedBin : public TssCommonFolder {
public:
  FixedBin() : TssCommonFolder(String()) {}
  // Used when the destination is empty. A source on D: moves this folder to D:\VOR\BIN, while a
  // network source, having no drive letter, leaves it on C:.
  String GetBinFolder() override { return u"C:\\VOR\\BIN"; }
};

class TrashPathTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    TaaCommonFolder::FreeObject();
    TssCommonFolder::SetObject(new FixedBin());
    // The seconds are there to show that the stamp stops at minutes: 15:30:12 gives 202008141530.
    Clock::SetSource([] { return EncodeDate(2020, 8, 14) + EncodeTime(15, 30, 12, 0); });
  }
  void TearDown() override {
    // The source is static, so a fixed time left in place would reach later tests.
    Clock::SetSource(nullptr);
    SuiteRootTest::TearDown();
  }
};

TEST_F(TrashPathTest, PathsByKindOfSourceAndDestination) {
  const String st = u"\\Recycle\\202008141530";
  struct Case {
    String src, dst, root, del, recycle;
  } cases[] = {
      {u"D:\\DATA\\X\\A.TXT", u"", u"D:\\VOR\\BIN" + st, u"D:\\VOR\\BIN\\Recycle",
       u"D:\\VOR\\BIN" + st + u"\\DATA\\X\\"},
      {u"D:\\DATA\\X\\A.TXT", u"E:\\TRASH\\", u"E:\\TRASH" + st, u"E:\\TRASH\\Recycle",
       u"E:\\TRASH" + st + u"\\DATA\\X\\"},
      {u"D:\\A.TXT", u"E:\\TRASH", u"E:\\TRASH" + st, u"E:\\TRASH\\Recycle", u"E:\\TRASH" + st + u"\\"},
      {u"D:\\DATA\\*.TXT", u"\\TRASH", u"D:\\TRASH" + st, u"D:\\TRASH\\Recycle", u"D:\\TRASH" + st + u"\\DATA\\"},
      {u"D:\\DATA\\A.TXT", u"\\\\SV\\T", u"\\\\SV\\T" + st, u"\\\\SV\\T\\Recycle", u"\\\\SV\\T" + st + u"\\DATA\\"},
      {u"\\\\SV\\SH\\D\\A.TXT", u"", u"C:\\VOR\\BIN" + st, u"C:\\VOR\\BIN\\Recycle",
       u"C:\\VOR\\BIN" + st + u"\\SV\\SH\\D\\"},
      {u"\\\\SV\\SH\\D\\A.TXT", u"E:\\T", u"E:\\T" + st, u"E:\\T\\Recycle", u"E:\\T" + st + u"\\SV\\SH\\D\\"},
      {u"\\\\SV\\SH\\D\\A.TXT", u"\\\\SV\\SH", u"\\\\SV\\SH" + st, u"\\\\SV\\SH\\Recycle",
       u"\\\\SV\\SH" + st + u"\\D\\"},
  };
  for (const Case& c : cases) {
    // A new object per row keeps one row's paths out of the next.
    ssVORTrashPath t;
    t.SetPath(c.src, c.dst);
    EXPECT_EQ(t.RecycleRootPath(), c.root) << ToUtf8(c.src) << " -> " << ToUtf8(c.dst);
    EXPECT_EQ(t.RecycleDeletePath(), c.del) << ToUtf8(c.src);
    EXPECT_EQ(t.RecyclePath(), c.recycle) << ToUtf8(c.src);
  }
}

TEST_F(TrashPathTest, RefusedArgumentsRaiseTheirCodes) {
  struct Case {
    String src, dst;
    int code;
  } cases[] = {{u"", u"", 0}, {u"D:\\A.TXT", u"E:\\", 2}, {u"\\\\SV\\SH\\A.TXT", u"\\TRASH", 3}};
  for (const Case& c : cases) {
    ssVORTrashPath t;
    try {
      t.SetPath(c.src, c.dst);
      ADD_FAILURE() << "no error for " << ToUtf8(c.src);
    } catch (const ETrashException& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_EQ(e.ErrorMsg, e.Message());
    }
  }
  ssVORTrashPath t;
  try {
    // The first row above already fails when this pair does not throw, so only the text is
    // compared here.
    t.SetPath(u"", u"");
  } catch (const ETrashException& e) {
    EXPECT_EQ(e.Message(), u"プロパティ値が正しくセットされていません。\r\n引数を再度確認して正しく指定してください。");
  }
}

TEST_F(TrashPathTest, DirPartDropsFilesWildcardsAndSlashes) {
  // The file must exist before its name is cut from the path below.
  WriteFile(u"C:\\X\\F.TXT", "x");
  ssVORTrashPath t;
  EXPECT_EQ(t.GetDirPart(u"C:\\X\\F.TXT"), u"C:\\X");
  // Everything from the wildcard on goes, the trailing A included.
  EXPECT_EQ(t.GetDirPart(u"C:\\X\\*\\A"), u"C:\\X");
  EXPECT_EQ(t.GetDirPart(u"\\\\server\\share\\"), u"server\\share");
  EXPECT_EQ(t.GetDirPart(u"\\"), u"");
  EXPECT_EQ(t.RemoveDrive(u"C:\\A"), u"\\A");
  // The shared root is removed, then the outer slashes, leaving D\E.
  EXPECT_EQ(t.GetRelativePart(u"\\\\S\\H\\D\\E\\", u"\\\\S\\H"), u"D\\E");
}

}  // namespace
}  // namespace wz
