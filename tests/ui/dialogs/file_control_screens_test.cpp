/*
 * Runs file operations against a temporary suite root and looks at the two screens they bring up:
 * the question about a drive that does not answer, and the progress window with its animation. The
 * fixture registers the screens, so that TssFileControl and GetFileControlUi reach them, and
 * gathers a report of each dialog through a sink. Scripts choose the buttons while a dialog is
 * open. The progress tests hold the window themselves and compare its pictures pixel by pixel.
 */
#include "ui/dialogs/file_control_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/system/common_folder.h"
#include "foundation/system/file_control.h"
#include "platform/vcl/application.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/ui_driver.h"
#include "support/pixels.h"
#include "support/suite_root.h"
#include "ui/controls/ss_animate.h"
#include "ui/dialogs/file_control_form.h"

namespace wz {
namespace {

// Where a control lies in its form's window picture.
TRect PictureArea(TCustomForm& form, const TControl& control) {
  // ClientOrigin is in screen coordinates and the picture starts at the form's corner, so the
  // form's position is taken off. Right and Bottom lie one past the control, as the pixel loops
  // below expect.
  const TPoint at = control.ClientOrigin();
  const int dx = at.X - form.Left(), dy = at.Y - form.Top();
  return {dx, dy, dx + control.Width(), dy + control.Height()};
}

class FileControlScreensTest : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    TssFileControlScreens::Register();
    // The sink works without a script too, so dialogs that the driver closes by itself are counted
    // as well.
    UiDriver::SetSink([this](const TDialogReport& r) { reports.push_back(r); });
  }
  void TearDown() override {
    TssFileControlScreens::Unregister();
    // Sink and script refer to the fixture and to locals of the test, so both are removed before
    // the last messages are processed.
    UiDriver::SetSink(nullptr);
    UiDriver::SetScript(nullptr);
    Application().ProcessMessages();
    SuiteRootTest::TearDown();
  }
  std::vector<TDialogReport> reports;
};

// Presses the button of that caption.
UiDriver::Script Press(std::vector<String> captions) {
  // The position lives in the closure, so one script answers several dialogs in turn. A caption is
  // used up even if the dialog has no such button; that dialog, like those after the last caption,
  // gets no answer.
  return [captions, i = size_t(0)](const TDialogReport& r) mutable -> std::optional<int> {
    if (i >= captions.size()) return std::nullopt;
    const auto it = std::find(r.Buttons.begin(), r.Buttons.end(), captions[i++]);
    if (it == r.Buttons.end()) return std::nullopt;
    // The driver wants the place among the dialog's buttons, not the place in the list of
    // captions.
    return int(it - r.Buttons.begin());
  };
}

