// The dialogs on the suite's forms open at the form width the suite remembers, as its forms do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/vcl/canvas.h"
#include "platform/vcl/screen.h"
#include "ui/controls/ss_edit.h"
#include "ui/dialogs/markup_text.h"
#include "ui/dialogs/ss_msg_dlg.h"
#include "ui/dialogs/window_pixels.h"
#include "ui/dialogs/wzi_msg_box.h"
#include "ui/forms/form_size_mem.h"
#include "ui/forms/forms_fixture.h"
#include "ui/forms/page_control.h"
#include "ui/forms/sample_form.h"

namespace wz {
namespace {

using K = TssMDialogBtnKind;

// All three channels must be under 100, so red ink, or a grey edge pixel of 100 and more, does not
// count as text.
bool Dark(TColor c) { return (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100; }

// Rows of the control that hold dark ink: the drawn height of its text.
int InkRows(TCustomForm& form, TControl* control) {
  // The picture covers the whole window, so a client point is found in it by going to screen
  // coordinates and taking off the form's Left and Top.
  TBitmap* image = form.WindowImage();
  TPoint at = control->ClientToScreen({0, 0});
  int first = -1, last = -1;
  for (int y = 0; y < control->Height(); ++y)
    for (int x = 0; x < control->Width(); ++x)
      if (Dark(image->Canvas().Pixel(at.X - form.Left() + x, at.Y - form.Top() + y))) {
        // The first inked row is kept while the last one moves on with each further row; one dark
        // pixel settles a row, hence the break.
        if (first < 0) first = y;
        last = y;
        break;
      }
  // Both ends count: ink from row 4 to row 15 gives 12. A control without dark ink gives 0.
  return first < 0 ? 0 : last - first + 1;
}

// What a shown message dialog measured.
struct Measured {
  int clientWidth = 0, clientHeight = 0, fontHeight = 0, buttonWidth = 0, buttonHeight = 0, ink = 0;
  int top = 0, left = 0;
};

// Show measures a dialog from inside its modal loop, where the form exists; the tests compare the
// copied numbers after it has closed.
class DialogZoomTest : public test::FormsTest {
protected:
  Measured Show(TssMessageDialog& dialog) {
    Measured seen;
    // The script runs during Execute below and fills the local by reference. If another form is
    // active, the zeros stay and the test is marked as failed.
    UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
      auto* form = dynamic_cast<TfmMDialog*>(Screen().ActiveForm());
      if (!form) {
        ADD_FAILURE() << "no message dialog is active";
        return std::nullopt;
      }
      TssButton* ok = form->Button(K::dbkOk);
      seen = {form->ClientWidth(), form->ClientHeight(), form->MsgLabel()->Font().Height(),
              ok->Width(),         ok->Height(),         InkRows(*form, form->MsgLabel()),
              form->Top(),         form->Left()};
      // Answers with the button at index 0, the OK button that Configure put there alone.
      return 0;
    });
    dialog.Execute();
    // The script refers to a local of this call, so it is taken away before the call returns.
    UiDriver::SetScript(nullptr);
    return seen;
  }
  static void Configure(TssMessageDialog& dialog) {
    dialog.Msg = u"給与データを更新しました。";
    dialog.SetButtons(BtnKinds({K::dbkOk}));
    dialog.DefaultButton = K::dbkOk;
  }
};

// Rounds to the nearest pixel, halves away from zero: 90 at width 1000 is 112.5 and gives 113, and
// -16 at 1200 gives -24.
int Scaled(int v, int width) { return static_cast<int>(std::lround(v * width / 800.0)); }

TEST_F(DialogZoomTest, MessageDialogOnASuiteFormTakesTheRememberedWidth) {
  Measured base;
  // 800 has to come first, because its measurements become the base that the ink of the wider
  // showings is divided by.
  for (int width : {800, 1000, 1200}) {
    // The width is written before the owner is built; the assertion below makes sure that the form
    // took it up.
    WriteSizeFile(width, 40, 60);
    test::TSampleDialog owner(nullptr);
    ASSERT_EQ(owner.NowFormWidth(), width);
    TssMessageDialog dialog(&owner);
    Configure(dialog);
    Measured seen = Show(dialog);
    if (width == 800) base = seen;
    SCOPED_TRACE(width);
    EXPECT_EQ(seen.clientWidth, Scaled(300, width));
    EXPECT_EQ(seen.clientHeight, Scaled(96, width));
    EXPECT_EQ(seen.buttonWidth, Scaled(90, width));
    EXPECT_EQ(seen.buttonHeight, Scaled(25, width));
    EXPECT_EQ(seen.fontHeight, Scaled(-16, width));
    // The text is drawn larger by the zoom, not just laid out wider.
    const double ratio = static_cast<double>(seen.ink) / base.ink;
    // Glyphs end on whole pixel rows, so the ratio can only come near 1.25 or 1.5; at 800 the
    // dialog is compared with itself.
    EXPECT_NEAR(ratio, width / 800.0, 0.15);
  }
}

TEST_F(DialogZoomTest, DesignedPositionIsZoomedAndRelativeToTheOwningForm) {
  // At 1024 the factor is 1.28: 10 becomes 12.8 and rounds to 13, 20 becomes 25.6 and rounds to
  // 26.
  const struct { int width, top, left; } cases[] = {{800, 10, 20}, {1024, 13, 26}};
  for (const auto& c : cases) {
    WriteSizeFile(c.width, 50, 100);
    test::TSampleDialog owner(nullptr);
    TssMessageDialog dialog(&owner);
    Configure(dialog);
    // A new option stands for the screen centre, so the designed position has to be chosen for Top
    // and Left to count.
    dialog.PosOption().SetPosition(TPosition::poDesigned);
    dialog.PosOption().Top = 10;
    dialog.PosOption().Left = 20;
    Measured seen = Show(dialog);
    EXPECT_EQ(seen.top, owner.Top() + c.top) << c.width;
    EXPECT_EQ(seen.left, owner.Left() + c.left) << c.width;
  }
}

TEST_F(DialogZoomTest, EachShowingTakesTheWidthRememberedThen) {
  test::TSampleDialog owner(nullptr);
  TssMessageDialog dialog(&owner);
  Configure(dialog);
  // One dialog object is shown three times. Its button goes from 90 to 135 and back to 90, so a
  // showing must not start from the sizes the last one left.
  EXPECT_EQ(Show(dialog).buttonWidth, 90);
  owner.ChangeSize(1200);
  EXPECT_EQ(Show(dialog).buttonWidth, 135);
  owner.ChangeSize(800);
  EXPECT_EQ(Show(dialog).buttonWidth, 90);
}

// A form of the suite's report family: not a base form, so no form-size memory exists for it.
class TssQRepFmBase : public TForm {
  WZ_CLASS(TssQRepFmBase, TForm)
public:
  TssQRepFmBase() : TForm(nullptr) { SetBounds(0, 0, 640, 480); }
};

TEST_F(DialogZoomTest, DialogWithoutASuiteFormMakesTheMemoryForItsOwnTimeOnly) {
  WriteSizeFile(1024, 0, 0);
  TssQRepFmBase report;
  TssMessageDialog dialog(&report);
  Configure(dialog);
  // 90 * 1024 / 800 is 115.2, so the remembered width was used although the owner is no base form.
  EXPECT_EQ(Show(dialog).buttonWidth, 115);
  EXPECT_EQ(FormSizeMem(), nullptr);
  // On a plain form the dialog does not zoom at all.
  TForm plain(nullptr);
  // The size file still says 1024 here; the button keeps its 90 because of the kind of owner, not
  // for want of a remembered width.
  TssMessageDialog other(&plain);
  Configure(other);
  EXPECT_EQ(Show(other).buttonWidth, 90);
  EXPECT_EQ(FormSizeMem(), nullptr);
}

// The library's message box and its base, at the remembered width of the suite's forms.
class TEditsDialog : public TfmiWzWinBase {
  WZ_CLASS(TEditsDialog, TfmiWzWinBase)
public:
  struct Digits {
    int seisu, syosu;
  };
  // The base is built with its creation deferred, and AfterConstruction is called last, when the
  // edits, the pages and the labels are all in place.
  TEditsDialog(std::initializer_list<Digits> digits) : TfmiWzWinBase(nullptr, TDeferCreate{}) {
    for (Digits d : digits) {
      auto* edit = new TssEdit(this);
      edit->SetParent(this);
      edit->SetInputMode(TInputMode::imNumeric);
      edit->SetMaxLenSeisu(d.seisu);
      edit->SetMaxLenSyosu(d.syosu);
      // A minimum that the test expects to find replaced by 0; starting from 0 would prove
      // nothing.
      edit->SetNumLimitMin(-5);
      edits.push_back(edit);
    }
    text = new TssEdit(this);
    text->SetParent(this);
    pages = new TssPageControl(this);
    pages->SetParent(this);
    pages->SetBounds(8, 8, 300, 200);
    auto* sheet = new TssTabSheet(this);
    sheet->SetPageControl(pages);
    pages->SetColor(static_cast<TColor>(0x00E0F0FF));
    onSheet = new TssLabel(this);
    onSheet->SetParent(sheet);
    onSheet->SetParentColor(true);
    ownColour = new TssLabel(this);
    ownColour->SetParent(sheet);
    // This label has a colour of its own and must keep it, while the one above follows the parent
    // and must end with the colour of the pages.
    ownColour->SetColor(clLime);
    AfterConstruction();
  }
  std::vector<TssEdit*> edits;
  TssEdit* text;  // a text edit has no range
  TssPageControl* pages;
  TssLabel* onSheet;
  TssLabel* ownColour;
};

TEST_F(DialogZoomTest, LibraryDialogLimitsItsNumericEditsAndTakesItsPagesColour) {
  TEditsDialog dialog({{3, 2}, {5, 0}, {2, 4}, {2, 5}});
  // Three whole digits and two decimals allow up to 999.99, five and none up to 99999. With two
  // and five the limit is 100, not 99.99999.
  const Extended expected[] = {999.99L, 99999, 99.9999L, 100};
  for (size_t i = 0; i < dialog.edits.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(dialog.edits[i]->NumLimitMax()), static_cast<double>(expected[i]), 1e-9) << i;
    EXPECT_EQ(dialog.edits[i]->NumLimitMin(), 0) << i;
  }
  EXPECT_EQ(dialog.text->NumLimitMax(), 0);
  EXPECT_EQ(dialog.onSheet->Color(), dialog.pages->Color());
  EXPECT_EQ(dialog.ownColour->Color(), clLime);
}

