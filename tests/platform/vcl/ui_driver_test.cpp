/*
 * Checks how message boxes are answered with no user present: a script picks a button by its
 * index, and without a script or with an index that does not exist the box is treated as closed.
 * The sink receives a report of the boxes shown. Sink, script and terminate request are shared
 * static state, so TearDown clears them.
 */
#include "platform/vcl/ui_driver.h"

#include <gtest/gtest.h>

#include "platform/win/message_box.h"

namespace wz {
namespace {

class UiDriverTest : public ::testing::Test {
protected:
  void SetUp() override {
    UiDriver::SetSink([this](const TDialogReport& r) { shown.push_back(r); });
  }
  void TearDown() override {
    UiDriver::SetSink(nullptr);
    UiDriver::SetScript(nullptr);
    UiDriver::ClearTerminateRequest();
  }
  std::vector<TDialogReport> shown;
};

TEST_F(UiDriverTest, UnscriptedMessageBoxesAreClosedNeverAnsweredYes) {
  const std::pair<uint32_t, int> cases[] = {
      {MB_YESNO, IDNO}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_OK, IDOK}};
  // A box with OK alone has no refusing answer, so closing it gives IDOK.
  for (auto [type, expected] : cases) EXPECT_EQ(MessageBoxW(0, u"続けますか", u"確認", type), expected);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].Title, u"確認");
  EXPECT_EQ(shown[0].Text, u"続けますか");
  EXPECT_EQ(shown[0].Buttons, (std::vector<String>{u"はい", u"いいえ"}));
}

TEST_F(UiDriverTest, ScriptPressesButtonsByIndex) {
  UiDriver::SetScript([](const TDialogReport& r) -> std::optional<int> {
    return r.Title == u"A" ? std::optional<int>(0) : std::optional<int>(9);  // 9: no such button
  });
  // Button 0 is はい, hence IDYES; for title B the index 9 matches no button and the box closes with
  // IDNO.
  EXPECT_EQ(MessageBoxW(0, u"", u"A", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBoxW(0, u"", u"B", MB_YESNO), IDNO);
}

TEST_F(UiDriverTest, TerminateRequestIsKeptForTheHost) {
  EXPECT_FALSE(UiDriver::TerminateRequested());
  UiDriver::RequestTerminate();
  EXPECT_TRUE(UiDriver::TerminateRequested());
}

}  // namespace
}  // namespace wz
