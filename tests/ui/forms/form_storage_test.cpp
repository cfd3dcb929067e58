#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/shortcut.h"
#include "platform/vcl/virtual_keys.h"
#include "support/written_properties.h"
#include "tests/ui/forms/forms_fixture.h"
#include "ui/forms/main_form_base.h"
#include "ui/forms/page_control.h"

namespace wz::test {
namespace {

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
         static_cast<TssMainFmBase*>(f)->SetOldStyle(true);
         static_cast<TssMainFmBase*>(f)->SetParentFormVisible(true);
       },
       {"IdfMainBase", "OldStyle", "ParentFormVisible"},
       {}},
  };
  for (const Case& c : cases) {
    auto form = c.make();
    if (c.change) c.change(form.get());
    ExpectWrittenProperties(form.get(), c.written, c.notWritten, c.what);
  }
}

TEST_F(FormStorageTest, TheInHouseTabControlWritesItsTabSpaceColourOnlyWhenChanged) {
  TForm form(nullptr);
  form.SetName(u"fmTabs");
  auto* tabs = new TssTabControl(&form);
  tabs->SetName(u"tabKind");
  tabs->SetParent(&form);
  ExpectWrittenProperties(tabs, {}, {"UseTabSpaceColor", "TabSpaceColor", "Color", "Tabs.Strings"}, "as made");
  tabs->SetUseTabSpaceColor(true);
  tabs->SetTabSpaceColor(clNavy);
  tabs->SetTabs({u"月給", u"日給"});
  ExpectWrittenProperties(tabs, {"UseTabSpaceColor", "TabSpaceColor", "Tabs.Strings"}, {}, "changed");
}

}  // namespace
}  // namespace wz::test
