/*
 * Moves the focus into and out of a TssEdit and checks what changes on the way: the text shown,
 * the selection, the input method, the background colour and the refusal to leave an invalid
 * number. Tests build a fresh form with MakeEdit, set the field up, enter it, and leave it with a
 * real Tab key, so that the exit runs as it does for a user. Colours and drawn text are also read
 * from the form's window image, which covers the painting and not just the properties.
 */
#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/button.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/virtual_keys.h"
#include "tests/ui/controls/ss_edit_fixture.h"
#include "ui/controls/ss_ui_config.h"

namespace wz {
namespace {

class SsEditFocusTest : public SsEditTest {
protected:
  // Tab moves from edit to other, the next control on the form. When the field refuses the exit,
  // the same key press ends with the focus back in edit.
  void Leave() { Press(VK_TAB); }
};

TEST_F(SsEditFocusTest, AnInvalidNumberKeepsTheFocusWithABeepAndTheForcedReturnSkipsTheEntry) {
  struct Case {
    bool spaceOK;
    const char16_t* typed;
    bool leaves;
    const char16_t* shownAfter;
  } cases[] = {
      {false, u"", false, u""},  // empty is no number
      {true, u"", true, u""},    // unless blanks are allowed, and it stays empty
      {false, u"1234", true, u"1,234"},
      {false, u"12345", false, u"12345"},  // more integer digits than allowed (typed over a selection)
      {false, u"1.2.3", false, u"1.2.3"},
      {false, u"1-2", false, u"1-2"},
      {false, u"2000", false, u"2000"},  // above the range
  };
  for (const Case& c : cases) {
    MakeEdit(TInputMode::imNumeric);
    edit->SetMaxLenSeisu(4);
    edit->SetMaxLenSyosu(0);
    edit->SetNumFormat(u"#,##0");
    edit->SetNumSpaceOK(c.spaceOK);
    // 2000 has the four digits allowed, so only the range can refuse it. The conversion to String
    // makes this a comparison of characters; two char16_t pointers would be compared by address.
    if (String(c.typed) == u"2000") {
      edit->SetNumLimitMin(0);
      edit->SetNumLimitMax(1999);
    }
    // The handlers must be in place before Focus, or the first entry would go uncounted. A refused
    // exit then has to leave the counts at one enter and no exit, although the focus did move away
    // and back.
    int enters = 0, exits = 0;
    edit->OnEnter = [&](TObject*) { ++enters; };
    edit->OnExit = [&](TObject*) { ++exits; };
    Focus();
    EXPECT_EQ(enters, 1);
    edit->SetText(c.typed);  // as typed: the filters are the input tests' concern
    // The beep counter keeps running from case to case, so only the difference across Leave
    // counts.
    int beeps = TEST_BeepCount();
    Leave();
    SCOPED_TRACE(ToUtf8(c.typed));
    EXPECT_EQ(edit->Focused(), !c.leaves);
    EXPECT_EQ(TEST_BeepCount() - beeps, c.leaves ? 0 : 1);
    EXPECT_EQ(exits, c.leaves ? 1 : 0);
    EXPECT_EQ(enters, 1) << "the forced return is no new entry";
    EXPECT_EQ(edit->Text(), c.shownAfter);
    // With the whole text selected, the next key typed replaces the bad entry. For the empty text
    // the selection length is 0, which equals the text size as well.
    if (!c.leaves) {
      EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size())) << "the text is selected";
      EXPECT_FALSE(edit->isGoodNumeric());
    }
  }
}

TEST_F(SsEditFocusTest, EntryShowsTheNumberWithoutGroupingAndRemembersIt) {
  MakeEdit(TInputMode::imNumeric);
  edit->SetMaxLenSeisu(6);
  edit->SetNumFormat(u"#,##0");
  edit->SetAsInteger(123456);
  EXPECT_EQ(edit->Text(), u"123,456");
  Focus();
  EXPECT_EQ(edit->Text(), u"123456");
  EXPECT_EQ(edit->SelLength(), 6) << "AutoSelect selects the whole text";
  // The entry itself turned 123,456 into 123456, yet that is no change: the comparison is with the
  // text as it stands after the grouping is removed.
  EXPECT_FALSE(edit->isAlt());
  edit->SetText(u"1234");
  EXPECT_TRUE(edit->isAlt());
  Leave();
  EXPECT_EQ(edit->Text(), u"1,234");

  // The calculator mode keeps its grouping while focused.
  MakeEdit(TInputMode::imDentaku);
  edit->SetMaxLenSeisu(6);
  edit->SetNumFormat(u"#,###");
  edit->SetAsInteger(123456);
  Focus();
  EXPECT_EQ(edit->Text(), u"123,456");
  EXPECT_FALSE(edit->isAlt());
}

