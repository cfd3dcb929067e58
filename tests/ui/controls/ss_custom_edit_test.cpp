/*
 * Tests the two edit bases, TssCustomEdit and TssCustomMaskEdit, mainly for the shortcut that
 * empties them. Keys go in through the headless keyboard or straight through Perform, and the
 * tests look at the text, the change count and the handlers that ran. TClearKeyForm is an owner
 * that publishes a shortcut, which an edit takes over until it gets one of its own. Keyboard state
 * and the system profile are shared by the process.
 */
#include "ui/controls/ss_custom_edit.h"

#include <gtest/gtest.h>

#include "platform/vcl/headless_input.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/win/os_profile.h"
#include "tests/platform/vcl/vcl_fixture.h"

namespace wz {
namespace {

// A form that publishes its clear key, as the in-house base forms do.
class TClearKeyForm : public TForm {
  WZ_CLASS(TClearKeyForm, TForm)
public:
  explicit TClearKeyForm(TShortCut Key) : TForm(nullptr), ClearKey(Key) {
    // The static makes the registration run once, for the first form made. The edit looks for the
    // shortcut under this published name, so a plain field would not be enough.
    static bool registered = [] {
      TPropRegistrar<TClearKeyForm> props;
      props.Int(
          u"ClearKey", [](TClearKeyForm* f, int v) { f->ClearKey = static_cast<TShortCut>(v); },
          [](const TClearKeyForm* f) { return int(f->ClearKey); });
      return true;
    }();
    (void)registered;
    SetBounds(0, 0, 300, 200);
  }
  TShortCut ClearKey;
};

class TssCustomEditTest : public VclTest {
protected:
  template <class E>
  E* Place(TForm* form) {
    auto* edit = new E(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 24);
    return edit;
  }
  void Press(uint16_t Vk, TShiftState Shift) {
    THeadlessInput::KeyStroke(Vk, Shift);
    Application().ProcessMessages();
  }
};

TEST_F(TssCustomEditTest, TheClearKeyEmptiesTheEditOnlyForItsExactShortcut) {
  // A shortcut matches when key and modifiers are both equal: F8 does not answer to Shift+F8, and
  // neither does Shift+Ctrl+F8. A shortcut of 0 means there is none.
  struct Case {
    TShortCut clearKey;
    uint16_t key;
    TShiftState shift;
    bool handlerEatsKey;
    bool cleared;
  } cases[] = {
      {ShortCut(VK_F8, 0), VK_F8, 0, false, true},
      {ShortCut(VK_F8, 0), VK_F8, ssShift, false, false},  // an extra modifier is another shortcut
      {ShortCut(VK_F8, ssShift), VK_F8, ssShift, false, true},
      {ShortCut(VK_F8, ssShift | ssCtrl), VK_F8, ssShift, false, false},
      {ShortCut(VK_F8, 0), VK_F9, 0, false, false},
      {ShortCut(VK_F8, 0), VK_F8, 0, true, false},  // OnKeyDown set the key to 0
      {0, VK_F8, 0, false, false},
  };
  for (const Case& c : cases) {
    auto form = ShownForm();
    auto* edit = Place<TssCustomEdit>(form.get());
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    if (c.handlerEatsKey) edit->OnKeyDown = [](TObject*, uint16_t& Key, TShiftState) { Key = 0; };
    edit->SetClearKey(c.clearKey);
    form->Show();
    edit->SetFocus();
    edit->SetText(u"山田太郎");
    // Setting the text may have counted as a change; from here on the count belongs to the key
    // press.
    changes = 0;
    Press(c.key, c.shift);
    SCOPED_TRACE(testing::Message() << "clear key " << c.clearKey << ", key " << c.key << ", shift " << c.shift);
    EXPECT_EQ(edit->Text(), c.cleared ? u"" : u"山田太郎");
    EXPECT_EQ(changes, c.cleared ? 1 : 0);
    if (c.cleared) {
      // A user's deletion: undo brings the text back.
      Press('Z', ssCtrl);
      EXPECT_EQ(edit->Text(), u"山田太郎");
    }
  }
}

TEST_F(TssCustomEditTest, TheShortcutFollowsAnOwnerFormThatPublishesOne) {
  const TShortCut formKey = ShortCut(VK_F5, ssCtrl), ownKey = ShortCut(VK_F6, 0);
  TClearKeyForm form(formKey);
  auto* edit = new TssCustomEdit(&form);
  EXPECT_TRUE(edit->ParentClearKey());
  EXPECT_EQ(edit->ClearKey(), formKey);
  // While the shortcut comes from the form, neither property is stored; with one of its own, both
  // are.
  EXPECT_FALSE(edit->IsParentClearKeyStored());
  EXPECT_FALSE(edit->IsClearKeyStored());

  edit->SetClearKey(ownKey);
  EXPECT_FALSE(edit->ParentClearKey());
  EXPECT_TRUE(edit->IsParentClearKeyStored());
  EXPECT_TRUE(edit->IsClearKeyStored());

  // The form's key changes: an edit with its own keeps it; switching back takes the new one.
  form.ClearKey = ShortCut(VK_F7, 0);
  edit->SetParentClearKey(true);
  EXPECT_EQ(edit->ClearKey(), ShortCut(VK_F7, 0));
  edit->SetParentClearKey(false);
  EXPECT_EQ(edit->ClearKey(), ShortCut(VK_F7, 0)) << "switching off keeps the shortcut";

  // The mask edit base follows the form the same way.
  auto* mask = new TssCustomMaskEdit(&form);
  EXPECT_EQ(mask->ClearKey(), ShortCut(VK_F7, 0));
  mask->SetClearKey(ownKey);
  EXPECT_FALSE(mask->ParentClearKey());
}

TEST_F(TssCustomEditTest, OwnersThatAreNotFormsWithAClearKeyGiveNone) {
  TComponent module(nullptr);
  TForm plainForm(nullptr);
  TComponent* owners[] = {nullptr, &module, &plainForm};
  for (TComponent* owner : owners) {
    TssCustomEdit edit(owner);
    EXPECT_EQ(edit.ClearKey(), 0);
    EXPECT_FALSE(edit.IsFormPropPublished(owner, u"ClearKey"));
    edit.SetClearKey(ShortCut(VK_F8, 0));
    // Following an owner without a shortcut replaces F8 with 0 and does not leave the old one in
    // force.
    edit.SetParentClearKey(true);
    EXPECT_EQ(edit.ClearKey(), 0);
  }
}

TEST_F(TssCustomEditTest, TheMaskEditLetsShiftLeftPastOnKeyDownOnlyWhenBothStateBytesReadToggledDown) {
  auto form = ShownForm();
  auto* edit = Place<TssCustomMaskEdit>(form.get());
  int calls = 0;
  edit->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++calls; };
  edit->OnKeyUp = [&](TObject*, uint16_t&, TShiftState) { ++calls; };
  // In a key state byte 0x80 is down and 0x01 is toggled, so 0x81 is both. With 0x81 for Shift and
  // for Left, the left key passes both handlers by; in the other rows key down and key up are
  // counted once each, which makes 2.
  struct Case {
    uint8_t shiftByte, leftByte;
    uint16_t key;
    int calls;  // key down and key up together
  } cases[] = {
      {0x81, 0x81, VK_LEFT, 0},  {0x80, 0x81, VK_LEFT, 2}, {0x81, 0x80, VK_LEFT, 2},
      {0x81, 0x81, VK_RIGHT, 2}, {0x00, 0x00, VK_LEFT, 2},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 256> state{};
    state[VK_SHIFT] = c.shiftByte;
    state[VK_LEFT] = c.leftByte;
    TKeyboard::Instance().SetStates(state);
    calls = 0;
    edit->Perform(WM_KEYDOWN, c.key);
    edit->Perform(WM_KEYUP, c.key);
    EXPECT_EQ(calls, c.calls) << int(c.shiftByte) << " " << int(c.leftByte) << " " << c.key;
    EXPECT_TRUE(edit->OnKeyDown && edit->OnKeyUp) << "the handlers are put back";
  }
}

TEST_F(TssCustomEditTest, TheMaskEditsClearKeyBlanksTheInputsAndKeepsTheLiterals) {
  auto form = ShownForm();
  auto* edit = Place<TssCustomMaskEdit>(form.get());
  // The mask's second field, 0, keeps the literals out of Text, and the third names the blank. So
  // 1234567 is shown as 123-4567, and clearing leaves the hyphen in EditText but an empty Text.
  edit->SetEditMask(u"000-0000;0;_");
  edit->SetText(u"1234567");
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetClearKey(ShortCut(VK_F8, 0));
  form->Show();
  edit->SetFocus();
  Press(VK_F8, 0);
  EXPECT_EQ(edit->EditText(), u"___-____");
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_EQ(changes, 1);
}

TEST_F(TssCustomEditTest, ANewFontLeavesTheEditWithoutInnerMargins) {
  auto form = ShownForm();
  auto* edit = Place<TssCustomEdit>(form.get());
  edit->Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MakeLParam(3, 4));
  // Shows that the margins were really set, so that the zeros after the new font prove something.
  EXPECT_EQ(edit->LeftMargin(), 3);
  edit->Perform(WM_SETFONT);
  EXPECT_EQ(edit->LeftMargin(), 0);
  EXPECT_EQ(edit->RightMargin(), 0);
}

TEST_F(TssCustomEditTest, InputMethodModesAreKeptPerWindowOnlyWhereTheSystemHasAnInputMethod) {
  auto form = ShownForm();
  auto* edit = Place<TssCustomEdit>(form.get());
  HWND h = edit->Handle();
  SetWindowImeMode(h, TImeMode::imSKata);
  EXPECT_EQ(TInputContexts::Instance().Mode(h), TImeMode::imSKata);
  // imDontCare leaves the window's mode as it was.
  SetWindowImeMode(h, TImeMode::imDontCare);
  EXPECT_EQ(TInputContexts::Instance().Mode(h), TImeMode::imSKata);
  SetWindowImeMode(h, TImeMode::imDisable);
  EXPECT_FALSE(TInputContexts::Instance().Open(h));

  // On a system without an input method the call changes nothing, so the mode is still the
  // imDisable set above. The profile is reset before the check, as it is shared with other tests.
  TOsProfile profile = OsProfile::Get();
  profile.ImePresent = false;
  OsProfile::Set(profile);
  SetWindowImeMode(h, TImeMode::imHira);
  OsProfile::Reset();
  EXPECT_EQ(TInputContexts::Instance().Mode(h), TImeMode::imDisable);
}

}  // namespace
}  // namespace wz
