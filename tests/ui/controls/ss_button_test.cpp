/*
 * Drives TssButton and its base TssOrgButtonHost3 through properties, mouse messages and painted
 * pictures, and checks what comes back. A test usually places a button with Button, then reads its
 * properties or paints the form with Shot and counts colours inside the rectangle that GlyphRect
 * works out. The glyph cache, the installed style, the main form and the help handler are shared
 * by the whole process, so a test that touches one of them must put it back before it ends.
 */
#include "ui/controls/ss_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/window_manager.h"
#include "tests/ui/controls/control_fixture.h"

namespace wz {
namespace {

constexpr TColor kGlyphGreen = 0x008000;  // the check marks of the OK and Yes sheets
constexpr TColor kOlive = 0x008080;

class SsButtonTest : public ControlTest {
protected:
  // The kind is set last, once the button has its parent and bounds. The form owns the button, so
  // a test need not delete it unless it must be gone earlier.
  TssButton* Button(int left, int top, int width, int height, TssBitBtnKind kind = TssBitBtnKind::bkCustom) {
    TssButton* b = Place<TssButton>(left, top, width, height);
    b->SetKind(kind);
    return b;
  }
  // Where the button draws its glyph when it is neither focused nor down: inside the raised frame.
  static TRect GlyphRect(TssButton* b) {
    // A 2 pixel frame comes off each side, so a 100 x 30 button lays its glyph out in (2, 2) to
    // (98, 28). The caption is measured on the same canvas, which therefore needs the button's
    // font first.
    TRect inner = b->ClientRect();
    inner.Inflate(-2, -2);
    TPoint pos;
    TRect text;
    TCanvas& c = b->Canvas();
    c.Font = b->Font();
    b->ButtonGlyph().CalcButtonLayout(c, inner, {0, 0}, b->Caption(), b->Layout(), b->Margin(), b->Spacing(), pos,
                                      text);
    // The images lie side by side in the sheet: 36 pixels with two glyphs make one image 18 wide.
    // The offset then turns button coordinates into those of the form's picture.
    TRect r = Bounds(pos.X, pos.Y, b->Glyph().Width() / b->NumGlyphs(), b->Glyph().Height());
    r.Offset(b->Left(), b->Top());
    return r;
  }
  // A sheet of one 18 x 18 image: olive with a black square from (6, 6) to (12, 12).
  static void BlackSquareSheet(TBitmap& sheet) {
    sheet.SetSize(18, 18);
    sheet.Canvas().Brush = TBrush{kOlive, TBrushStyle::bsSolid};
    sheet.Canvas().FillRect({0, 0, 18, 18});
    sheet.Canvas().Brush = TBrush{clBlack, TBrushStyle::bsSolid};
    sheet.Canvas().FillRect({6, 6, 12, 12});
  }
};

TEST_F(SsButtonTest, SheetSizesCountTheirImagesAndSettersKeepTheirLimits) {
  TssButton* b = Button(0, 0, 90, 30);
  // The rows depend on their order. 36 / 18 gives 2 and 72 / 18 gives 4; 40 does not divide by 18,
  // so the 4 of the row before stays; 90 / 18 gives 5, more than the limit of four, and falls back
  // to 1.
  const struct {
    int width, height, glyphs;
  } sheets[] = {{36, 18, 2}, {72, 18, 4}, {40, 18, 4} /* not a whole multiple: kept */, {90, 18, 1} /* 5: one */};
  for (auto s : sheets) {
    TBitmap sheet(s.width, s.height);
    b->SetGlyph(&sheet);
    EXPECT_EQ(b->NumGlyphs(), s.glyphs) << s.width << "x" << s.height;
  }
  // Values out of range are pulled to the nearest limit: 5 glyphs become 4, and a margin of -2
  // becomes -1, the automatic margin.
  b->SetNumGlyphs(5);
  EXPECT_EQ(b->NumGlyphs(), 4);
  b->SetMargin(-2);
  EXPECT_EQ(b->Margin(), -1);
  b->SetMargin(3);
  EXPECT_EQ(b->Margin(), 3);
}

TEST_F(SsButtonTest, KindsBringTheirCaptionGlyphResultAndRoles) {
  const struct {
    TssBitBtnKind kind;
    const char16_t* caption;
    TModalResult result;
    bool isDefault, isCancel;
  } kinds[] = {
      {TssBitBtnKind::bkOK, u"OK", mrOk, true, false},
      {TssBitBtnKind::bkCancel, u"ｷｬﾝｾﾙ", mrCancel, false, true},
      {TssBitBtnKind::bkHelp, u"ﾍﾙﾌﾟ(&H)", mrNone, false, false},
      {TssBitBtnKind::bkYes, u"はい(&Y)", mrYes, true, false},
      {TssBitBtnKind::bkNo, u"いいえ(&N)", mrNo, false, true},
      {TssBitBtnKind::bkClose, u"閉じる(&C)", mrNone, false, false},
      {TssBitBtnKind::bkAbort, u"中止(&A)", mrAbort, false, false},
      {TssBitBtnKind::bkRetry, u"再試行(&R)", mrRetry, false, false},
      {TssBitBtnKind::bkIgnore, u"無視(&I)", mrIgnore, false, false},
      {TssBitBtnKind::bkAll, u"すべて", mrAll, false, false},
  };
  for (auto k : kinds) {
    TssButton* b = Button(0, 0, 90, 30, k.kind);
    EXPECT_EQ(b->Caption(), k.caption);
    EXPECT_EQ(b->ModalResult, k.result) << ToUtf8(k.caption);
    EXPECT_EQ(b->Default(), k.isDefault) << ToUtf8(k.caption);
    EXPECT_EQ(b->Cancel, k.isCancel) << ToUtf8(k.caption);
    EXPECT_EQ(b->Glyph().Width(), 36) << ToUtf8(k.caption);
    EXPECT_EQ(b->Glyph().Height(), 18) << ToUtf8(k.caption);
    EXPECT_EQ(b->NumGlyphs(), 2) << ToUtf8(k.caption);
    EXPECT_EQ(b->Glyph().PixelFormat(), TPixelFormat::pf4bit) << ToUtf8(k.caption);
    EXPECT_EQ(b->ButtonGlyph().TransparentColor(), kOlive) << ToUtf8(k.caption);
    // Deleted so that the next kind starts without a second button on the form claiming the
    // default or cancel role.
    delete b;
  }
}

TEST_F(SsButtonTest, AKindReadsCustomOnceTheButtonNoLongerMatchesIt) {
  // Each change breaks one thing the OK kind had set. The first row changes nothing and proves
  // that Kind still reads OK while they all match.
  const struct {
    const char* change;
    void (*apply)(TssOrgButtonHost3*);
  } changes[] = {
      {"nothing", [](TssOrgButtonHost3*) {}},
      {"modal result", [](TssOrgButtonHost3* b) { b->ModalResult = mrYes; }},
      {"default", [](TssOrgButtonHost3* b) { b->SetDefault(false); }},
      {"cancel", [](TssOrgButtonHost3* b) { b->Cancel = true; }},
      {"glyph",
       [](TssOrgButtonHost3* b) {
         TBitmap sheet(18, 18);
         b->SetGlyph(&sheet);
       }},
  };
  for (auto c : changes) {
    auto* b = Place<TssOrgButtonHost3>(0, 0, 90, 30);
    b->SetKind(TBitBtnKind::bkxOK);
    c.apply(b);
    // The lambdas capture nothing and are held as plain function pointers, so the row without a
    // change can be told by comparing pointers.
    bool unchanged = c.apply == changes[0].apply;
    EXPECT_EQ(b->Kind(), unchanged ? TBitBtnKind::bkxOK : TBitBtnKind::bkxCustom) << c.change;
    // Once custom, it stays custom when the values match again.
    b->ModalResult = mrOk;
    b->SetDefault(true);
    b->Cancel = false;
    EXPECT_EQ(b->Kind(), unchanged ? TBitBtnKind::bkxOK : TBitBtnKind::bkxCustom) << c.change;
    delete b;
  }
}

TEST_F(SsButtonTest, GlyphAndCaptionPlacesFollowLayoutMarginAndSpacing) {
  TssButton* b = Button(0, 0, 100, 30, TssBitBtnKind::bkOK);  // an 18 x 18 glyph, caption "OK"
  TCanvas& canvas = b->Canvas();
  canvas.Font = b->Font();
  // The x positions in the table take a caption 10 pixels wide for granted, so a font of another
  // width stops the test here.
  ASSERT_EQ(canvas.TextWidth(u"OK"), 10);
  const int th = canvas.TextHeight(u"OK");
  // In the first row 100 - 18 - 10 leaves 72, a third is 24, so the glyph starts at 24 and the
  // caption at 24 + 18 + 24 = 66. With a spacing of 4 the whole is 32 wide and starts at (100 -
  // 32) / 2 = 34. With a margin of 5 and automatic spacing, 77 pixels remain after the glyph, and
  // the caption starts at 23 + (77 - 10) / 2 = 56, rounded down.
  const struct {
    TButtonLayout layout;
    int margin, spacing;
    TRect client;
    const char16_t* caption;
    TPoint glyph;
    TPoint text;
  } cases[] = {
      // Margin and spacing both automatic: a third of the room each side and between.
      {TButtonLayout::blGlyphLeft, -1, -1, {0, 0, 100, 30}, u"OK", {24, 6}, {66, (30 - th + 1) / 2}},
      // Automatic margin: the whole centred.
      {TButtonLayout::blGlyphLeft, -1, 4, {0, 0, 100, 30}, u"OK", {34, 6}, {56, (30 - th + 1) / 2}},
      // Automatic spacing: the caption centred in the rest.
      {TButtonLayout::blGlyphLeft, 5, -1, {0, 0, 100, 30}, u"OK", {5, 6}, {56, (30 - th + 1) / 2}},
      {TButtonLayout::blGlyphRight, 5, 4, {0, 0, 100, 30}, u"OK", {77, 6}, {63, (30 - th + 1) / 2}},
      {TButtonLayout::blGlyphTop, 2, 1, {0, 0, 100, 60}, u"OK", {41, 2}, {45, 21}},
      {TButtonLayout::blGlyphBottom, 2, 1, {0, 0, 100, 60}, u"OK", {41, 40}, {45, 39 - th}},
      // The client's corner moves both.
      {TButtonLayout::blGlyphLeft, 5, 4, {3, 2, 103, 32}, u"OK", {8, 8}, {30, 2 + (30 - th + 1) / 2}},
      // No caption: no spacing, the glyph centred.
      {TButtonLayout::blGlyphLeft, -1, 4, {0, 0, 100, 30}, u"", {41, 6}, {}},
  };
  for (const auto& c : cases) {
    TPoint glyph;
    TRect text;
    b->ButtonGlyph().CalcButtonLayout(canvas, c.client, {0, 0}, c.caption, c.layout, c.margin, c.spacing, glyph, text);
    EXPECT_EQ(glyph, c.glyph) << static_cast<int>(c.layout) << " " << c.margin << " " << c.spacing;
    if (*c.caption) {
      EXPECT_EQ(text, Bounds(c.text.X, c.text.Y, 10, th)) << static_cast<int>(c.layout) << " " << c.margin;
    }
  }
}

TEST_F(SsButtonTest, NormalAndDisabledButtonsOnPixels) {
  form->SetColor(clBtnFace);
  TssButton* normal = Button(10, 10, 100, 30, TssBitBtnKind::bkOK);
  TssButton* disabled = Button(10, 60, 100, 30, TssBitBtnKind::bkOK);
  disabled->SetEnabled(false);
  TssButton* embossed = Button(150, 10, 60, 30);
  TBitmap sheet;
  BlackSquareSheet(sheet);
  embossed->SetGlyph(&sheet);
  embossed->SetEnabled(false);
  TCanvas& c = Shot();

  // The up image: the sheet's green, olive left out.
  TRect g = GlyphRect(normal);
  EXPECT_GT(CountColor(c, g, kGlyphGreen), 10);
  EXPECT_EQ(CountColor(c, g, kOlive), 0);
  TRect caption = Bounds(g.Right, 14, 104 - g.Right, 22);  // inside the frames
  EXPECT_GT(CountColor(c, caption, clBlack), 5);
  EXPECT_EQ(CountColor(c, caption, clBtnShadow), 0);

  // The sheet's disabled image in shadow and highlight; the caption drawn twice.
  TRect dg = GlyphRect(disabled);
  EXPECT_EQ(CountColor(c, dg, kGlyphGreen), 0);
  EXPECT_GT(CountColor(c, dg, clBtnShadow), 10);
  EXPECT_EQ(CountColor(c, dg, kOlive), 0);
  TRect dcaption = Bounds(dg.Right, 64, 104 - dg.Right, 22);
  EXPECT_EQ(CountColor(c, dcaption, clBlack), 0);
  TRect shadow = ColorBox(c, dcaption, clBtnShadow), highlight = ColorBox(c, dcaption, clBtnHighlight);
  ASSERT_FALSE(shadow.IsEmpty());
  EXPECT_EQ(highlight.Right, shadow.Right + 1);
  EXPECT_EQ(highlight.Bottom, shadow.Bottom + 1);

  // A one-image sheet is embossed from its black pixels: shadow in place, highlight one pixel
  // right and down.
  TRect eg = GlyphRect(embossed);
  EXPECT_EQ(ColorBox(c, eg, clBtnShadow), Bounds(eg.Left + 6, eg.Top + 6, 6, 6));
  EXPECT_EQ(CountColor(c, eg, clBtnShadow), 36);
  EXPECT_EQ(ColorBox(c, eg, clBtnHighlight), Bounds(eg.Left + 7, eg.Top + 7, 6, 6));
  // The highlight square is the shadow square moved by (1, 1). The two overlap in 5 x 5 pixels,
  // where the shadow wins, so 36 - 25 = 11 highlight pixels stay visible.
  EXPECT_EQ(CountColor(c, eg, clBtnHighlight), 11);
  EXPECT_EQ(CountColor(c, eg, clBlack), 0);
}

TEST_F(SsButtonTest, ACustomStylePaintsTheButtonThroughItsHook) {
  TStyleManager::TEST_InstallTestStyle();
  // The destructor takes the style away when the test leaves its scope, on a failure too; a style
  // left installed would change the painting of later tests.
  struct Restore {
    ~Restore() { TStyleManager::TEST_RemoveTestStyle(); }
  } restore;
  TssButton* b = Button(10, 10, 100, 30, TssBitBtnKind::bkOK);
  TCanvas& c = Shot();
  TColor face = static_cast<TColor>(TStyleManager::GetSystemColor(15));
  TColor text = static_cast<TColor>(TStyleManager::GetSystemColor(18));
  // (15, 13) is (5, 3) in the button: inside the frame and above the glyph, so the plain face
  // shows there.
  EXPECT_EQ(c.Pixel(15, 13), face);
  TRect g = GlyphRect(b);
  EXPECT_GT(CountColor(c, g, kGlyphGreen), 10);
  EXPECT_GT(CountColor(c, Bounds(g.Right, 12, 110 - g.Right, 26), text), 5);
}

TEST_F(SsButtonTest, StyledCaptionsTakeTheBidirectionalModesFlagsAndWordBreaks) {
  // The using-declarations open TextFlags and the constructors to the test. The probe has no owner
  // and no parent, so the flags are worked out without a form.
  struct TProbe : TssButton {
    using TssButton::TextFlags;
    using TssButton::TssButton;
  };
  const struct {
    TBiDiMode bidi;
    bool wrap;
    uint32_t flags;
  } cases[] = {{TBiDiMode::bdLeftToRight, false, 0},
               {TBiDiMode::bdLeftToRight, true, DT_WORDBREAK},
               {TBiDiMode::bdRightToLeft, true, DT_RIGHT | DT_RTLREADING | DT_WORDBREAK}};
  for (const auto& c : cases) {
    TProbe b(nullptr);
    b.BiDiMode = c.bidi;
    b.WordWrap = c.wrap;
    EXPECT_EQ(b.TextFlags(), c.flags);
  }
}

TEST_F(SsButtonTest, TheButtonAnswersItsSizeAsTheOwnerDrawnItemsAndItsGlyphsPalette) {
  TssButton* b = Button(10, 10, 90, 26);
  TMeasureItemStruct item;
  b->Perform(CN_MEASUREITEM, 0, reinterpret_cast<intptr_t>(&item));
  EXPECT_EQ(item.itemWidth, 90u);
  EXPECT_EQ(item.itemHeight, 26u);
  EXPECT_TRUE(b->GetPalette().empty());
  TBitmap glyph(16, 16);
  glyph.Palette = {0x000000, 0x00FF00};
  b->SetGlyph(&glyph);
  EXPECT_EQ(b->GetPalette(), (std::vector<uint32_t>{0x000000, 0x00FF00}));
}

TEST_F(SsButtonTest, UnderACustomStyleTheHoveredButtonDrawsItsHotFace) {
  TStyleManager::TEST_InstallTestStyle();
  struct Restore {
    ~Restore() { TStyleManager::TEST_RemoveTestStyle(); }
  } restore;
  TssButton* b = Button(10, 10, 100, 30, TssBitBtnKind::bkOK);
  TColor face = static_cast<TColor>(TStyleManager::GetSystemColor(15));
  // Each call paints the form anew, so a change of hover shows up. The first call also puts the
  // form on screen before the pointer moves over it.
  auto pixel = [&] { return Shot().Pixel(15, 13); };
  auto move = [&](TControl* over, TPoint p) {
    THeadlessInput::MoveTo(over, p);
    Application().ProcessMessages();
  };
  EXPECT_EQ(pixel(), face);
  move(b, {40, 15});
  EXPECT_NE(pixel(), face);
  move(form.get(), {250, 150});
  EXPECT_EQ(pixel(), face);
}

TEST_F(SsButtonTest, ExitKindsCloseTheApplicationsFormsWithoutOnClick) {
  // Clicking bkExitToMain closes the other forms and spares the main one; bkAllExit closes the
  // main form too, as the last.
  const struct {
    TssBitBtnKind kind;
    bool onForm;
    std::vector<String> closed;
    int clicks;
  } cases[] = {
      {TssBitBtnKind::bkExitToMain, true, {u"first", u"second"}, 0},
      {TssBitBtnKind::bkAllExit, true, {u"first", u"second", u"main"}, 0},
      // Not on a form: a close button with nothing to close.
      {TssBitBtnKind::bkExitToMain, false, {}, 1},
  };
  for (const auto& c : cases) {
    std::vector<String> closed;
    std::vector<TForm*> forms;
    for (const char16_t* name : {u"main", u"first", u"second"}) {
      auto* f = new TForm(&Application());
      f->SetName(name);
      f->OnClose = [&closed, f](TObject*, TCloseAction&) { closed.push_back(f->Name()); };
      f->Show();
      forms.push_back(f);
    }
    Application().MainForm = forms[0];
    // The owner is a form in every row; having a parent is what decides. Without one the exit kind
    // closes nothing and acts as a normal click.
    TssButton* b = new TssButton(forms[1]);
    if (c.onForm) b->SetParent(forms[1]);
    b->SetKind(c.kind);
    int clicks = 0;
    b->OnClick = [&clicks](TObject*) { ++clicks; };
    b->Click();
    EXPECT_EQ(closed, c.closed) << static_cast<int>(c.kind) << c.onForm;
    EXPECT_EQ(clicks, c.clicks) << static_cast<int>(c.kind) << c.onForm;
    // Cleared first so that the application does not keep a pointer to a deleted form. Deleting
    // the second form in the list also frees the button it owns.
    Application().MainForm = nullptr;
    for (TForm* f : forms) delete f;
  }
}

TEST_F(SsButtonTest, AHelpButtonShowsTheNearestHelpContextInsteadOfItsClick) {
  std::vector<intptr_t> contexts;
  // The handler holds references to locals of this test, so Restore, declared after them, clears
  // it before they go out of scope.
  Application().OnHelp = [&](uint16_t command, intptr_t data, bool&) {
    EXPECT_EQ(command, HELP_CONTEXT);
    contexts.push_back(data);
    return true;
  };
  struct Restore {
    ~Restore() { Application().OnHelp = nullptr; }
  } restore;
  TssButton* b = Button(10, 10, 90, 25, TssBitBtnKind::bkHelp);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  // The button's own context comes first, so 7 wins over the form's 3. With 0 on the button the
  // form's 3 is shown, and with 0 on both there is no help to show and OnClick runs once.
  struct Case {
    THelpContext own, form;
    std::vector<intptr_t> shown;
    int clicks;
  } cases[] = {{7, 3, {7}, 0}, {0, 3, {3}, 0}, {0, 0, {}, 1}};
  for (const Case& c : cases) {
    contexts.clear();
    clicks = 0;
    b->SetHelpContext(c.own);
    form->SetHelpContext(c.form);
    THeadlessInput::Click(b);
    Application().ProcessMessages();
    EXPECT_EQ(contexts, c.shown) << c.own << "/" << c.form;
    EXPECT_EQ(clicks, c.clicks) << c.own << "/" << c.form;
  }
}

TEST_F(SsButtonTest, LeavingAnExitKindForCloseGivesTheCloseCaptionAndGlyphBack) {
  TssButton* b = Button(0, 0, 120, 30, TssBitBtnKind::bkAllExit);
  EXPECT_EQ(b->Caption(), u"プログラムの終了(&X)");
  EXPECT_TRUE(b->Glyph().Empty());
  b->SetKind(TssBitBtnKind::bkExitToMain);
  EXPECT_EQ(b->Caption(), u"処理終了(&Q)");
  b->SetKind(TssBitBtnKind::bkClose);
  EXPECT_EQ(b->Caption(), u"閉じる(&C)");
  EXPECT_EQ(b->Glyph().Width(), 36);
  // Both classes have a Kind, with different enumerations. The cast reaches the base one, which
  // has to agree that the button is a close button again.
  EXPECT_EQ(static_cast<TssOrgButtonHost3*>(b)->Kind(), TBitBtnKind::bkxClose);
}

TEST_F(SsButtonTest, ADoubleClickPressesTheButtonTwice) {
  TssButton* b = Button(10, 10, 80, 30);
  int clicks = 0;
  b->OnClick = [&clicks](TObject*) { ++clicks; };
  form->Show();
  intptr_t at = MakeLParam(20, 10);
  // On a quick second press the system sends WM_LBUTTONDBLCLK in place of the second
  // WM_LBUTTONDOWN. The button has to take it as a press, or the last release would give no second
  // click.
  for (uint32_t msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    SendMessage(b->Handle(), msg, 0, at);
  EXPECT_EQ(clicks, 2);
}

TEST_F(SsButtonTest, ButtonsShareGlyphListsAndReuseFreedSlots) {
  TssButton* ok = Button(0, 0, 90, 30, TssBitBtnKind::bkOK);
  TssButton* cancel = Button(0, 40, 90, 30, TssBitBtnKind::bkCancel);
  Shot();
  ASSERT_NE(TEST_GlyphCache(), nullptr);
  // Both sheets have 18 x 18 images, so the two buttons use one list, and painting them in their
  // up state has put two images in it.
  TGlyphList* list = ok->ButtonGlyph().GlyphList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(cancel->ButtonGlyph().GlyphList(), list);
  EXPECT_EQ(list->Count(), 2);
  // The up image exists already, so this returns its index. Deleting the button gives that slot
  // back, and the next image of the same size takes it.
  int freed = ok->ButtonGlyph().CreateButtonGlyph(TButtonState::bsUp);
  delete ok;
  EXPECT_EQ(list->Count(), 1);
  TssButton* yes = Button(0, 80, 90, 30, TssBitBtnKind::bkYes);
  EXPECT_EQ(yes->ButtonGlyph().CreateButtonGlyph(TButtonState::bsUp), freed);
  delete yes;
  delete cancel;
  // The last button to go takes the whole cache with it, which holds as long as no other button
  // with a glyph is alive.
  EXPECT_EQ(TEST_GlyphCache(), nullptr);
}

}  // namespace
}  // namespace wz
