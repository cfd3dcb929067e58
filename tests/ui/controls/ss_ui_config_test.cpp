/*
 * Checks that TssUIConfig is one shared instance and that changing its active edit colour leaves
 * the default alone.
 */
#include "ui/controls/ss_ui_config.h"

#include <gtest/gtest.h>

namespace wz {
namespace {

TEST(TssUIConfig, OneInstanceWhoseDefaultStaysWhenTheColourChanges) {
  TssUIConfig& config = TssUIConfig::GetInstance();
  EXPECT_EQ(&config, &TssUIConfig::GetInstance());
  TColor before = config.ActiveEditBackColor();
  config.SetActiveEditBackColor(clWindow);
  EXPECT_EQ(config.ActiveEditBackColor(), clWindow);
  EXPECT_EQ(config.DefaultActiveEditBackColor(), 0x00AAFFFF);
  // The instance outlives this test, so the earlier colour is put back.
  config.SetActiveEditBackColor(before);
}

}  // namespace
}  // namespace wz
