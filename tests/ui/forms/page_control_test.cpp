/*
 * Builds a small dialog around a three-page control, changes its captions, colours, tab sides,
 * zoom or style, and checks the tab lists, indexes, sizes and painted pixels that follow. Pixel
 * checks go through the parent form: a client point is turned into a point of the form's window
 * picture and read there. The styled tests keep a test style installed from set-up to tear-down.
 * The tests of captions on side tabs work on a copied picture, so their form is already gone when
 * the ink is measured.
 */
#include "ui/forms/page_control.h"

#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/style_service.h"
#include "support/pixels.h"
#include "tests/ui/forms/forms_fixture.h"
#include "tests/ui/forms/sample_form.h"
#include "ui/controls/ss_zoom_font.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/scale_ctrl.h"
#include "wzeinfo/errors.h"

namespace wz::test {
namespace {

// The form owns the page control and the sheets, so the pointers here are borrowed. The vector
// keeps the order of creation: after a page has been moved, sheets[0] is still the page captioned
// 基本, wherever its tab now stands.
class TPagesForm : public TssDlgFmBase {
  WZ_CLASS(TPagesForm, TssDlgFmBase)
public:
  explicit TPagesForm(TComponent* owner) : TssDlgFmBase(owner) {
    SetBounds(0, 0, 500, 400);
    pages = new TssPageControl(this);
    pages->SetParent(this);
    pages->SetBounds(10, 10, 400, 300);
    for (const char16_t* caption : {u"基本", u"家族", u"住所"}) {
      auto* sheet = new TssTabSheet(this);
      // Joining the page control gives the sheet its place after the earlier ones, so the order of
      // the captions becomes the order of pages and tabs.
      sheet->SetPageControl(pages);
      sheet->SetCaption(caption);
      sheet->SetColor(clBtnFace);
      sheets.push_back(sheet);
    }
    pages->SetActivePage(sheets[0]);
    // Called by hand and last, when the pages exist, because C++ runs no hook of its own after a
    // constructor.
    AfterConstruction();
  }
  TssPageControl* pages;
  std::vector<TssTabSheet*> sheets;
};

class PageControlTest : public FormsTest {
public:
  static constexpr const char16_t* kDefaultTurn = u"";  // the control's own TurnString
};

// The pixel at a point of the control's client area, from its form's window picture.
TColor PixelAt(TWinControl* control, int x, int y) {
  // The picture covers the whole window of the form, not just its client area, so the point goes
  // through the screen: subtracting the form's corner leaves the title bar and borders counted in.
  TCustomForm* form = GetParentForm(control);
  TPoint p = control->ClientToScreen({x, y});
  return form->WindowImage()->Canvas().Pixel(p.X - form->Left(), p.Y - form->Top());
}

// The control's client area as painted on its form.
std::unique_ptr<TBitmap> Picture(TWinControl* control) {
  // The picture is a copy owned by the caller and stays valid after the form is destroyed, unlike
  // the image, which belongs to the form.
  TCustomForm* form = GetParentForm(control);
  TBitmap* image = form->WindowImage();
  TPoint at = control->ClientToScreen({0, 0});
  auto picture = std::make_unique<TBitmap>(control->ClientWidth(), control->ClientHeight());
  picture->Canvas().CopyRect(
      {0, 0, control->ClientWidth(), control->ClientHeight()}, image->Canvas(),
      Bounds(at.X - form->Left(), at.Y - form->Top(), control->ClientWidth(), control->ClientHeight()));
  return picture;
}

// The style is installed through static calls and so does not go away with a form. It goes in
// after the base set-up and comes out before the base tear-down, which also runs when an assertion
// ends the test early.
class StyledPageControlTest : public PageControlTest {
protected:
  void SetUp() override {
    PageControlTest::SetUp();
    TStyleManager::TEST_InstallTestStyle();
  }
  void TearDown() override {
    TStyleManager::TEST_RemoveTestStyle();
    PageControlTest::TearDown();
  }
};

TEST_F(PageControlTest, PagesShowOneAtATimeThroughTheirTabs) {
  TPagesForm form(nullptr);
  TssPageControl& pages = *form.pages;
  EXPECT_EQ(pages.Tabs, (std::vector<String>{u"基本", u"家族", u"住所"}));
  EXPECT_TRUE(form.sheets[0]->Visible());
  // Neither call changes the active page, which is still the first, so the step forward from there
  // ends on the second. Had the message moved it, the step would end on the third page; had the
  // tab index alone moved it, the step would wrap round to the first.
  pages.SetTabIndex(2);
  pages.Perform(TCM_SETCURSEL, 1, 0);
  pages.SelectNextPage(true);
  EXPECT_EQ(pages.ActivePage(), form.sheets[1]);
  EXPECT_TRUE(form.sheets[1]->Visible());
  EXPECT_FALSE(form.sheets[0]->Visible());

  form.sheets[2]->SetTabVisible(false);
  EXPECT_EQ(pages.Tabs, (std::vector<String>{u"基本", u"家族"}));
  EXPECT_EQ(form.sheets[2]->TabIndex(), -1);
  // The last argument asks for pages with a tab. With it the search passes over the third page and
  // wraps to the first; without it the hidden page counts as the next one.
  EXPECT_EQ(pages.FindNextPage(form.sheets[1], true, true), form.sheets[0]);
  EXPECT_EQ(pages.FindNextPage(form.sheets[1], true, false), form.sheets[2]);
  // With no page to start from, a forward search begins at the first page.
  EXPECT_EQ(pages.FindNextPage(nullptr, true, true), form.sheets[0]);
}

TEST_F(PageControlTest, PageIndexMovesThePageAndRefusesIndexesBeyondTheLast) {
  TPagesForm form(nullptr);
  // Caught by hand instead of with EXPECT_THROW, because the text with the refused index and the
  // valid range is checked too.
  try {
    form.sheets[0]->SetPageIndex(5);
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"5 は PageIndex 値として無効です。PageIndex は 0 から 2 まででなければなりません");
  }
  // The last index is allowed. The two pages behind close up: 家族 goes from 1 to 0 and 住所 from 2 to
  // 1.
  form.sheets[0]->SetPageIndex(2);
  EXPECT_EQ(form.pages->Tabs, (std::vector<String>{u"家族", u"住所", u"基本"}));
  EXPECT_EQ(form.sheets[0]->TabIndex(), 2);
}

TEST_F(PageControlTest, TwoLineCaptionsDrawTheTabsThemselvesAndMakeThemDeeper) {
  TPagesForm form(nullptr);
  TssPageControl& pages = *form.pages;
  EXPECT_FALSE(pages.IsOwnerDrawn());
  // One caption with a line break is enough to switch the whole control to drawing its own tabs.
  form.sheets[1]->SetCaption(u"家族\r\n扶養");
  EXPECT_TRUE(pages.IsOwnerDrawn());
  // The canvas must carry the control's font before it measures, or the height would be that of
  // another font. With a text height of 12 the unit is 14 and two lines make a tab 2 * 14 + 3 = 31
  // deep.
  pages.Canvas().Font = pages.Font();
  int unit = pages.Canvas().TextHeight(u"国") + 2;
  EXPECT_EQ(pages.TabHeight(), 2 * unit + 3);
  EXPECT_EQ(form.sheets[1]->Caption(), u"家族\r\n扶養");
}

TEST_F(PageControlTest, FullWidthTabsKeepTheHalfWidthCaption) {
  TPagesForm form(nullptr);
  form.sheets[0]->SetCaption(u"ABC");
  // The tabs then hold the converted text, so the caption as it was set has to be read from the
  // sheet and not from Tabs.
  form.pages->SetAnkToZenkaku(true);
  EXPECT_TRUE(form.pages->IsOwnerDrawn());
  EXPECT_EQ(form.sheets[0]->DummyCaption(), u"ＡＢＣ");
  EXPECT_EQ(form.pages->Tabs[0], u"ＡＢＣ");
  EXPECT_EQ(form.sheets[0]->Caption(), u"ABC");
}

TEST_F(PageControlTest, AColouredControlPaintsItsSelectedTabAndPage) {
  TPagesForm form(nullptr);
  form.pages->SetColor(static_cast<TColor>(0x00C0FFC0));
  EXPECT_TRUE(form.pages->IsOwnerDrawn());
  std::vector<int> drawn;
  form.pages->OnDrawTab = [&drawn](const TRect&, int index, bool) { drawn.push_back(index); };
  form.Show(kStayTop, 0);
  TBitmap* image = form.WindowImage();
  // The same point as PixelAt would find, worked out from the client area. Half the width
  // difference is one side border, and the height difference less one such border is the title
  // part. With differences of 16 and 39 the offsets are 8 and 31.
  TPoint page = form.pages->ClientToScreen({200, 150});
  TPoint origin = form.ClientToScreen({0, 0});
  int x = page.X - origin.X + (form.Width() - form.ClientWidth()) / 2;
  int y = page.Y - origin.Y + (form.Height() - form.ClientHeight() - (form.Width() - form.ClientWidth()) / 2);
  // The sheets are still in the face colour, so this pixel shows that the control's colour reaches
  // into its page.
  EXPECT_EQ(image->Canvas().Pixel(x, y), static_cast<TColor>(0x00C0FFC0));
  // One event for each tab means that showing the form and taking its picture painted the control
  // once; a second paint would have made it six.
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(PageControlTest, ATabControlInTheColourOfItsFormPaintsAsThePlatformsAndRaisesNoDrawEvent) {
  TPagesForm form(nullptr);
  auto* tabs = new TssTabControl(&form);
  tabs->SetParent(&form);
  tabs->SetBounds(10, 320, 300, 60);
  tabs->SetTabs({u"一", u"二"});
  // The platform's own control stands at the same place with the same parent and tabs, so position
  // and surroundings cannot cause a difference between the two pictures.
  auto* plain = new TTabControl(&form);
  plain->SetParent(&form);
  plain->SetBounds(10, 320, 300, 60);
  plain->SetTabs({u"一", u"二"});
  int events = 0;
  tabs->OnDrawTab = [&events](const TRect&, int, bool) { ++events; };
  form.Show(kStayTop, 0);
  TBitmap ours(300, 60), theirs(300, 60);
  // The two overlap exactly, so one is hidden while the other is copied.
  plain->SetVisible(false);
  TBitmap* image = form.WindowImage();
  ours.Canvas().CopyRect(
      {0, 0, 300, 60}, image->Canvas(),
      Bounds(tabs->ClientToScreen({0, 0}).X - form.Left(), tabs->ClientToScreen({0, 0}).Y - form.Top(), 300, 60));
  tabs->SetVisible(false);
  plain->SetVisible(true);
  // The picture is taken again because the visible control has changed since the first copy.
  image = form.WindowImage();
  theirs.Canvas().CopyRect(
      {0, 0, 300, 60}, image->Canvas(),
      Bounds(plain->ClientToScreen({0, 0}).X - form.Left(), plain->ClientToScreen({0, 0}).Y - form.Top(), 300, 60));
  // ASSERT stops at the first differing pixel; EXPECT could report up to 300 * 60 = 18000 of them.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(ours.Canvas().Pixel(x, y), theirs.Canvas().Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(events, 0);
}

TEST_F(PageControlTest, AColouredTabControlPaintsItsBodyAndSelectedTabAndKeepsItsSurroundings) {
  constexpr TColor kOwn = static_cast<TColor>(0x00FFE0C0), kPanel = static_cast<TColor>(0x00C0F0F0);
  struct Case {
    const char* what;
    TColor panel, tabs;
    size_t events;  // OnDrawTab only while the control's colour is not the face colour
  } cases[] = {
      {"own colour on a face-coloured panel", clBtnFace, kOwn, 2},
      {"own colour on a coloured panel", kPanel, kOwn, 2},
      {"face colour on a coloured panel", kPanel, clBtnFace, 0},
  };
  for (const Case& c : cases) {
    TPagesForm form(nullptr);
    auto* panel = new TssPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 310, 400, 60);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetColor(c.panel);
    auto* tabs = new TssTabControl(&form);
    tabs->SetParent(panel);
    tabs->SetBounds(10, 5, 300, 50);
    tabs->SetTabs({u"一", u"二"});
    tabs->SetColor(c.tabs);
    std::vector<int> drawn;
    tabs->OnDrawTab = [&drawn](const TRect&, int index, bool) { drawn.push_back(index); };
    form.Show(kStayTop, 0);
    (void)form.WindowImage();
    // Showing the form has already raised draw events. Clearing them here leaves just those of the
    // one repaint that follows.
    drawn.clear();
    tabs->Invalidate();
    TRect body = tabs->DisplayRect(), selected = tabs->TabRect(0), other = tabs->TabRect(1);
    // Face colours are system colour constants, while the picture holds real RGB values, so
    // expected colours are resolved before they are compared.
    auto rgb = [](TColor colour) { return static_cast<TColor>(ColorToRGB(colour)); };
    EXPECT_EQ(PixelAt(tabs, body.Left + 5, body.Top + 5), rgb(c.tabs)) << c.what;
    // Counted after the first pixel has been read, since taking the picture is what paints the
    // invalidated control.
    EXPECT_EQ(drawn.size(), c.events) << c.what;
    EXPECT_EQ(PixelAt(tabs, selected.Left + 2, selected.Top + 2), rgb(c.tabs)) << c.what;
    // The unselected tab stays in the face colour in all three cases: the control's colour joins
    // the body with the selected tab alone.
    EXPECT_EQ(PixelAt(tabs, other.Left + 3, other.Bottom - 1), rgb(clBtnFace)) << c.what;
    EXPECT_EQ(PixelAt(tabs, tabs->ClientWidth() - 5, 3), rgb(c.panel)) << c.what;  // beside the tabs
  }
}

TEST_F(PageControlTest, ZoomAndTheScaleRecorderKeepTabSizesInProportion) {
  TPagesForm form(nullptr);
  form.pages->SetTabHeight(20);
  form.pages->SetTabWidth(60);
  auto* line = new TssPanel(&form);  // a one-pixel separator
  line->SetParent(&form);
  line->SetBounds(10, 350, 400, 1);
  TScaleCtrl recorder;
  // The recorder compares sizes from before and after, so it has to store them before the bounds
  // change and apply them after it.
  recorder.StoreScaleInf(&form);
  form.pages->SetBounds(10, 10, 500, 450);  // the dialog's zoom made the control larger
  // The line was recorded one pixel high and must come back to that, although its height has been
  // doubled in the meantime.
  line->SetHeight(2);
  recorder.ChgScale();
  EXPECT_EQ(line->Height(), 1);
  EXPECT_EQ(form.pages->TabWidth(), 75);   // 60 * 500 div 400
  EXPECT_EQ(form.pages->TabHeight(), 30);  // 20 * 450 div 300
  // A control with automatic tab widths keeps them.
  form.pages->SetTabWidth(0);
  // Stored afresh, so that the 500 pixels of the first zoom are now the base for the change to
  // 600.
  recorder.StoreScaleInf(&form);
  form.pages->SetBounds(10, 10, 600, 450);
  recorder.ChgScale();
  EXPECT_EQ(form.pages->TabWidth(), 0);
}

TEST_F(PageControlTest, AnExceptionWhileRecordingEndsTheRecordingAndTheApplication) {
  // A local class can use a static variable of its function but not an ordinary local, hence the
  // static switch. It is off outside the one call that has to fail, so the registered part stays
  // harmless afterwards.
  static bool fail = false;
  struct TFailingPart : TScaleCtrlPart {
    void Record(TComponent*) override {
      if (fail) throw EInvalidOperation(u"broken grid");
    }
    void Apply() override {}
  };
  // The static initialiser registers the part once in the process, even when the test is repeated.
  static bool registered = [] {
    RegisterScaleCtrlPart([] { return std::make_unique<TFailingPart>(); });
    return true;
  }();
  (void)registered;
  TPagesForm form(nullptr);
  TScaleCtrl recorder;
  fail = true;
  // The exception does not reach the caller. What shows the failure is that the application is
  // marked as terminated.
  EXPECT_NO_THROW(recorder.StoreScaleInf(&form));
  fail = false;
  EXPECT_TRUE(Application().Terminated());
}

TEST_F(StyledPageControlTest, TheTabSpaceColourFillsTheStripBesideTheTabsOnEverySide) {
  constexpr TColor kSpace = static_cast<TColor>(0x0000C0FF);
  struct Case {
    TTabPosition side;
    int x, y;  // a point of the strip beyond the last tab, from the right or bottom when negative
  } cases[] = {{TTabPosition::tpTop, -10, 3},
               {TTabPosition::tpBottom, -10, -3},
               {TTabPosition::tpLeft, 3, -10},
               {TTabPosition::tpRight, -3, -10}};
  for (const Case& c : cases) {
    TPagesForm form(nullptr);
    auto* tabs = new TssTabControl(&form);
    tabs->SetParent(&form);
    tabs->SetBounds(10, 312, 300, 50);
    // A single short tab leaves the far end of the strip bare, which is where the sample points
    // lie.
    tabs->SetTabs({u"一"});
    form.Show(kStayTop, 0);
    for (TCustomTabControl* control :
         {static_cast<TCustomTabControl*>(form.pages), static_cast<TCustomTabControl*>(tabs)}) {
      const char* what = control == tabs ? "tab control" : "page control";
      control->SetTabPosition(c.side);
      // Negative coordinates count from the far edge: -10 on a client area 300 wide becomes 290.
      int x = c.x < 0 ? control->ClientWidth() + c.x : c.x, y = c.y < 0 ? control->ClientHeight() + c.y : c.y;
      // The loop sees both controls through their common base, while the colour setters are called
      // on the two concrete classes, so the cast picks the right one.
      auto setSpace = [&](bool use) {
        if (auto* p = dynamic_cast<TssPageControl*>(control)) {
          p->SetUseTabSpaceColor(use);
          p->SetTabSpaceColor(kSpace);
        } else {
          tabs->SetUseTabSpaceColor(use);
          tabs->SetTabSpaceColor(kSpace);
          tabs->Invalidate();
        }
      };
      setSpace(true);
      EXPECT_EQ(PixelAt(control, x, y), kSpace) << what << " side " << static_cast<int>(c.side);
      // Inside the body the style's colours stay.
      TRect body = control->DisplayRect();
      EXPECT_NE(PixelAt(control, body.Left + 5, body.Top + 5), kSpace);
      // Without seClient, or without UseTabSpaceColor, or without the style, the strip is the control's.
      control->SetStyleElements(seFont | seBorder);
      EXPECT_NE(PixelAt(control, x, y), kSpace) << what;
      // The checks without the colour take away one condition at a time and put it back before the
      // next, so that each pixel tells of that condition alone.
      control->SetStyleElements(seFont | seClient | seBorder);
      setSpace(false);
      EXPECT_NE(PixelAt(control, x, y), kSpace) << what;
      setSpace(true);
      // The style has to be back before the loop goes on, because the next control and side start
      // from a styled state.
      TStyleManager::TEST_RemoveTestStyle();
      control->Invalidate();
      EXPECT_NE(PixelAt(control, x, y), kSpace) << what;
      TStyleManager::TEST_InstallTestStyle();
      control->Invalidate();
    }
  }
}

TEST_F(StyledPageControlTest, AStyledPageShowsTheStylesTabBody) {
  TPagesForm form(nullptr);
  form.sheets[0]->SetColor(static_cast<TColor>(0x0080FF80));
  form.Show(kStayTop, 0);
  TColor face = static_cast<TColor>(TStyleManager::GetSystemColor(COLOR_BTNFACE));
  EXPECT_EQ(PixelAt(form.sheets[0], 20, 20), face);
  // Without seClient the style lets go of the page's surface, and the sheet's own colour shows,
  // which it had kept all the time.
  form.sheets[0]->SetStyleElements(seFont | seBorder);
  EXPECT_EQ(PixelAt(form.sheets[0], 20, 20), static_cast<TColor>(0x0080FF80));
}

TEST_F(PageControlTest, TheFramesExtraDepthFollowsTheZoomAndALonePageTurnsItBack) {
  struct Case {
    const char* what;
    int pages;
    TTabPosition side;
    bool zoomingForm;
    int zoomNowWidth;
    // The figures for a lone page fit the negated two-page depth, less 1 on the right and 2 at the
    // bottom: a depth of 2 gives -2, -3 and -4, and a depth of 0 gives -2 at the bottom.
    int plus;  // the extra depth of the strip
  } cases[] = {
      {"two pages", 2, TTabPosition::tpTop, false, 0, 2},
      {"one page, top", 1, TTabPosition::tpTop, false, 0, -2},
      {"one page, left", 1, TTabPosition::tpLeft, false, 0, -2},
      {"one page, bottom", 1, TTabPosition::tpBottom, false, 0, -4},
      {"one page, right", 1, TTabPosition::tpRight, false, 0, -3},
      {"a zooming form at no zoom width", 2, TTabPosition::tpTop, true, 0, 0},
      {"a zooming form at 1600, painted more than once", 2, TTabPosition::tpTop, true, 1600, 4},
      {"a zooming form, one page at the bottom", 1, TTabPosition::tpBottom, true, 0, -2},
  };
  for (const Case& c : cases) {
    // The zoom width is not part of the form, so it is set before the form is built and put back
    // to 0 after the last case.
    SetZoomNowWidth(c.zoomNowWidth);
    TPagesForm form(nullptr);
    // An owned component of this name is what makes the form a zooming one. The loop below deletes
    // pages from the end, which keeps the indexes of the vector and the control in step; past
    // PageCount the vector then holds dead pointers.
    if (c.zoomingForm) (new TComponent(&form))->SetName(u"ssEveryFb0");
    while (form.pages->PageCount() > c.pages) delete form.sheets[form.pages->PageCount() - 1];
    form.pages->SetTabPosition(c.side);
    form.pages->SetColor(static_cast<TColor>(0x00C0FFC0));
    form.Show(kStayTop, 0);
    // Painted twice to show that the depth is worked out anew and does not grow with each paint.
    for (int paint = 0; paint < 2; ++paint) {
      form.pages->Invalidate();
      (void)form.WindowImage();
    }
    EXPECT_EQ(form.pages->TabPlusHeight(), c.plus) << c.what;
  }
  SetZoomNowWidth(0);
}

TEST_F(PageControlTest, TheActivePageLosingItsTabLeavesTheSelectionAtItsIndexOrTheLastTab) {
  TPagesForm form(nullptr);
  TssPageControl& pages = *form.pages;
  // Hiding the tab of the active page leaves that page active. The tabs are then 基本 and 住所, so
  // index 1 marks 住所 while the active page has no tab to mark.
  pages.SetActivePage(form.sheets[1]);
  form.sheets[1]->SetTabVisible(false);
  EXPECT_EQ(pages.TabIndex(), 1);  // now the tab of the third page
  EXPECT_EQ(pages.ActivePage(), form.sheets[1]);
  form.sheets[0]->SetCaption(u"基本情報");  // later changes of the tabs keep it
  EXPECT_EQ(pages.TabIndex(), 1);
  pages.SetActivePage(form.sheets[2]);
  // The second page is still hidden, so one tab remains and index 1 no longer exists.
  form.sheets[2]->SetTabVisible(false);
  EXPECT_EQ(pages.TabIndex(), 0);  // the last tab
  pages.SetActivePage(form.sheets[0]);
  EXPECT_EQ(pages.TabIndex(), 0);
}

// The caption of the second tab on left or right tabs, drawn in a larger font: the picture of the
// control and the ink box of the caption.
struct SideCaption {
  std::unique_ptr<TBitmap> picture;
  TRect ink;
  // Ink is whatever differs from this background, compared as a real RGB value.
  TColor face = static_cast<TColor>(ColorToRGB(clBtnFace));
  bool Ink(int x, int y) const { return picture->Canvas().Pixel(x, y) != face; }
  // A row of the area inked from edge to edge, or a column.
  bool FullRow(const TRect& a) const {
    // Right and Bottom lie outside the area, and the scan of a row stops at its first bare pixel.
    // An area with height but no width would count as full, so the box has to be checked for
    // emptiness first.
    for (int y = a.Top; y < a.Bottom; ++y) {
      int x = a.Left;
      while (x < a.Right && Ink(x, y)) ++x;
      if (x == a.Right) return true;
    }
    return false;
  }
  bool FullColumn(const TRect& a) const {
    for (int x = a.Left; x < a.Right; ++x) {
      int y = a.Top;
      while (y < a.Bottom && Ink(x, y)) ++y;
      if (y == a.Bottom) return true;
    }
    return false;
  }
};

SideCaption DrawSideCaption(TTabPosition side, const String& caption, const String& turn = {}) {
  TPagesForm form(nullptr);
  form.pages->Font().SetHeight(-16);
  form.pages->SetTabPosition(side);
  form.pages->SetVerticalTabs(true);
  if (!turn.empty()) form.pages->SetTurnString(turn);
  form.sheets[1]->SetCaption(caption);
  form.Show(kStayTop, 0);
  SideCaption drawn;
  drawn.picture = Picture(form.pages);
  // The second tab is not the selected one, so its ground is the plain face colour that the ink is
  // told from. Three pixels come off each side to keep the tab's frame out of the ink.
  TRect tab = form.pages->TabRect(1);
  tab.Inflate(-3, -3);
  drawn.ink = InkBox(drawn.picture->Canvas(), tab, drawn.face);
  return drawn;
}

TEST_F(PageControlTest, VerticalWritingTurnsTheListedCharactersHalfWayRound) {
  // "≦" lies below "国": turned by 180 degrees its two bars lie across the top of its cell, turned
  // by 90 (when it is not listed) they stand upright.
  for (const char16_t* turn : {PageControlTest::kDefaultTurn, u"＜"}) {
    SideCaption drawn = DrawSideCaption(TTabPosition::tpRight, u"国≦", turn);
    // The lower half of the ink holds the second character. A second ink box trims it to the sign
    // itself: ink from 20 to 50 gives a search from 35 to 50.
    TRect lower{drawn.ink.Left, drawn.ink.Top + drawn.ink.Height() / 2, drawn.ink.Right, drawn.ink.Bottom};
    TRect cell = InkBox(drawn.picture->Canvas(), lower, drawn.face);
    ASSERT_FALSE(cell.IsEmpty());
    TRect upperHalf{cell.Left, cell.Top, cell.Right, cell.Top + cell.Height() / 2};
    // This compares pointers, not texts. It works because the loop's first item is the constant's
    // own pointer.
    bool listed = turn == PageControlTest::kDefaultTurn;
    // Upright, the sign has its bars at the bottom, so a full row in the upper half proves the
    // half turn and not merely a missing quarter turn.
    EXPECT_EQ(drawn.FullRow(upperHalf), listed) << (listed ? "listed" : "not listed");
    EXPECT_EQ(drawn.FullColumn(cell), !listed) << (listed ? "listed" : "not listed");
  }
}

TEST_F(PageControlTest, OtherCaptionsRunUpLeftTabsAndDownRightTabs) {
  // "W" is the dense end of the caption: where the text begins.
  for (TTabPosition side : {TTabPosition::tpLeft, TTabPosition::tpRight}) {
    SideCaption drawn = DrawSideCaption(side, u"W.....");
    ASSERT_FALSE(drawn.ink.IsEmpty());
    EXPECT_GT(drawn.ink.Height(), drawn.ink.Width());
    // The dots carry little ink, so the half with more ink holds the "W" and tells the direction
    // of the writing.
    int mid = drawn.ink.Top + drawn.ink.Height() / 2;
    int upper = CountInk(drawn.picture->Canvas(), {drawn.ink.Left, drawn.ink.Top, drawn.ink.Right, mid}, drawn.face);
    int lower = CountInk(drawn.picture->Canvas(), {drawn.ink.Left, mid, drawn.ink.Right, drawn.ink.Bottom}, drawn.face);
    if (side == TTabPosition::tpLeft)
      EXPECT_GT(lower, upper) << "left tabs are written upwards";
    else
      EXPECT_GT(upper, lower) << "right tabs are written downwards";
  }
}

}  // namespace
}  // namespace wz::test
