/*
 * Checks edit masks, first as plain text conversion and then in a control that is typed and pasted
 * into. A mask has three parts split by semicolons: the pattern, whether literals stay in the text
 * (1) or are left out (0), and the character shown for blanks.
 */
#include <gtest/gtest.h>

#include "platform/vcl/clipboard.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/mask_edit.h"
#include "platform/vcl/virtual_keys.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

class MaskEditTest : public VclTest {};

TEST_F(MaskEditTest, MasksTurnTextIntoEditTextAndBack) {
  struct Case {
    const char16_t* mask;
    const char16_t* text;
    const char16_t* editText;
    const char16_t* textBack;
  };
  const Case cases[] = {
      {u"000-0000;1;_", u"123-4567", u"123-4567", u"123-4567"},
      {u"000-0000;0;_", u"1234567", u"123-4567", u"1234567"},
      {u"000-0000;0;_", u"12", u"12_-____", u"12"},
      {u">LL-99;1; ", u"ab-12", u"AB-12", u"AB-12"},
      {u"\\(999\\);1;*", u"(42)", u"(42*)", u"(42 )"},
      {u"00;1;_", u"x9", u"_9", u" 9"},  // a letter where a digit belongs is refused
  };
  for (const Case& c : cases) {
    TEditMask mask(c.mask);
    EXPECT_EQ(mask.EditTextOf(c.text), c.editText) << ToUtf8(c.mask);
    // The way back turns blanks between filled places into spaces: (42*) returns as (42 ), while
    // trailing blanks are dropped when literals are not kept, so 12_-____ returns as 12.
    EXPECT_EQ(mask.TextOf(mask.EditTextOf(c.text)), c.textBack) << ToUtf8(c.mask);
  }
  EXPECT_TRUE(TEditMask(u"").Empty());
  // In a pattern 0 demands a digit and 9 allows a blank, so one digit completes 099 but not 000.
  EXPECT_TRUE(TEditMask(u"099;1;_").IsComplete(u"1__"));
  EXPECT_FALSE(TEditMask(u"000;1;_").IsComplete(u"1__"));
}

TEST_F(MaskEditTest, TypingOverwritesInputPositionsAndSkipsLiterals) {
  auto form = ShownForm();
  auto* edit = new TMaskEdit(form.get());
  edit->SetParent(form.get());
  edit->SetEditMask(u"000-0000;0;_");
  form->Show();
  edit->SetSelStart(0);
  // The refused letter uses up no position: 3 lands in the third place and 4 jumps over the
  // hyphen.
  THeadlessInput::TypeText(u"12a34");  // the letter is refused
  Application().ProcessMessages();
  EXPECT_EQ(edit->EditText(), u"123-4___");
  EXPECT_EQ(edit->Text(), u"1234");
  EXPECT_THROW(edit->ValidateEdit(), EConvertError);
  THeadlessInput::KeyStroke(VK_BACK);
  Application().ProcessMessages();
  EXPECT_EQ(edit->EditText(), u"123-____");
  Clipboard().SetAsText(u"9876");
  THeadlessInput::KeyStroke('V', ssCtrl);
  Application().ProcessMessages();
  EXPECT_EQ(edit->EditText(), u"123-9876");
  EXPECT_NO_THROW(edit->ValidateEdit());
  EXPECT_EQ(edit->Text(), u"1239876");

  // Without a mask it is a plain edit.
  edit->SetEditMask(u"");
  edit->SetText(u"abc");
  EXPECT_EQ(edit->Text(), u"abc");
}

}  // namespace
}  // namespace wz