TEST_F(DialogZoomTest, MessageBoxOpensAtTheRememberedWidthAndFollowsItLater) {
  // 1280 is 1.6 times the design width, so 100 by 25 becomes 160 by 40 and the gap of 20 becomes
  // 32.
  WriteSizeFile(1280, 0, 0);
  TfmiWzWinBase owner(nullptr);
  ASSERT_EQ(owner.NowFormWidth(), 1280);
  struct Seen {
    int dammyWidth, dammyHeight, buttonWidth, buttonHeight, gap, lineInk;
  };
  // Opens the warning once and measures it while it is shown. If the message box is not the active
  // form, the zeros stay and the comparisons below fail.
  auto show = [&] {
    Seen seen{};
    UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
      auto* box = dynamic_cast<TfmiMsgBox*>(Screen().ActiveForm());
      if (!box) return std::nullopt;
      const auto& b = box->Buttons();
      seen = {box->btnDammy->Width(),
              box->btnDammy->Height(),
              b[0]->Width(),
              b[0]->Height(),
              b[1]->Left() - b[0]->Left() - b[0]->Width(),
              InkRows(*box, box->img)};
      // Index 0 presses the first button, which ends the modal call below.
      return 0;
    });
    owner.ShowWarnQuery(u"確認", u"更新しますか。", 0, {u"はい", u"いいえ"});
    return seen;
  };
  Seen wide = show();
  EXPECT_EQ(wide.dammyWidth, 160);
  EXPECT_EQ(wide.dammyHeight, 40);
  // Above 1024 the buttons take the reference button's height; the row's gap is 20 zoomed.
  EXPECT_EQ(wide.buttonWidth, 160);
  EXPECT_EQ(wide.buttonHeight, 40);
  EXPECT_EQ(wide.gap, 32);
  // The same owner changes its width between the showings, so the second box must follow the width
  // of that moment.
  owner.ChangeSize(800);
  Seen design = show();
  EXPECT_EQ(design.dammyWidth, 100);
  EXPECT_EQ(design.buttonWidth, 100);
  EXPECT_EQ(design.gap, 20);
  EXPECT_NEAR(static_cast<double>(wide.lineInk) / design.lineInk, 1.6, 0.25);
}

