/*
 * Sends keys and pastes to a focused TssEdit and checks which characters arrive, per input mode
 * and limit. Each case sets the mode and limits, puts in a start text with SetText, takes the
 * focus and only then places the caret or selection, because entry selects the whole text. Typing,
 * deleting and pasting go through simulated key strokes, so the control's own filters and
 * regrouping decide the result.
 */
#include <gtest/gtest.h>

#include "platform/vcl/clipboard.h"
#include "platform/vcl/virtual_keys.h"
#include "tests/ui/controls/ss_edit_fixture.h"

namespace wz {
namespace {

class SsEditInputTest : public SsEditTest {};

TEST_F(SsEditInputTest, EachModeFiltersWhatIsTyped) {
  struct Case {
    TInputMode mode;
    // 0 means the setter is not called: text modes refuse a width of 0 outside design time.
    int maxLenMoji;
    const char16_t* start;
    const char16_t* typed;
    const char16_t* shown;
  } cases[] = {
      {TInputMode::imX_Hankaku, 5, u"abcd", u"ef", u"abcde"},  // the display width ends it
      {TInputMode::imX_Hankaku, 0, u"", u"aあｱ?😀", u"aｱ?"},    // double-byte and unmappable go
      {TInputMode::imX_Hankaku, 0, u"", u"a　b", u"a b"},      // the full-width space becomes a blank
      {TInputMode::imX_Kana, 0, u"", u"ｶﾅ漢1", u"ｶﾅ1"},
      {TInputMode::imX_Zenkaku, 0, u"", u"aあ b?ｱ😀", u"あ　😀"},  // single-byte goes, a blank widens
      {TInputMode::imX_ZKana, 0, u"", u"カナk", u"カナ"},
      {TInputMode::imX_Konzai, 4, u"", u"あいう", u"あい"},  // two columns each
      {TInputMode::imX_Konzai, 5, u"", u"a😀b", u"a😀"},       // a pair takes four columns
      {TInputMode::imX_Konzai, 4, u"", u"a😀b", u"ab"},       // no half of a pair is left behind
      {TInputMode::imX_Konzai, 0, u"", u"x\ry", u"xy"},      // Enter is swallowed
      {TInputMode::imNumeric, 0, u"", u"12a3.4-x", u"123.4-"},
      {TInputMode::imNumeric, 0, u"", u" 1", u"1"},
  };
  for (const Case& c : cases) {
    MakeEdit(c.mode);
    if (c.maxLenMoji) edit->SetMaxLenMoji(c.maxLenMoji);
    // The number filter judges characters, not the finished number: 12a3.4-x loses its letters but
    // keeps the misplaced minus, giving 123.4-. Such a text is only refused when the field is
    // left.
    if (edit->InputMode() == TInputMode::imNumeric) {
      edit->SetMaxLenSeisu(5);
      edit->SetMaxLenSyosu(2);
    }
    edit->SetText(c.start);
    Focus();
    // Entry has selected the start text; without moving the caret to the end, typing ef would
    // replace abcd instead of extending it.
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
    Type(c.typed);
    EXPECT_EQ(edit->Text(), c.shown) << "mode " << int(c.mode) << ", typed " << ToUtf8(c.typed);
  }
}

TEST_F(SsEditInputTest, ANumberFieldRefusesAnotherIntegerDigitUnlessSomethingIsSelectedOrSigned) {
  struct Case {
    const char16_t* start;
    bool selectAll;
    int syosu;
    bool spaceOK;
    const char16_t* typed;
    const char16_t* shown;
  } cases[] = {
      {u"123", false, 0, false, u"4", u"123"},  {u"123", true, 0, false, u"4", u"4"},
      {u"-12", false, 0, false, u"3", u"-123"},  // a signed text may take its last digit
      {u"12", false, 1, false, u"3", u"123"},    // with decimals the check waits for the exit
      {u"", false, 0, true, u" 1", u" 1"},
  };
  for (const Case& c : cases) {
    MakeEdit(TInputMode::imNumeric);
    edit->SetMaxLenSeisu(3);
    edit->SetMaxLenSyosu(c.syosu);
    edit->SetNumSpaceOK(c.spaceOK);
    edit->SetText(c.start);
    Focus();
    // Set after Focus, which makes a selection of its own. With 123 selected the typed 4 replaces
    // it; with the caret at the end it would be a fourth digit and is refused.
    if (c.selectAll)
      edit->SelectAll();
    else
      edit->SetSelStart(static_cast<int>(edit->Text().size()));
    Type(c.typed);
    EXPECT_EQ(edit->Text(), c.shown) << ToUtf8(c.start) << " + " << ToUtf8(c.typed);
  }
}

TEST_F(SsEditInputTest, TheCalculatorModeGroupsWhileTypingAndDeletesAcrossItsCommas) {
  MakeEdit(TInputMode::imDentaku);
  edit->SetMaxLenSeisu(7);
  edit->SetNumFormat(u"#,###");
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  Focus();
  Type(u"1234");
  EXPECT_EQ(edit->Text(), u"1,234");
  EXPECT_EQ(edit->SelStart(), 5);
  EXPECT_EQ(changes, 4) << "one change per key, none for the regrouping itself";

  edit->SetSelStart(2);  // right after the comma
  // Backspace skips the comma and takes the 1 before it. Removing only the comma would achieve
  // nothing, since regrouping would put it straight back.
  Press(VK_BACK);
  EXPECT_EQ(edit->Text(), u"234");
  EXPECT_EQ(edit->SelStart(), 0);

  edit->SetText(u"");
  Type(u"-123456");
  EXPECT_EQ(edit->Text(), u"-123,456");
  edit->SetSelStart(4);  // just before the comma: Delete takes the 4
  Press(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"-12,356");
  // In -123,456 the caret stood at 4. Once the 4 is deleted, 56 follows the caret, and in the
  // regrouped -12,356 of 7 characters two from the end is position 5.
  EXPECT_EQ(edit->SelStart(), 5) << "the caret keeps its distance from the end";

  // 7 is the end of -12,356; the digits after the point are left out of the grouping.
  edit->SetSelStart(7);
  Type(u".5");
  EXPECT_EQ(edit->Text(), u"-12,356.5");
}

TEST_F(SsEditInputTest, APasteIntoAWidthLimitedFieldTakesWhatFits) {
  struct Case {
    TInputMode mode;
    int maxLenMoji;
    const char16_t* start;
    const char16_t* clip;
    bool readOnly;
    const char16_t* shown;
  } cases[] = {
      {TInputMode::imX_Hankaku, 5, u"abc", u"xyz", false, u"abcxy"},
      {TInputMode::imX_Hankaku, 5, u"abc", u"xy", false, u"abcxy"},
      {TInputMode::imX_Konzai, 5, u"abc", u"あい", false, u"abcあ"},
      {TInputMode::imX_Konzai, 5, u"abcd", u"あ", false, u"abcd"},  // nothing fits
      {TInputMode::imX_Konzai, 3, u"abc", u"x", false, u"abc"},
      {TInputMode::imX_Konzai, 0, u"abc", u"xyz", false, u"abcxyz"},  // no limit
      {TInputMode::imX_Hankaku, 5, u"abc", u"xyz", true, u"abc"},     // read-only stays as it is
  };
  for (const Case& c : cases) {
    MakeEdit(c.mode);
    if (c.maxLenMoji) edit->SetMaxLenMoji(c.maxLenMoji);
    edit->SetText(c.start);
    edit->SetReadOnly(c.readOnly);
    Focus();
    // The caret at the end makes the paste an addition. With limit 5, abc leaves two columns: xyz
    // is cut to xy, あい to あ.
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
    Clipboard().SetAsText(c.clip);
    Press(VK_INSERT, ssShift);
    EXPECT_EQ(edit->Text(), c.shown) << ToUtf8(c.start) << " + " << ToUtf8(c.clip);
  }
  // The shortened paste is one step of undo.
  MakeEdit(TInputMode::imX_Hankaku);
  edit->SetMaxLenMoji(4);
  edit->SetText(u"ab");
  Focus();
  edit->SetSelStart(2);
  Clipboard().SetAsText(u"cdef");
  // Ctrl+V here and Shift+Insert above cover both paste keys. A single Ctrl+Z must take back the
  // cut text cd completely.
  Press('V', ssCtrl);
  EXPECT_EQ(edit->Text(), u"abcd");
  Press('Z', ssCtrl);
  EXPECT_EQ(edit->Text(), u"ab");
}

}  // namespace
}  // namespace wz
