/*
 * Checks how components are tied to one another: ownership and the notices sent when one is freed,
 * the form's tab order and focus, inherited font and colour, and placement inside a parent. Owner
 * and parent are separate ties: the constructor argument decides who frees a control, SetParent
 * decides where it lives. The tests on controls therefore set both before they look at focus,
 * layout or inheritance.
 */
#include <gtest/gtest.h>

#include "platform/vcl/button.h"
#include "platform/vcl/component.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// Records what its owner tells it.
class Watcher : public TComponent {
public:
  using TComponent::TComponent;
  std::vector<std::pair<TComponent*, TOperation>> heard;

protected:
  void Notification(TComponent* c, TOperation op) override {
    // Noted before the base class handles it, so the record holds whatever the base then does.
    heard.emplace_back(c, op);
    TComponent::Notification(c, op);
  }
};

class ComponentTest : public VclTest {};

TEST_F(ComponentTest, OwnersFreeWhatTheyOwnAndTellTheOthers) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* watcher = new Watcher(owner.get());
  auto* a = new TComponent(owner.get());
  a->SetName(u"edtCode");
  EXPECT_EQ(owner->FindComponent(u"EDTCODE"), a);
  EXPECT_EQ(a->ComponentIndex(), 1);
  auto* b = new TComponent(owner.get());
  EXPECT_THROW(b->SetName(u"EdtCode"), EComponentError);
  EXPECT_THROW(b->SetName(u"1st"), EComponentError);
  b->SetName(u"");  // any number of unnamed ones

  // A component outside the owner asks to hear when `a` goes.
  Watcher outsider(nullptr);
  // It has no owner, so this request is its only link to a.
  outsider.FreeNotification(a);
  delete a;
  EXPECT_EQ(outsider.heard.size(), 1u);
  EXPECT_EQ(outsider.heard[0].second, TOperation::opRemove);
  ASSERT_GE(watcher->heard.size(), 2u);
  // a is already freed here; its address is compared and not followed.
  EXPECT_EQ(watcher->heard.back(), std::make_pair(a, TOperation::opRemove));
  EXPECT_EQ(owner->ComponentCount(), 2);
}

// A windowed control deleted on its own leaves the tab order and the focus of its form; the form
// once kept a pointer to it and walked it when it went itself.
TEST_F(ComponentTest, ADeletedWindowedControlLeavesTheTabOrderAndTheFocus) {
  auto form = std::make_unique<TForm>(nullptr);
  auto* first = new TEdit(form.get());
  first->SetParent(form.get());
  auto* second = new TEdit(form.get());
  second->SetParent(form.get());
  form->Show();
  second->SetFocus();
  ASSERT_EQ(form->ActiveControl(), second);
  delete second;
  std::vector<TWinControl*> order;
  form->GetTabOrderList(order);
  EXPECT_EQ(order, std::vector<TWinControl*>{first});
  EXPECT_NE(form->ActiveControl(), second);
  // With one stop left, the search comes round to its starting point.
  EXPECT_EQ(form->FindNextControl(first, true, false, false), first);
}

TEST_F(ComponentTest, ChildrenFollowParentFontAndColorUntilSetThemselves) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  form.Font().SetName(u"ＭＳ ゴシック");
  form.Font().SetSize(12);
  EXPECT_EQ(edit->Font().Name(), u"ＭＳ ゴシック");
  EXPECT_EQ(edit->Font().Height(), -16);  // -MulDiv(12, 96, 72)
  // Changing the edit's own font breaks the link, so the form's later 14 leaves it at 9.
  edit->Font().SetSize(9);
  EXPECT_FALSE(edit->ParentFont());
  form.Font().SetSize(14);
  EXPECT_EQ(edit->Font().Size(), 9);
  edit->SetParentColor(true);
  EXPECT_EQ(edit->Color(), clBtnFace);
  form.SetColor(clYellow);
  EXPECT_EQ(edit->Color(), clYellow);
}

TEST_F(ComponentTest, AlignAndAnchorsFollowTheParentsClientArea) {
  TForm form(nullptr);
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetClientSize(400, 300);
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.Width(), 400 + 2 * 7);  // fixed frame and padded border of Windows 10
  auto* top = new TEdit(&form);
  top->SetParent(&form);
  top->SetHeight(30);
  top->SetAlign(TAlign::alTop);
  auto* client = new TEdit(&form);
  client->SetParent(&form);
  client->SetAlign(TAlign::alClient);
  auto* ok = new TButton(&form);
  ok->SetParent(&form);
  ok->SetAlign(TAlign::alNone);
  ok->SetBounds(300, 260, 80, 24);
  ok->SetAnchors(akRight | akBottom);
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 400, 30}));
  // The top edit takes its 30 rows first and the client edit gets the rest.
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 30, 400, 300}));
  form.SetClientSize(500, 350);
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 30, 500, 350}));
  // The client area grew by 100 and 50. Tied to right and bottom alone, the button moves by that
  // much, from 300, 260 to 400, 310, and keeps its 80 by 24.
  EXPECT_EQ(ok->BoundsRect(), (TRect{400, 310, 480, 334}));
  // Constraints hold in every resize.
  ok->Constraints().MaxWidth = 60;
  ok->SetWidth(200);
  EXPECT_EQ(ok->Width(), 60);
}

}  // namespace
}  // namespace wz