TEST_F(DialogZoomTest, MarkupScalesItsMarginAndLineGapByTheRememberedWidth) {
  TFont font;
  font.SetName(u"ＭＳ ゴシック");
  font.SetSize(12);
  // The scaled values are cut, not rounded: at 1024, 10 gives 12.8 and becomes 12, 5 gives 6.4 and
  // becomes 6. 1366 is no zoom width and leaves both as they are.
  const struct { int width, margin, gap; } cases[] = {{800, 10, 5}, {1024, 12, 6}, {1600, 20, 10}, {1366, 10, 5}};
  for (const auto& c : cases) {
    WriteSizeFile(c.width, 0, 0);
    // Lives while the texts are drawn, since the drawing calls are given no width.
    test::TSampleDialog suiteForm(nullptr);
    TImage one(nullptr), two(nullptr);
    DrawMarkupText(&one, u"a", clWhite, &font, 10);
    DrawMarkupText(&two, u"a\nb", clWhite, &font, 10);
    // Without its two margins the one-line image is one line high; the second text must add just
    // that and the gap.
    const int line = one.Height() - 2 * c.margin;
    EXPECT_EQ(one.Width(), 2 * c.margin + one.Canvas().TextWidth(u"a")) << c.width;
    EXPECT_EQ(two.Height() - one.Height(), line + c.gap) << c.width;
  }
}

}  // namespace
}  // namespace wz