TEST_F(SsEditFocusTest, AutoSelectSelectsOnEntryByKeyboardButNotByAClick) {
  MakeEdit(TInputMode::imX_Konzai);
  edit->SetText(u"abcdef");
  form->Show();
  // The focus starts in the other field of an already active form, so that the click does nothing
  // but move it. The caret at 2 then leaves no selection that could be mistaken for one made on
  // entry.
  other->SetFocus();
  Application().ProcessMessages();
  ASSERT_TRUE(form->Active());
  edit->SetSelStart(2);
  ASSERT_EQ(edit->SelLength(), 0);
  THeadlessInput::Click(edit);
  Application().ProcessMessages();
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0) << "the focus came by the mouse";
  Press(VK_TAB);
  ASSERT_TRUE(other->Focused());
  Press(VK_TAB, ssShift);
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 6);
}

TEST_F(SsEditFocusTest, EachModeSetsItsInputMethodOnEntryAndClosesItOnExit) {
  struct Case {
    TInputMode mode;
    TImeMode entry, exit;
  } cases[] = {
      {TInputMode::imX_Konzai, TImeMode::imHira, TImeMode::imClose},
      {TInputMode::imX_Hankaku, TImeMode::imClose, TImeMode::imClose},
      {TInputMode::imX_Zenkaku, TImeMode::imHira, TImeMode::imClose},
      {TInputMode::imX_Kana, TImeMode::imSKata, TImeMode::imClose},
      {TInputMode::imNumeric, TImeMode::imDisable, TImeMode::imDisable},
      {TInputMode::imPassWord, TImeMode::imClose, TImeMode::imClose},
      {TInputMode::imX_KonzaiHankakuStart, TImeMode::imClose, TImeMode::imClose},
      {TInputMode::imX_ZKana, TImeMode::imKata, TImeMode::imClose},
      {TInputMode::imDentaku, TImeMode::imDisable, TImeMode::imDisable},
  };
  for (const Case& c : cases) {
    MakeEdit(c.mode);
    // An empty number field refuses the exit unless blanks are allowed. Without this the Tab would
    // bring the focus back, and the second check would read the entry mode again.
    if (c.mode == TInputMode::imNumeric || c.mode == TInputMode::imDentaku) {
      edit->SetMaxLenSeisu(3);
      edit->SetNumSpaceOK(true);
    }
    Focus();
    EXPECT_EQ(TInputContexts::Instance().Mode(edit->Handle()), c.entry) << int(c.mode);
    Leave();
    EXPECT_EQ(TInputContexts::Instance().Mode(edit->Handle()), c.exit) << int(c.mode);
  }
}

TEST_F(SsEditFocusTest, TheFocusColourIsTheSettingsColourAndGoesBackOnExit) {
  TssUIConfig& config = TssUIConfig::GetInstance();
  MakeEdit(TInputMode::imX_Konzai);
  edit->SetColor(clWhite);
  edit->SetText(u"山田");
  Focus();
  EXPECT_EQ(edit->Color(), config.ActiveEditBackColor());
  // On the picture: the field's background is the pale yellow.
  TPoint at = edit->ClientToScreen({edit->ClientWidth() - 4, edit->ClientHeight() / 2});
  // ClientToScreen gives screen coordinates, while the image starts at the form's own corner;
  // hence the subtraction of Left and Top. The point lies 4 pixels from the right edge at half
  // height, clear of the short text at the left.
  TColor pixel = form->WindowImage()->Canvas().Pixel(at.X - form->Left(), at.Y - form->Top());
  EXPECT_EQ(pixel, RGB(0xFF, 0xFF, 0xAA));

  edit->SetReadOnly(true);  // the active control turned read-only loses the colour
  EXPECT_EQ(edit->Color(), clWhite);
  edit->SetReadOnly(false);
  EXPECT_EQ(edit->Color(), config.ActiveEditBackColor());
  Leave();
  EXPECT_EQ(edit->Color(), clWhite);

  // A parent-coloured field goes back to its parent's colour; a read-only one never takes it.
  MakeEdit(TInputMode::imX_Konzai);
  // MakeEdit has just replaced the form, so the colour has to be set on the new one. The exit must
  // restore ParentColor itself and not only the colour value, or the field would stop following
  // its parent.
  form->SetColor(clSilver);
  edit->SetParentColor(true);
  Focus();
  EXPECT_EQ(edit->Color(), config.ActiveEditBackColor());
  Leave();
  EXPECT_TRUE(edit->ParentColor());
  EXPECT_EQ(edit->Color(), clSilver);
  edit->SetReadOnly(true);
  edit->SetFocus();
  Application().ProcessMessages();
  EXPECT_EQ(edit->Color(), clSilver);
}

