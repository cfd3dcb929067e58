#include "ui/forms/main_form_base.h"

#include <gtest/gtest.h>

#include "platform/vcl/button.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_manager.h"
#include "tests/ui/forms/forms_fixture.h"
#include "tests/ui/forms/sample_form.h"
#include "ui/forms/form_resize.h"
#include "ui/forms/form_size_mem.h"
#include "wzeinfo/errors.h"

namespace wz::test {
namespace {

// A working window answered by the script through its one button.
class TWorkForm : public TssMainFmBase {
  WZ_CLASS(TWorkForm, TssMainFmBase)
public:
  explicit TWorkForm(TComponent* owner) : TssMainFmBase(owner) {
    SetBounds(0, 0, 400, 300);
    auto* ok = new TButton(this);
    ok->SetParent(this);
    ok->SetCaption(u"ＯＫ");
    ok->ModalResult = mrOk;
    destroyed = false;
    AfterConstruction();
  }
  ~TWorkForm() override { destroyed = true; }
  static inline bool destroyed = false;
};

class MainFormBaseTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    UiDriver::SetScript([](const TDialogReport&) -> std::optional<int> { return 0; });
  }
  // Lets the tick clock run as the user's time would, handling what falls due.
  static void Wait(uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += 10) {
      TWindowManager::Instance().AdvanceTick(10);
      Application().ProcessMessages();
    }
  }
};

TEST_F(MainFormBaseTest, TheFirstMainFormOfAProcessWithoutAFileOpensCentredAtTheDesignWidth) {
  TSampleMainForm form(nullptr);
  EXPECT_EQ(FormSizeMem()->Width(), 800);
  EXPECT_EQ(form.Left(), (1920 - 800) / 2);
  EXPECT_EQ(form.Top(), (1080 - 600) / 2);
  EXPECT_EQ(form.CloseTimer(), nullptr);  // the only form of a program: an ordinary modal form
}

TEST_F(MainFormBaseTest, AFinishedModalFormStaysForTheCloseDelayWhileItKeepsTheForeground) {
  TSampleMainForm main(nullptr);
  auto* work = new TWorkForm(&main);
  ASSERT_NE(work->CloseTimer(), nullptr);  // a second form gets the close delay
  EXPECT_EQ(work->CloseDelay(), 500u);
  EXPECT_EQ(work->ShowModalEx(kStayTop, 0), mrOk);
  // The caller goes on; the form is still shown and modal until the fourth tick (600 ms).
  EXPECT_TRUE(work->Visible());
  EXPECT_TRUE(work->IsModal());
  work->Free();  // during the delay: the tick that hides it destroys it
  EXPECT_FALSE(TWorkForm::destroyed);
  Wait(450);
  EXPECT_TRUE(work->Visible());
  Wait(200);
  EXPECT_TRUE(TWorkForm::destroyed);
}

TEST_F(MainFormBaseTest, AnotherWindowTakingTheForegroundEndsTheDelayAtTheNextTick) {
  TSampleMainForm main(nullptr);
  auto* first = new TWorkForm(&main);
  auto* second = new TWorkForm(&main);
  EXPECT_EQ(first->ShowModalEx(kStayTop, 0), mrOk);
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(second->ShowModalEx(kStayTop, 0), mrOk);  // it takes the foreground
  Wait(160);
  EXPECT_FALSE(first->Visible());
  EXPECT_FALSE(first->IsModal());
  first->Free();
  EXPECT_TRUE(TWorkForm::destroyed);
  second->SetCloseDelay(0);
  second->Free();  // without a delay it goes at once
  EXPECT_TRUE(TWorkForm::destroyed);
}

TEST_F(MainFormBaseTest, WithoutACloseDelayTheLoopHidesTheFormAndActivatesThePreviousWindow) {
  TSampleMainForm main(nullptr);
  main.Show(kStayTop, 0);
  ASSERT_EQ(GetActiveWindow(), main.Handle());
  auto* work = new TWorkForm(&main);
  work->SetCloseDelay(0);
  EXPECT_EQ(work->ShowModalEx(kStayTop, 0), mrOk);
  EXPECT_FALSE(work->Visible());
  EXPECT_FALSE(work->IsModal());
  EXPECT_EQ(GetActiveWindow(), main.Handle());
  work->Free();
  EXPECT_TRUE(TWorkForm::destroyed);
}

