#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/ui_driver.h"
#include "platform/win/module_path.h"
#include "platform/win/os_profile.h"
#include "support/suite_root.h"
#include "ui/forms/form_base.h"

namespace wz::test {

// A suite root of its own with the host program "C:\Apps\Payroll.exe" (its form-size file is
// "C:\Apps\Payroll_ss.ini"), a fresh keyboard and every dialog report kept.
class FormsTest : public SuiteRootTest {
protected:
  static constexpr const char16_t* kProgram = u"C:\\Apps\\Payroll.exe";
  static constexpr const char16_t* kSizeFile = u"C:\\Apps\\Payroll_ss.ini";

  void SetUp() override {
    SuiteRootTest::SetUp();
    MakeFolder(u"C:\\Apps");
    SetProgramFileName(kProgram);
    TKeyboard::Instance().Reset();
    UiDriver::SetSink([this](const TDialogReport& r) { reports.push_back(r); });
  }
  void TearDown() override {
    Application().ProcessMessages();
    EXPECT_EQ(FormCount(), 0) << "a base form outlived its test";
    UiDriver::SetSink(nullptr);
    UiDriver::SetScript(nullptr);
    UiDriver::ClearTerminateRequest();
    TKeyboard::Instance().Reset();
    SuiteRootTest::TearDown();
  }
  // Uses another OS profile for the rest of the test.
  static void UseProfile(const TOsProfile& profile) { OsProfile::Set(profile); }
  void WriteSizeFile(int width, int top, int left) {
    WriteFile(kSizeFile, "[FORMBASE]\r\nWidth=" + std::to_string(width) + "\r\nTop=" + std::to_string(top) +
                             "\r\nLeft=" + std::to_string(left) + "\r\n");
  }

  std::vector<TDialogReport> reports;
};

// Rows of the form's caption bar that hold caption-text pixels: a larger caption font takes more.
inline int CaptionTextRows(TCustomForm& form) {
  TBitmap* image = form.WindowImage();
  TColor text = static_cast<TColor>(GetSysColor(COLOR_CAPTIONTEXT));
  int captionBottom = form.Height() - form.ClientHeight();
  int rows = 0;
  for (int y = 0; y < captionBottom; ++y)
    for (int x = 30; x < form.Width() / 2; ++x)
      if (image->Canvas().Pixel(x, y) == text) {
        ++rows;
        break;
      }
  return rows;
}

}  // namespace wz::test