TEST_F(SsEditFocusTest, UnderACustomStyleTheFocusColourSetsTheStyleFontAndClientAsideUntilExit) {
  TStyleManager::TEST_InstallTestStyle();
  // The installed style is shared by the whole program. The destructor removes it even when the
  // test ends early, so that later tests do not run under it.
  struct Restore {
    ~Restore() { TStyleManager::TEST_RemoveTestStyle(); }
  } restore;
  const TColor active = TssUIConfig::GetInstance().ActiveEditBackColor();
  MakeEdit(TInputMode::imX_Konzai);
  edit->SetColor(clWhite);
  edit->SetStyleElements(seFont | seClient);
  Focus();
  // With the client element on, the style would paint the background in its own colour and hide
  // the focus colour.
  EXPECT_EQ(edit->StyleElements(), 0);
  auto background = [&] {
    TPoint at = edit->ClientToScreen({edit->ClientWidth() - 4, edit->ClientHeight() / 2});
    return form->WindowImage()->Canvas().Pixel(at.X - form->Left(), at.Y - form->Top());
  };
  EXPECT_EQ(background(), active);
  // Elements changed while the field has the focus leave the focus colour on.
  edit->SetStyleElements(seFont | seClient | seBorder);
  EXPECT_TRUE(form->PaintPending());
  EXPECT_EQ(edit->Color(), active);
  EXPECT_EQ(background(), active);
  // The exit brings back the elements the field had on entry.
  Leave();
  // seBorder, added while the field had the focus, is gone again: the saved entry value wins over
  // the later change.
  EXPECT_EQ(edit->StyleElements(), seFont | seClient);
  EXPECT_EQ(background(), clWhite);

  // Without a style the elements are not touched.
  TStyleManager::TEST_RemoveTestStyle();
  other->SetStyleElements(seClient);
  other->SetFocus();
  Application().ProcessMessages();
  EXPECT_EQ(other->Color(), active);
  EXPECT_EQ(other->StyleElements(), seClient);
}

TEST_F(SsEditFocusTest, NumbersAreDrawnAtTheRightAndTextAtTheLeft) {
  // Finds the first and last column holding a dark pixel, one with all three channels below 128,
  // so that pale backgrounds and faint glyph edges do not count. Both stay -1 when nothing dark is
  // found.
  auto inkColumns = [&](TssEdit* e) {
    TCanvas& c = form->WindowImage()->Canvas();
    TPoint origin = e->ClientToScreen({0, 0});
    int first = -1, last = -1;
    for (int x = 0; x < e->ClientWidth(); ++x)
      for (int y = 0; y < e->ClientHeight(); ++y) {
        TColor p = c.Pixel(origin.X - form->Left() + x, origin.Y - form->Top() + y);
        if (GetRValue(p) < 128 && GetGValue(p) < 128 && GetBValue(p) < 128) {
          if (first < 0) first = x;
          last = x;
        }
      }
    return std::pair{first, last};
  };
  MakeEdit(TInputMode::imNumeric);
  edit->SetMaxLenSeisu(6);
  edit->SetNumFormat(u"#,##0");
  edit->SetAsInteger(1234);
  other->SetText(u"1,234");
  auto* button = new TButton(form.get());  // holds the focus, so that neither edit shows a selection
  button->SetParent(form.get());
  button->SetBounds(10, 90, 80, 24);
  form->Show();
  // A focused number field would also drop its comma, and the two texts could no longer be
  // compared.
  button->SetFocus();
  Application().ProcessMessages();
  auto [numFirst, numLast] = inkColumns(edit);
  auto [textFirst, textLast] = inkColumns(other);
  // Without ink both ends are -1 and the width comparison below would hold as 0 == 0, so empty
  // pictures are ruled out first.
  ASSERT_GE(numFirst, 0);
  ASSERT_GE(textFirst, 0);
  EXPECT_GT(numFirst, edit->ClientWidth() / 2);
  EXPECT_GE(numLast, edit->ClientWidth() - 6);
  EXPECT_LT(textLast, other->ClientWidth() / 2);
  EXPECT_EQ(numLast - numFirst, textLast - textFirst) << "the same text, only placed apart";
}

}  // namespace
}  // namespace wz
