/*
 * Checks which help request F1 and the application's help calls produce, and who gets to answer
 * it. The fixture nests an edit in a panel in a form and records what reaches the application's
 * handler as text, so a test can compare whole sequences. A handler on the active form is asked
 * before that one and can keep the request from it.
 */
#include <gtest/gtest.h>

#include "platform/vcl/edit.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/virtual_keys.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

// A form holding a panel holding an edit, and every help request the application hears.
class HelpTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    form = ShownForm();
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 300, 100);
    edit = new TEdit(form.get());
    edit->SetParent(panel);
    form->Show();
    edit->SetFocus();
    // The data is a number for HELP_CONTEXT and otherwise a pointer to the keyword's text, so the
    // command must be looked at before the data is read. Clearing callHelp and returning true
    // marks the request as answered.
    Application().OnHelp = [this](uint16_t command, intptr_t data, bool& callHelp) {
      requests.push_back(command == HELP_CONTEXT ? u"context " + FromUtf8(std::to_string(data))
                                                 : u"keyword " + String(reinterpret_cast<const char16_t*>(data)));
      callHelp = false;
      return true;
    };
  }
  void TearDown() override {
    // The handler captures this fixture, so it is taken off the application before the fixture
    // goes away.
    Application().OnHelp = nullptr;
    VclTest::TearDown();
  }
  void PressF1() {
    THeadlessInput::KeyStroke(VK_F1);
    Application().ProcessMessages();
  }
  // The form owns the panel and the edit, so the two plain pointers below are valid only as long
  // as it lives.
  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  std::vector<String> requests;
};

TEST_F(HelpTest, F1ShowsTheHelpOfTheNearestControlUpFromTheFocusedOne) {
  PressF1();
  EXPECT_TRUE(requests.empty()) << "no control has help";
  // The search climbs from the edit through the panel to the form. Each step below gives help to a
  // control nearer the edit, which then wins over those above it.
  form->SetHelpContext(42);
  PressF1();
  panel->SetHelpKeyword(u"給与");
  PressF1();
  edit->SetHelpContext(7);
  PressF1();
  EXPECT_EQ(requests, (std::vector<String>{u"context 42", u"keyword 給与", u"context 7"}));

  // A form that takes F1 for itself (key preview) asks for no help.
  requests.clear();
  form->KeyPreview = true;
  form->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == VK_F1) key = 0;
  };
  PressF1();
  EXPECT_TRUE(requests.empty());
}

TEST_F(HelpTest, TheActiveFormsHandlerComesFirstAndMayLeaveTheRequestToTheHelpSystem) {
  std::vector<THelpContext> formSaw;
  form->OnHelp = [&](uint16_t, intptr_t data, bool&) {
    formSaw.push_back(static_cast<THelpContext>(data));
    return true;  // CallHelp left set: the help system's turn, and there is no viewer here
  };
  EXPECT_FALSE(Application().HelpContext(5));
  EXPECT_EQ(formSaw, std::vector<THelpContext>{5});
  EXPECT_TRUE(requests.empty()) << "the application's handler is not asked when the form has one";
  form->OnHelp = [&](uint16_t, intptr_t, bool& callHelp) {
    callHelp = false;
    return true;
  };
  EXPECT_TRUE(Application().HelpContext(5));
  form->OnHelp = nullptr;
  // With no handler on the form the request reaches the fixture's handler, whose answer makes the
  // call return true.
  EXPECT_TRUE(Application().HelpKeyword(u"賞与"));
  EXPECT_EQ(requests, std::vector<String>{u"keyword 賞与"});
}

TEST_F(HelpTest, SettingContextOrKeywordChoosesTheTypeExceptWhileLoading) {
  edit->SetHelpKeyword(u"k");
  EXPECT_EQ(edit->HelpType, THelpType::htKeyword);
  edit->SetHelpContext(3);
  EXPECT_EQ(edit->HelpType, THelpType::htContext);
  edit->SetComponentState(csLoading, true);
  edit->SetHelpKeyword(u"k2");
  // While csLoading is set the keyword is stored without touching the type, so the htContext
  // chosen above stays.
  EXPECT_EQ(edit->HelpType, THelpType::htContext);
  edit->SetComponentState(csLoading, false);
}

}  // namespace
}  // namespace wz