TEST_F(FileControlScreensTest, MissingDriveFolderAskedRetryThenCancel) {
  WriteFile(u"C:\\A\\X.TXT", "x");
  UiDriver::Script press = Press({u"再試行(R)", u"ｷｬﾝｾﾙ"});
  // The sink has already stored the report when the script runs, so a count of one means the first
  // showing and the picture is saved once.
  UiDriver::SetScript([&](const TDialogReport& r) {
    // A picture of the dialog as the user sees it.
    if (TCustomForm* shown = Screen().ActiveForm(); shown && reports.size() == 1)
      shown->WindowImage()->SaveToPng(WZ_BINARY_DIR "/file_control_drive_dialog.png");
    return press(r);
  });
  TssFileControl fc;
  int errors = 0;
  fc.SetOnError([&](TObject*) { ++errors; });
  // Retry brings the same question a second time and Cancel gives up: two reports, but one
  // OnError, and nothing is copied.
  EXPECT_FALSE(fc.ssCopyFile(u"C:\\A\\X.TXT", u"Q:\\B\\"));
  EXPECT_EQ(fc.ErrorCode(), 3u);
  EXPECT_EQ(errors, 1);
  ASSERT_EQ(reports.size(), 2u);
  for (const TDialogReport& r : reports) {
    EXPECT_EQ(r.Kind, u"TfmMDialog");
    EXPECT_EQ(r.Title, u"確認");
    EXPECT_EQ(r.Text, u"装置 Q: のエラーです\r確認してください");
  }
  EXPECT_FALSE(FileExists(u"Q:\\B\\X.TXT"));

  // No script: the dialog is closed, which is Cancel.
  UiDriver::SetScript(nullptr);
  // Emptied so that the count below belongs to DrvCheck alone.
  reports.clear();
  EXPECT_FALSE(fc.DrvCheck(u'Q', TssFileControl::kDrvWrite));
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FileControlScreensTest, ProgressFormShowsItsCaptionOverTheRunningAnimation) {
  // The clips come from this library, so it must be in place before the window is made; the next
  // test shows the window without it.
  InstallHostFile(WZ_VOR3SS1, GetCommonFolder()->BinFolder() + u"\\Vor3ss1.DLL");
  TssFCDialog settings;
  settings.Title = u"ファイルのコピー";
  settings.Caption = u"データを保存しています";
  auto progress = GetFileControlUi()->ShowProgress(nullptr, settings, true);
  auto* form = dynamic_cast<TfmFileControl*>(Screen().ActiveForm());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Caption(), u"ファイルのコピー");
  EXPECT_EQ(form->FormStyle, TFormStyle::fsStayOnTop);
  EXPECT_EQ(form->Left(), (Screen().Width() - form->Width()) / 2);
  EXPECT_EQ(form->Top(), (Screen().Height() - form->Height()) / 2);

  TssAnimate& ani = *form->ani;
  ASSERT_TRUE(ani.Open());
  EXPECT_TRUE(ani.Active());
  EXPECT_EQ(ani.FrameWidth(), 272);
  // The clip of 272 is centred in 325: half of the remaining 53, cut to 26.
  EXPECT_EQ(ani.Left(), (325 - 272) / 2);
  EXPECT_EQ(ani.Top(), 30);
  // The clip is 60 high with 30 below it; its top of 30 leaves 15 more above than below in the
  // 105.
  EXPECT_EQ(form->ClientHeight(), 15 + 60 + 30);

  TBitmap* image = form->WindowImage();
  ASSERT_NE(image, nullptr);
  image->SaveToPng(WZ_BINARY_DIR "/file_control_progress.png");
  const TRect label = PictureArea(*form, *form->lblCaption);
  const TRect clip = PictureArea(*form, ani);
  EXPECT_GT(CountInk(image->Canvas(), label, clBtnFace), 50);
  EXPECT_GT(CountInk(image->Canvas(), clip, clBtnFace), 200);
  // The caption is centred: as much background left of its ink as right.
  const TRect ink = InkBox(image->Canvas(), label, clBtnFace);
  EXPECT_LE(std::abs((ink.Left - label.Left) - (label.Right - ink.Right)), 3);

  // The timer steps through the frames, and the picture changes with them.
  TBitmap before;
  // A copy is needed because WindowImage is asked again after the step and may hand out the same
  // bitmap.
  before.Assign(*image);
  // One tick is sent by hand, so the test does not wait for the clock.
  ani.Perform(WM_TIMER, 1, 0);
  EXPECT_EQ(ani.CurrentFrame(), 2);
  image = form->WindowImage();
  int changed = 0;
  for (int y = clip.Top; y < clip.Bottom; ++y)
    for (int x = clip.Left; x < clip.Right; ++x) changed += image->Canvas().Pixel(x, y) != before.Canvas().Pixel(x, y);
  EXPECT_GT(changed, 20);

  // Hiding stops the animation but keeps the form, which is still read here; reset destroys it,
  // and the pointer must not be used after that.
  progress->Hide();
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(ani.Active());
  progress.reset();
  EXPECT_EQ(Screen().ActiveForm(), nullptr);
}

TEST_F(FileControlScreensTest, DeleteFormWithoutCaptionAndWithoutTheResourceLibrary) {
  TssFCDialog settings;
  settings.ScreenCenter = false;
  settings.Top = 5;
  settings.Left = 7;
  TForm owner(nullptr);
  owner.SetBounds(100, 50, 400, 300);
  auto progress = GetFileControlUi()->ShowProgress(&owner, settings, false);
  auto* form = dynamic_cast<TfmFileControl*>(Screen().ActiveForm());
  ASSERT_NE(form, nullptr);
  // The position counts from the owner: 100 + 7 and 50 + 5.
  EXPECT_EQ(form->Left(), 107);
  EXPECT_EQ(form->Top(), 55);
  EXPECT_FALSE(form->isCopy());
  EXPECT_EQ(form->ani->Top(), 10);
  // With no caption the window is just the animation with 10 above and 10 below.
  EXPECT_EQ(form->ClientHeight(), form->ani->Height() + 20);
  // Without "VOR3SS1.DLL" there is no clip to play: an empty animation.
  EXPECT_FALSE(form->ani->Open());
  TBitmap* image = form->WindowImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(CountInk(image->Canvas(), PictureArea(*form, *form->ani), clBtnFace), 0);
}

TEST_F(FileControlScreensTest, CopyAndDeleteAnimationsDiffer) {
  InstallHostFile(WZ_VOR3SS1, GetCommonFolder()->BinFolder() + u"\\Vor3ss1.DLL");
  TfmFileControl form(nullptr);
  form.Show();
  form.SetisCopy(false);
  // Moves the delete clip twelve ticks on, so its picture is not taken at the opening frame.
  for (int i = 0; i < 12; ++i) form.ani->Perform(WM_TIMER, 1, 0);
  TBitmap deleting;
  deleting.Assign(*form.WindowImage());
  deleting.SaveToPng(WZ_BINARY_DIR "/file_control_delete.png");
  // The form now changes to the other clip, which is why the delete picture was copied first.
  form.SetisCopy(true);
  TBitmap* copying = form.WindowImage();
  const TRect clip = PictureArea(form, *form.ani);
  int changed = 0;
  for (int y = clip.Top; y < clip.Bottom; ++y)
    for (int x = clip.Left; x < clip.Right; ++x)
      changed += copying->Canvas().Pixel(x, y) != deleting.Canvas().Pixel(x, y);
  EXPECT_GT(changed, 100);
  EXPECT_EQ(CommonAviResourceId(TCommonAVI::aviDeleteFile), 164);
}

}  // namespace
}  // namespace wz
