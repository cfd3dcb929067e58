/*
 * Checks which properties forms, tab controls and page controls put into their written text, and
 * that the text can be read back. Each test builds an object, checks it as made, then changes it
 * and checks again, so a property is seen both left out and kept. The last test goes further: it
 * writes a whole form, reads the text into an empty one and writes that again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/shortcut.h"
#include "platform/vcl/virtual_keys.h"
#include "support/written_properties.h"
#include "tests/ui/forms/forms_fixture.h"
#include "ui/forms/main_form_base.h"
#include "ui/forms/page_control.h"

namespace wz::test {
namespace {

// An empty change leaves the form as its constructor made it. Names in written must turn up in the
// form's text and names in notWritten must not; a name in neither list goes unchecked.
struct Case {
  const char* what;
  std::function<std::unique_ptr<TssFormFmBase>()> make;
  std::function<void(TssFormFmBase*)> change;
  std::vector<std::string> written, notWritten;
};

class FormStorageTest : public FormsTest {};

TEST_F(FormStorageTest, TheBaseFormsWriteWhatTheirStoredRulesKeep) {
  auto dialog = [] { return std::make_unique<TssDlgFmBase>(nullptr); };
  auto main = [] { return std::unique_ptr<TssFormFmBase>(new TssMainFmBase(nullptr)); };
  const Case cases[] = {
      {"a dialog as made",
       dialog,
       nullptr,
       {"IdfDlgBase"},
       {"Position", "AllMinimize", "AutoGridScaled", "LargeCaption", "ClearKey"}},
      {"a dialog changed",
       dialog,
       [](TssFormFmBase* f) {
         f->SetPosition(TPosition::poScreenCenter);
         f->SetAllMinimize(false);
         f->SetAutoGridScaled(true);
         f->SetLargeCaption(false);
         f->SetClearKeyValue(scCtrl | VK_DELETE);
       },
       {"IdfDlgBase", "Position", "AllMinimize", "AutoGridScaled", "LargeCaption", "ClearKey"},
       {}},
      {"a main form as made", main, nullptr, {"IdfMainBase"}, {"OldStyle", "ParentFormVisible", "Position"}},
      {"a main form changed",
       main,
       [](TssFormFmBase* f) {
         // The cast holds because this row's make builds a TssMainFmBase. A row that uses these
         // setters with the dialog maker would be undefined behaviour.
         static_cast<TssMainFmBase*>(f)->SetOldStyle(true);
         static_cast<TssMainFmBase*>(f)->SetParentFormVisible(true);
       },
       {"IdfMainBase", "OldStyle", "ParentFormVisible"},
       {}},
  };
  for (const Case& c : cases) {
    auto form = c.make();
    // The rows with nullptr hold an empty std::function, and calling one throws
    // std::bad_function_call.
    if (c.change) c.change(form.get());
    ExpectWrittenProperties(form.get(), c.written, c.notWritten, c.what);
  }
}

TEST_F(FormStorageTest, TheInHouseTabControlWritesItsTabSpaceColourOnlyWhenChanged) {
  TForm form(nullptr);
  form.SetName(u"fmTabs");
  // The form owns the control and destroys it at the end of the test, so there is no delete here.
  auto* tabs = new TssTabControl(&form);
  tabs->SetName(u"tabKind");
  tabs->SetParent(&form);
  ExpectWrittenProperties(tabs, {}, {"UseTabSpaceColor", "TabSpaceColor", "Color", "Tabs.Strings"}, "as made");
  tabs->SetUseTabSpaceColor(true);
  tabs->SetTabSpaceColor(clNavy);
  tabs->SetTabs({u"月給", u"日給"});
  ExpectWrittenProperties(tabs, {"UseTabSpaceColor", "TabSpaceColor", "Tabs.Strings"}, {}, "changed");
}

TEST_F(FormStorageTest, APageControlWritesItsPagesInsideItAndTheyJoinItAgainWhenRead) {
  TForm form(nullptr);
  form.SetName(u"fmPages");
  auto* pages = new TssPageControl(&form);
  pages->SetName(u"pcMain");
  pages->SetParent(&form);
  pages->SetBounds(0, 0, 300, 200);
  ExpectWrittenProperties(pages, {}, {"TurnString", "VerticalTabs", "ActivePage", "Tabs.Strings", "TabIndex"},
                          "as made");
  // The form owns the sheets while the page control only holds them as pages. That is why
  // FindComponent on the form finds tsBonus below, and why tsSalary, joined first, is page 0.
  for (const char16_t* name : {u"tsSalary", u"tsBonus"}) {
    auto* sheet = new TssTabSheet(&form);
    sheet->SetName(name);
    // String on the right makes this a comparison of text; two bare char16_t pointers would be
    // compared by address.
    sheet->SetPageControl(pages);
    sheet->SetCaption(name == String(u"tsSalary") ? u"給与" : u"賞与");
  }
  auto* bonus = dynamic_cast<TssTabSheet*>(form.FindComponent(u"tsBonus"));
  pages->SetActivePage(bonus);
  bonus->SetHighlighted(true);
  pages->SetTurnString(u"＜,＞");
  // The page control has tabs by now, but they come from its sheets, so neither Tabs.Strings nor
  // TabIndex may be written beside ActivePage.
  ExpectWrittenProperties(pages, {"ActivePage", "TurnString"}, {"Tabs.Strings", "TabIndex", "OwnerDraw"}, "filled");
  // PageControl is left out because the sheet's place inside the control's text already tells
  // which control it belongs to.
  ExpectWrittenProperties(bonus, {"Caption", "Highlighted"}, {"PageControl", "Visible", "TabVisible"}, "a page");

  String text = WriteComponent(&form);
  // Each level of nesting indents by two spaces: pcMain under the form has two, tsBonus under
  // pcMain has four.
  EXPECT_NE(text.find(u"  object pcMain: TssPageControl\n"), String::npos) << ToUtf8(text);
  EXPECT_NE(text.find(u"    object tsBonus: TssTabSheet\n"), String::npos)
      << "the pages are written inside the control";
  TForm again(nullptr);
  TFormReader reader(&again);
  reader.Read(text);
  reader.Finish();
  auto* read = dynamic_cast<TssPageControl*>(again.FindComponent(u"pcMain"));
  ASSERT_NE(read, nullptr);
  // Stops the test here on a wrong count, since the checks below index the pages and follow
  // ActivePage.
  ASSERT_EQ(read->PageCount(), 2);
  EXPECT_EQ(read->Pages(0)->Name(), u"tsSalary");
  EXPECT_EQ(read->ActivePage(), again.FindComponent(u"tsBonus"));
  EXPECT_TRUE(read->ActivePage()->Visible());
  EXPECT_FALSE(read->Pages(0)->Visible());
  EXPECT_EQ(read->TurnString(), u"＜,＞");
  // Comparing the whole text also covers what is not checked singly, such as the form's name, the
  // bounds, the captions and the page order.
  EXPECT_EQ(WriteComponent(&again), text);
}

}  // namespace
}  // namespace wz::test
