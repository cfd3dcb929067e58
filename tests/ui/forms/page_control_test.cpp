#include "ui/forms/page_control.h"

#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "tests/ui/forms/forms_fixture.h"
#include "tests/ui/forms/sample_form.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/scale_ctrl.h"
#include "wzeinfo/errors.h"

namespace wz::test {
namespace {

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
      sheet->SetPageControl(pages);
      sheet->SetCaption(caption);
      sheet->SetColor(clBtnFace);
      sheets.push_back(sheet);
    }
    pages->SetActivePage(sheets[0]);
    AfterConstruction();
  }
  TssPageControl* pages;
  std::vector<TssTabSheet*> sheets;
};

using PageControlTest = FormsTest;

TEST_F(PageControlTest, PagesShowOneAtATimeThroughTheirTabs) {
  TPagesForm form(nullptr);
  TssPageControl& pages = *form.pages;
  EXPECT_EQ(pages.Tabs, (std::vector<String>{u"基本", u"家族", u"住所"}));
  EXPECT_TRUE(form.sheets[0]->Visible());
  pages.SetTabIndex(2);
  pages.Perform(TCM_SETCURSEL, 1, 0);
  pages.SelectNextPage(true);
  EXPECT_EQ(pages.ActivePage(), form.sheets[1]);
  EXPECT_TRUE(form.sheets[1]->Visible());
  EXPECT_FALSE(form.sheets[0]->Visible());

  form.sheets[2]->SetTabVisible(false);
  EXPECT_EQ(pages.Tabs, (std::vector<String>{u"基本", u"家族"}));
  EXPECT_EQ(form.sheets[2]->TabIndex(), -1);
  EXPECT_EQ(pages.FindNextPage(form.sheets[1], true, true), form.sheets[0]);
  EXPECT_EQ(pages.FindNextPage(form.sheets[1], true, false), form.sheets[2]);
  EXPECT_EQ(pages.FindNextPage(nullptr, true, true), form.sheets[0]);
}

TEST_F(PageControlTest, PageIndexMovesThePageAndRefusesIndexesBeyondTheLast) {
  TPagesForm form(nullptr);
  try {
    form.sheets[0]->SetPageIndex(5);
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"5 は PageIndex 値として無効です。PageIndex は 0 から 2 まででなければなりません");
  }
  form.sheets[0]->SetPageIndex(2);
  EXPECT_EQ(form.pages->Tabs, (std::vector<String>{u"家族", u"住所", u"基本"}));
  EXPECT_EQ(form.sheets[0]->TabIndex(), 2);
}

TEST_F(PageControlTest, TwoLineCaptionsDrawTheTabsThemselvesAndMakeThemDeeper) {
  TPagesForm form(nullptr);
  TssPageControl& pages = *form.pages;
  EXPECT_FALSE(pages.IsOwnerDrawn());
  form.sheets[1]->SetCaption(u"家族\r\n扶養");
  EXPECT_TRUE(pages.IsOwnerDrawn());
  pages.Canvas().Font = pages.Font();
  int unit = pages.Canvas().TextHeight(u"国") + 2;
  EXPECT_EQ(pages.TabHeight(), 2 * unit + 3);
  EXPECT_EQ(form.sheets[1]->Caption(), u"家族\r\n扶養");
}

TEST_F(PageControlTest, FullWidthTabsKeepTheHalfWidthCaption) {
  TPagesForm form(nullptr);
  form.sheets[0]->SetCaption(u"ABC");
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
  TPoint page = form.pages->ClientToScreen({200, 150});
  TPoint origin = form.ClientToScreen({0, 0});
  int x = page.X - origin.X + (form.Width() - form.ClientWidth()) / 2;
  int y = page.Y - origin.Y + (form.Height() - form.ClientHeight() - (form.Width() - form.ClientWidth()) / 2);
  EXPECT_EQ(image->Canvas().Pixel(x, y), static_cast<TColor>(0x00C0FFC0));
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(PageControlTest, ATabControlInTheColourOfItsFormPaintsAsThePlatformsAndRaisesNoDrawEvent) {
  TPagesForm form(nullptr);
  auto* tabs = new TssTabControl(&form);
  tabs->SetParent(&form);
  tabs->SetBounds(10, 320, 300, 60);
  tabs->SetTabs({u"一", u"二"});
  auto* plain = new TTabControl(&form);
  plain->SetParent(&form);
  plain->SetBounds(10, 320, 300, 60);
  plain->SetTabs({u"一", u"二"});
  int events = 0;
  tabs->OnDrawTab = [&events](const TRect&, int, bool) { ++events; };
  form.Show(kStayTop, 0);
  TBitmap ours(300, 60), theirs(300, 60);
  plain->SetVisible(false);
  TBitmap* image = form.WindowImage();
  ours.Canvas().CopyRect(
      {0, 0, 300, 60}, image->Canvas(),
      Bounds(tabs->ClientToScreen({0, 0}).X - form.Left(), tabs->ClientToScreen({0, 0}).Y - form.Top(), 300, 60));
  tabs->SetVisible(false);
  plain->SetVisible(true);
  image = form.WindowImage();
  theirs.Canvas().CopyRect(
      {0, 0, 300, 60}, image->Canvas(),
      Bounds(plain->ClientToScreen({0, 0}).X - form.Left(), plain->ClientToScreen({0, 0}).Y - form.Top(), 300, 60));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(ours.Canvas().Pixel(x, y), theirs.Canvas().Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(events, 0);
}

TEST_F(PageControlTest, ZoomAndTheScaleRecorderKeepTabSizesInProportion) {
  TPagesForm form(nullptr);
  form.pages->SetTabHeight(20);
  form.pages->SetTabWidth(60);
  auto* line = new TssPanel(&form);  // a one-pixel separator
  line->SetParent(&form);
  line->SetBounds(10, 350, 400, 1);
  TScaleCtrl recorder;
  recorder.StoreScaleInf(&form);
  form.pages->SetBounds(10, 10, 500, 450);  // the dialog's zoom made the control larger
  line->SetHeight(2);
  recorder.ChgScale();
  EXPECT_EQ(line->Height(), 1);
  EXPECT_EQ(form.pages->TabWidth(), 75);   // 60 * 500 div 400
  EXPECT_EQ(form.pages->TabHeight(), 30);  // 20 * 450 div 300
  // A control with automatic tab widths keeps them.
  form.pages->SetTabWidth(0);
  recorder.StoreScaleInf(&form);
  form.pages->SetBounds(10, 10, 600, 450);
  recorder.ChgScale();
  EXPECT_EQ(form.pages->TabWidth(), 0);
}

TEST_F(PageControlTest, AnExceptionWhileRecordingEndsTheRecordingAndTheApplication) {
  static bool fail = false;
  struct TFailingPart : TScaleCtrlPart {
    void Record(TComponent*) override {
      if (fail) throw EInvalidOperation(u"broken grid");
    }
    void Apply() override {}
  };
  static bool registered = [] {
    RegisterScaleCtrlPart([] { return std::make_unique<TFailingPart>(); });
    return true;
  }();
  (void)registered;
  TPagesForm form(nullptr);
  TScaleCtrl recorder;
  fail = true;
  EXPECT_NO_THROW(recorder.StoreScaleInf(&form));
  fail = false;
  EXPECT_TRUE(Application().Terminated());
}

}  // namespace
}  // namespace wz::test
