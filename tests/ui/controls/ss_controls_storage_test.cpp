/*
 * Checks which properties a control writes to a form text, in its state as made and after a
 * change. Each row of one table holds a function that makes a control on a fresh form, a function
 * that changes it, and the names that must and must not be written. The loop at the end runs the
 * rows and leaves the comparison to ExpectWrittenProperties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/form.h"
#include "platform/vcl/shortcut.h"
#include "platform/vcl/virtual_keys.h"
#include "support/written_properties.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_edit.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_org_button_host3.h"
#include "ui/controls/ss_panel.h"

namespace wz {
namespace {

using test::ExpectWrittenProperties;

// Gives back a factory instead of a control because the form it goes on does not exist until the
// loop runs. That form owns the control.
template <class T>
std::function<TControl*(TForm*)> Make() {
  return [](TForm* form) {
    auto* c = new T(form);
    c->SetName(u"ctl");
    c->SetParent(form);
    return c;
  };
}

// Lets a row work with the real type while the table stores TControl. The static_cast is
// unchecked, so Change must name the same type as Make in its row. The type has to be spelled out,
// as it cannot be deduced from a lambda.
template <class T>
std::function<void(TControl*)> Change(std::function<void(T*)> f) {
  return [f](TControl* c) { f(static_cast<T*>(c)); };
}

struct Case {
  const char* what;
  std::function<TControl*(TForm*)> make;
  std::function<void(TControl*)> change;  // nothing for the control as it is made
  // The two lists need not cover all properties; one named in neither is left open by the row.
  std::vector<std::string> written, notWritten;
};

class ControlsStorageTest : public VclTest {};

TEST_F(ControlsStorageTest, EachControlWritesWhatItsStoredRulesKeep) {
  const Case cases[] = {
      {"an edit as made",
       Make<TssEdit>(),
       nullptr,
       {"InputMode", "Alignment", "MaxLenSeisu", "MaxLenSyosu", "MaxLenMoji", "NumLimitMax_str", "NumLimitMin_str"},
       {"NumFormat", "NumSpaceOK", "NumLimitMax", "NumLimitMin", "ParentClearKey", "ClearKey", "Color", "MaxLength"}},
      {"a number edit with a format, blanks allowed and limits",
       Make<TssEdit>(),
       Change<TssEdit>([](TssEdit* e) {
         e->SetInputMode(TInputMode::imNumeric);
         e->SetNumFormat(u"#,##0");
         e->SetNumSpaceOK(true);
         // The limit is kept in its text form: NumLimitMax_str is written and the number
         // NumLimitMax is not.
         e->SetNumLimitMax(999);
       }),
       {"InputMode", "NumFormat", "NumSpaceOK", "NumLimitMax_str"},
       {"NumLimitMax"}},
      {"an edit with a clear key of its own",
       Make<TssEdit>(),
       Change<TssEdit>([](TssEdit* e) { e->SetClearKey(scCtrl | VK_DELETE); }),
       {"ParentClearKey", "ClearKey"},
       {}},
      {"a label as made", Make<TssLabel>(), nullptr, {}, {"Pitch", "WordWrap", "OldStyle", "AutoSize", "Caption"}},
      {"a label with a pitch, wrapped, old style, not sized",
       Make<TssLabel>(),
       Change<TssLabel>([](TssLabel* l) {
         l->SetPitch(2);
         l->SetWordWrap(true);
         l->SetOldStyle(true);
         l->SetAutoSize(false);
       }),
       {"Pitch", "WordWrap", "OldStyle", "AutoSize"},
       {}},
      {"a glyph button as made",
       Make<TssOrgButtonHost3>(),
       nullptr,
       {},
       {"Kind", "Layout", "Style", "Margin", "Spacing", "NumGlyphs", "Caption", "Default", "Cancel", "ModalResult"}},
      {"a glyph button of the OK kind: the kind makes the rest",
       Make<TssOrgButtonHost3>(),
       Change<TssOrgButtonHost3>([](TssOrgButtonHost3* b) { b->SetKind(TBitBtnKind::bkxOK); }),
       {"Kind"},
       {"Caption", "Default", "ModalResult", "NumGlyphs"}},
      {"an OK button with another caption",
       Make<TssOrgButtonHost3>(),
       Change<TssOrgButtonHost3>([](TssOrgButtonHost3* b) {
         b->SetKind(TBitBtnKind::bkxOK);
         // A caption of its own does not break the kind, so the kind is still written, and the
         // default role and result still follow from it.
         b->SetCaption(u"登録");
       }),
       {"Kind", "Caption"},
       {"Default", "ModalResult"}},
      {"an OK button whose result changed is of no kind any more",
       Make<TssOrgButtonHost3>(),
       Change<TssOrgButtonHost3>([](TssOrgButtonHost3* b) {
         b->SetKind(TBitBtnKind::bkxOK);
         // The result no longer fits the OK kind, so the button counts as custom, and the caption,
         // role, result and glyph count the kind had brought must be written one by one.
         b->ModalResult = mrCancel;
       }),
       {"Caption", "Default", "ModalResult", "NumGlyphs"},
       {"Kind"}},
      {"a glyph button laid out otherwise",
       Make<TssOrgButtonHost3>(),
       Change<TssOrgButtonHost3>([](TssOrgButtonHost3* b) {
         b->SetLayout(TButtonLayout::blGlyphTop);
         b->SetMargin(2);
         b->SetSpacing(-1);
       }),
       {"Layout", "Margin", "Spacing"},
       {}},
      {"the in-house button as made", Make<TssButton>(), nullptr, {}, {"Kind", "Caption"}},
      {"the in-house button of the close kind",
       Make<TssButton>(),
       Change<TssButton>([](TssButton* b) { b->SetKind(TssBitBtnKind::bkClose); }),
       {"Kind"},
       {"Caption"}},
      {"a panel as made", Make<TssPanel>(), nullptr, {}, {"ShowAccelChar", "BevelOuter", "Color"}},
      {"a panel that shows ampersands",
       Make<TssPanel>(),
       Change<TssPanel>([](TssPanel* p) { p->SetShowAccelChar(false); }),
       {"ShowAccelChar"},
       {}},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetName(u"fmStore");
    TControl* control = c.make(&form);
    // Rows for a control as made have an empty function here, and calling one would throw.
    if (c.change) c.change(control);
    ExpectWrittenProperties(control, c.written, c.notWritten, c.what);
  }
}

}  // namespace
}  // namespace wz
