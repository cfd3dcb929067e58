#include "ui/forms/form_size_mem.h"

#include <gtest/gtest.h>

#include "platform/win/profile_ini_file.h"
#include "tests/support/child_process.h"
#include "tests/ui/forms/forms_fixture.h"
#include "ui/forms/main_form_base.h"

namespace wz::test {
namespace {

using FormSizeMemTest = FormsTest;

TEST_F(FormSizeMemTest, LivesBesideTheHostProgramAndStartsEmptyWithoutAFile) {
  EXPECT_EQ(TssFormSizeMem::FileNameOfProgram(), kSizeFile);
  {
    TssFormSizeMem memory;
    EXPECT_EQ(memory.Width(), -1);
    EXPECT_EQ(memory.Top(), 0);
    EXPECT_EQ(memory.Left(), 0);
    memory.SetTop(-20);
    memory.SetLeft(35);
    memory.SetWidth(1024);
  }
  TIniFile ini(kSizeFile);
  EXPECT_EQ(ini.ReadInteger(u"FORMBASE", u"Width", 0), 1024);
  EXPECT_EQ(ini.ReadInteger(u"FORMBASE", u"Top", 0), -20);
  EXPECT_EQ(ini.ReadInteger(u"FORMBASE", u"Left", 0), 35);
}

TEST_F(FormSizeMemTest, WidthRuleOnWriting) {
  struct Case {
    int screenWidth, screenHeight, width, written;
  } cases[] = {
      {1280, 1024, 900, 800},                            // an odd width on a screen up to 1280 x 1024
      {1280, 1024, -1, 800},                             // none remembered
      {1280, 1024, 1024, 1024},                          // the usual widths stay
      {1280, 1024, 640, 640},   {1920, 1080, 900, 900},  // larger screens keep any width
      {1280, 1024, 1440, 1440},                          // above 1280 always kept
      {1024, 768, 1300, 1300},
  };
  for (const Case& c : cases) {
    TOsProfile profile = OsProfile::Get();
    profile.ScreenWidth = c.screenWidth;
    profile.ScreenHeight = c.screenHeight;
    UseProfile(profile);
    TssFormSizeMem memory;
    memory.SetWidth(c.width);
    memory.Put();
    EXPECT_EQ(TIniFile(kSizeFile).ReadInteger(u"FORMBASE", u"Width", 0), c.written)
        << c.width << " on " << c.screenWidth << "x" << c.screenHeight;
  }
}

TEST_F(FormSizeMemTest, ARemembered640BecomesTheDesignWidthOnNewerWindowsAndIsRewrittenAtOnce) {
  WriteSizeFile(640, 7, 9);
  {
    TssFormSizeMem memory;
    EXPECT_EQ(memory.Width(), 800);
    EXPECT_EQ(TIniFile(kSizeFile).ReadInteger(u"FORMBASE", u"Width", 0), 800);
  }
  WriteSizeFile(640, 7, 9);
  UseProfile(OsProfile::Windows2000());
  TssFormSizeMem memory;
  EXPECT_EQ(memory.Width(), 640);
  EXPECT_EQ(memory.Top(), 7);
  EXPECT_EQ(memory.Left(), 9);
}

// A working window of the program: 800 x 600 at design.
class TPayrollForm : public TssMainFmBase {
  WZ_CLASS(TPayrollForm, TssMainFmBase)
public:
  explicit TPayrollForm(TComponent* owner) : TssMainFmBase(owner) {
    SetBounds(0, 0, 800, 600);
    AfterConstruction();
  }
};

// One run of the program: its first form opens, is zoomed and moved, and closes with the program.
int RunProgram(ChildProcess::Channel& channel, int zoomTo, int top, int left) {
  SetProgramFileName(u"C:\\Apps\\Payroll.exe");
  auto* form = new TPayrollForm(nullptr);
  auto report = [&channel, form] {
    channel.Send(std::to_string(form->NowFormWidth()) + " " + std::to_string(form->Width()) + " " +
                 std::to_string(form->Top()) + " " + std::to_string(form->Left()));
  };
  report();
  if (zoomTo) {
    form->ChangeSize(zoomTo);
    form->MoveForm(top, left);
    report();
  }
  form->Free();
  return 0;
}

TEST_F(FormSizeMemTest, TheSecondRunOpensAtTheWidthAndPlaceTheFirstLeft) {
  ChildProcess first;
  first.Start([](ChildProcess::Channel& channel) { return RunProgram(channel, 1024, 120, 230); });
  // Without a file the first form is centred on the 1920 x 1080 screen at the design width.
  EXPECT_EQ(first.Receive(), "800 800 240 560");
  std::optional<std::string> zoomed = first.Receive();
  EXPECT_EQ(first.Wait(), 0);

  ChildProcess second;
  second.Start([](ChildProcess::Channel& channel) { return RunProgram(channel, 0, 0, 0); });
  EXPECT_EQ(second.Receive(), zoomed);
  ASSERT_TRUE(zoomed);
  EXPECT_EQ(*zoomed, "1024 1020 120 230");  // the client area scales, the frame stays
  EXPECT_EQ(second.Wait(), 0);
}

}  // namespace
}  // namespace wz::test