TEST_F(MainFormBaseTest, TheModalLoopRunsUnderTheDefaultCursorAndTheFormBehindShowsTheHourglass) {
  TSampleMainForm main(nullptr);
  main.Show(kStayTop, 0);
  // A cursor set while the form is up is not brought back: the loop ends on the default one.
  for (bool setInside : {false, true}) {
    Screen().SetCursor(crHourGlass);
    auto* work = new TWorkForm(&main);
    work->SetCloseDelay(0);
    TCursor inside = crNone;
    HCURSOR overMain = 0;
    UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
      inside = Screen().Cursor();
      THeadlessInput::MoveTo(main.label, {3, 3});
      Application().ProcessMessages();
      overMain = GetCursor();
      if (setInside) Screen().SetCursor(crSQLWait);
      return 0;
    });
    EXPECT_EQ(work->ShowModalEx(kStayTop, 0), mrOk);
    EXPECT_EQ(inside, crDefault);
    EXPECT_EQ(overMain, IDC_WAIT) << "the disabled form behind the modal one";
    EXPECT_EQ(Screen().Cursor(), setInside ? crDefault : crHourGlass);
    work->Free();
  }
  Screen().SetCursor(crDefault);
  THeadlessInput::MoveTo(main.label, {3, 3});
  Application().ProcessMessages();
  EXPECT_EQ(GetCursor(), IDC_ARROW) << "enabled again";
}

TEST_F(MainFormBaseTest, ShowModalExRefusesAVisibleOrDisabledForm) {
  TSampleMainForm main(nullptr);
  TWorkForm work(&main);
  work.Show(kStayTop, 0);
  try {
    work.ShowModalEx(kStayTop, 0);
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), u"CannotShowModal");
  }
  work.Hide();
  work.SetEnabled(false);
  EXPECT_THROW(work.ShowModalEx(kStayTop, 0), EInvalidOperation);
}

TEST_F(MainFormBaseTest, AFailingCloseCheckKeepsTheLoopGoingAndIsShown) {
  TSampleMainForm main(nullptr);
  auto* work = new TWorkForm(&main);
  work->SetCloseDelay(0);
  int asked = 0;
  work->OnCloseQuery = [&asked](TObject*, bool&) {
    if (++asked == 1) throw EInvalidOperation(u"保存できません");
  };
  std::vector<String> shown;
  Application().OnException = [&shown](const std::exception& e) {
    shown.push_back(dynamic_cast<const Exception&>(e).Message());
  };
  EXPECT_EQ(work->ShowModalEx(kStayTop, 0), mrOk);
  Application().OnException = nullptr;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(shown, std::vector<String>{u"保存できません"});
  work->Free();
}

TEST_F(MainFormBaseTest, AModalChildCarriesItsParentAlong) {
  TSampleMainForm main(nullptr);
  main.Show(kStayTop, 0);
  auto* child = new TWorkForm(&main);
  child->SetCloseDelay(0);
  struct Seen {
    TRect parent;
  } seen{};
  UiDriver::SetScript([&](const TDialogReport&) -> std::optional<int> {
    // The user moves and then sizes the child.
    child->SetBounds(300, 200, child->Width(), child->Height());
    child->SetBounds(child->Left(), child->Top(), 500, 350);
    seen.parent = main.BoundsRect();
    return 0;
  });
  child->ShowModalEx(kStayTop, 0);
  EXPECT_EQ(seen.parent.Left, 300);
  EXPECT_EQ(seen.parent.Top, 200);
  EXPECT_EQ(seen.parent.Width(), 500);
  EXPECT_EQ(seen.parent.Height(), 350);

  // With ParentFormVisible the parent stays.
  child->SetParentFormVisible(true);
  main.MoveForm(10, 10);
  child->ShowModalEx(kStayTop, 0);
  EXPECT_EQ(main.Left(), 10);
  child->Free();
}

TEST_F(MainFormBaseTest, OnA640ScreenTheMainFormIsMaximized) {
  UseProfile(OsProfile::Windows2000());
  TSampleMainForm form(nullptr);
  EXPECT_EQ(form.WindowState(), TWindowState::wsMaximized);
  EXPECT_EQ(form.FormResize()->NowWidth(), 640);
}

TEST_F(MainFormBaseTest, AtTheScreenWidthAMainFormFillsTheWorkArea) {
  TOsProfile profile = OsProfile::Get();
  profile.ScreenWidth = 1280;
  profile.ScreenHeight = 1024;
  UseProfile(profile);
  TSampleMainForm form(nullptr);
  form.ChangeSize(1280);
  // 800 x 600 scaled by 1.6 is shorter than the work area (1024 - 40): centred vertically at Left 0
  // after the stretch to the work area's width, with the free controls moved right by half of it.
  int workHeight = 1024 - 40;
  EXPECT_EQ(form.Left(), 0);
  EXPECT_EQ(form.Top(), (workHeight - form.Height()) / 2);
  EXPECT_EQ(form.Width(), 1280);
  int added = form.FormResize()->AdjustPixel();
  EXPECT_GT(added, 0);
  EXPECT_EQ(form.edit->Left(), 40 + added / 2);
  form.ChangeSize(800);  // the stretch is undone first
  EXPECT_EQ(form.edit->Left(), 25);
  EXPECT_EQ(form.Width(), 800);
}

}  // namespace
}  // namespace wz::test
