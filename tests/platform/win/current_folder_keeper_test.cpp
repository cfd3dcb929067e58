/*
 * Checks that a TCurrentFolderKeeper restores the current folder when an exception ends its scope:
 * C:\VOR\NENPRG is set inside the try block, and C:\VOR must be back after it.
 */
#include "platform/win/current_folder_keeper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/suite_root.h"

namespace wz {
namespace {

class CurrentFolderKeeperTest : public test::SuiteRootTest {};

TEST_F(CurrentFolderKeeperTest, PutsTheFolderBackAlsoWhenAnExceptionPasses) {
  PathMapper::SetCurrentFolder(u"C:\\VOR");
  try {
    TCurrentFolderKeeper keep;
    PathMapper::SetCurrentFolder(u"C:\\VOR\\NENPRG");
    throw std::runtime_error("version file unreadable");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(PathMapper::CurrentFolder(), u"C:\\VOR");
}

}  // namespace
}  // namespace wz
