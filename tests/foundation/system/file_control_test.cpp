#include "foundation/system/file_control.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/system/drive_facts.h"
#include "platform/win/path_mapper.h"
#include "support/suite_root.h"

namespace wz {
namespace {

class FileControlTest : public test::SuiteRootTest {
protected:
  static size_t EntryCount(const String& folder) {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Host(folder))) {
      (void)e;
      ++n;
    }
    return n;
  }
};

TEST_F(FileControlTest, ReadyDriveTakesTheProbeAndLeavesNothingBehind) {
  WriteFile(u"C:\\KEEP.TXT", "keep");
  TssFileControl fc;
  EXPECT_EQ(fc.DrvStatus(u'c'), 0u);
  EXPECT_TRUE(fc.DrvCheck(u'C', TssFileControl::kDrvRead));
  EXPECT_TRUE(fc.DrvCheck(u'C', TssFileControl::kDrvWrite));
  EXPECT_EQ(EntryCount(u"C:\\"), 1u);
  EXPECT_EQ(ReadFile(u"C:\\KEEP.TXT"), "keep");
}

TEST_F(FileControlTest, MissingDriveFailsBothModesWithItsStatus) {
  TssFileControl fc;
  EXPECT_EQ(fc.DrvStatus(u'Q'), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(fc.DrvCheck(u'Q', TssFileControl::kDrvRead));
  EXPECT_EQ(fc.ErrorCode(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(fc.DrvCheck(u'Q', TssFileControl::kDrvWrite));
  EXPECT_EQ(fc.DrvStatus(u'1'), ERROR_INVALID_DRIVE);
}

TEST(DriveDialogTest, MessageNamesTheDriveUpperCased) {
  EXPECT_EQ(TssFileControl::DrvDialogMessage(u'a', u"の準備が出来ていません", u"確認してください"),
            u"装置 A: の準備が出来ていません\r確認してください");
}

}  // namespace
}  // namespace wz
