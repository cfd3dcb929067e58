/*
 * Checks that ShowMessage opens a form that is reported and closed both without a script and with
 * one that picks button 0.
 */
#include <gtest/gtest.h>

#include "platform/vcl/message_dialogs.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

class MessageDialogsTest : public VclTest {};

TEST_F(MessageDialogsTest, ShowMessageIsARealFormReportedAndClosedWithoutAnAnswer) {
  Application().Title = u"給与";
  ShowMessage(u"フォルダの削除に失敗しました。\r\n処理を中止します。");
  UiDriver::SetScript([](const TDialogReport&) -> std::optional<int> { return 0; });
  ShowMessage(u"&done");
  // The title belongs to the shared application, so it is cleared before the assertion below,
  // which could end the test early.
  Application().Title.clear();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].Kind, u"TMessageForm");
  EXPECT_EQ(reports[0].Title, u"給与");
  EXPECT_EQ(reports[0].Text, u"フォルダの削除に失敗しました。\r\n処理を中止します。");
  EXPECT_EQ(reports[0].Buttons, (std::vector<String>{u"OK"}));
  EXPECT_EQ(reports[1].Text, u"&done");  // no accelerator in a message
}

}  // namespace
}  // namespace wz
