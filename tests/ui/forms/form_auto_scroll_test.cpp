#include <gtest/gtest.h>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form_reader.h"
#include "tests/ui/forms/forms_fixture.h"
#include "tests/ui/forms/sample_form.h"
#include "ui/forms/form_resize.h"

namespace wz::test {
namespace {

// An edit that notes, each time it is moved or sized, whether its form shows a scroll bar then.
class TProbeEdit : public TEdit {
public:
  using TEdit::TEdit;
  std::vector<bool> barsSeen;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
    TEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (auto* form = dynamic_cast<TScrollingWinControl*>(Parent()))
      barsSeen.push_back(form->HorzScrollBar().IsScrollBarVisible() || form->VertScrollBar().IsScrollBarVisible());
  }
};

// A dialog designed 800 wide whose form file turns AutoScroll on, with an edit near the right edge.
class TScrollDialog : public TssDlgFmBase {
  WZ_CLASS(TScrollDialog, TssDlgFmBase)
public:
  explicit TScrollDialog(TComponent* owner, const char* formFile) : TssDlgFmBase(owner) {
    SetBorderStyle(TFormBorderStyle::bsSingle);
    TFormReader reader(this);
    reader.Read(FromUtf8(formFile));
    reader.Finish();
    edit = new TProbeEdit(this);
    edit->SetParent(this);
    edit->SetBounds(ClientWidth() - 110, 10, 100, 24);
    AfterConstruction();
  }
  TProbeEdit* edit;
};

constexpr const char* kAutoScrollOn = R"(inherited fmScroll: TScrollDialog
  Width = 800
  Height = 600
  AutoScroll = True
end
)";

using FormAutoScrollTest = FormsTest;

TEST_F(FormAutoScrollTest, TheBaseFormScrollsOnlyWhenItsFormFileSaysSo) {
  TScrollDialog plain(nullptr, "inherited fmScroll: TScrollDialog\n  Width = 800\n  Height = 600\nend\n");
  EXPECT_FALSE(plain.AutoScroll()) << "off unless the file turns it on";
  plain.edit->SetLeft(900);
  EXPECT_FALSE(plain.HorzScrollBar().IsScrollBarVisible());

  TScrollDialog scrolling(nullptr, kAutoScrollOn);
  scrolling.Show();
  EXPECT_TRUE(scrolling.AutoScroll());
  scrolling.edit->SetLeft(900);
  EXPECT_TRUE(scrolling.HorzScrollBar().IsScrollBarVisible());
}

// The controls grow ahead of the form while it zooms up: with AutoScroll on then, bars would come
// and scroll the view. The zoom turns it off; the form's Resize brings it back.
TEST_F(FormAutoScrollTest, AZoomKeepsTheBarsAwayAndResizeBringsAutoScrollBack) {
  TScrollDialog form(nullptr, kAutoScrollOn);
  form.Show();
  int designRight = form.edit->Left() + form.edit->Width();
  for (int width : {1024, 800, 1280}) {
    SCOPED_TRACE(width);
    form.edit->barsSeen.clear();
    form.ChangeSize(width);
    ASSERT_FALSE(form.edit->barsSeen.empty());
    EXPECT_EQ(std::count(form.edit->barsSeen.begin(), form.edit->barsSeen.end(), true), 0);
    EXPECT_TRUE(form.AutoScroll());
    EXPECT_FALSE(form.HorzScrollBar().IsScrollBarVisible());
    EXPECT_EQ(form.HorzScrollBar().Position(), 0);
    EXPECT_EQ(form.edit->Left() + form.edit->Width(), MulDiv(designRight, width, 800)) << "the edit zoomed";
  }
  // Back on, it scrolls again.
  form.edit->SetLeft(form.ClientWidth() + 50);
  EXPECT_TRUE(form.HorzScrollBar().IsScrollBarVisible());
}

}  // namespace
}  // namespace wz::test
