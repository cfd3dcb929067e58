// The data layer's dialogs wait for the person with the database files let go, and refuse to wait
// inside a transaction.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dbaccess/msg_confirm_tos.h"
#include "dbaccess/sv_connect.h"
#include "foundation/system/message_dialog_ui.h"
#include "platform/data/connection.h"
#include "platform/data/database_attachments.h"
#include "platform/data/database_error.h"
#include "platform/data/database_hands_off.h"
#include "platform/vcl/ui_driver.h"
#include "tests/platform/data/scratch_database.h"

namespace wz {
namespace {

// Records each dialog's title together with the state of the database files at the moment it is
// reported.
class DialogHandsOffTest : public test::DatabaseTest {
protected:
  void SetUp() override {
    test::DatabaseTest::SetUp();
    FUi = GetMessageDialogUi();
    SetMessageDialogUi(nullptr);  // reported through the driver
    // The check has to run inside the sink, while the dialog is still waiting; after it returns
    // the waiting state could no longer be observed.
    UiDriver::SetSink([this](const TDialogReport& r) {
      FShown.push_back(r.Title);
      FHandsOff.push_back(DatabaseHandsOff::Waiting() && DatabaseAttachments::KeptCount() == 0);
    });
  }
  // The sink captures this fixture, so it is removed before the fixture goes away, and the dialog
  // UI found in SetUp is put back for later tests.
  void TearDown() override {
    UiDriver::SetSink(nullptr);
    UiDriver::ClearTerminateRequest();
    SetMessageDialogUi(FUi);
    test::DatabaseTest::TearDown();
  }
  TMessageDialogUi* FUi = nullptr;
  std::vector<String> FShown;
  std::vector<bool> FHandsOff;
};

TEST_F(DialogHandsOffTest, EachDialogWaitsWithTheFilesLetGoAndNoneInsideATransaction) {
  const String db = CreateDb(u"A.QDB", {u"CREATE TABLE T (ID INTEGER)"});
  const std::vector<std::function<void()>> dialogs = {
      [] { ShowSvConnectError(u"サーバ名が見つかりません。", 176); },
      [] { TFMWZMsgConfirmTos().Execute2(); },
  };
  for (const auto& show : dialogs) {
    FShown.clear();
    FHandsOff.clear();
    TFDConnection c;
    Setup(c, db);
    // Without a kept attachment the check for KeptCount() == 0 would prove nothing.
    c.ExecSQL(u"INSERT INTO T VALUES (1)");  // attached, and kept after
    show();
    ASSERT_EQ(FShown.size(), 1u);
    EXPECT_TRUE(FHandsOff[0]);

    c.StartTransaction();
    EXPECT_THROW(show(), EDatabaseError) << "a person must not wait while the transaction holds the files";
    // The count is still 1, so the exception came before a second dialog was reported.
    EXPECT_EQ(FShown.size(), 1u);
    c.Rollback();
  }
}

}  // namespace
}  // namespace wz
