#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/ui_driver.h"

namespace wz {

// A fresh keyboard and driver for each test, with every dialog report kept.
class VclTest : public ::testing::Test {
protected:
  void SetUp() override {
    TKeyboard::Instance().Reset();
    UiDriver::SetSink([this](const TDialogReport& r) { reports.push_back(r); });
  }
  void TearDown() override {
    Application().ProcessMessages();
    UiDriver::SetSink(nullptr);
    UiDriver::SetScript(nullptr);
    UiDriver::ClearTerminateRequest();
    TKeyboard::Instance().Reset();
  }
  // A shown form, on screen and active.
  std::unique_ptr<TForm> ShownForm(const String& caption = u"Test") {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption(caption);
    form->SetBounds(0, 0, 400, 300);
    return form;
  }
  std::vector<TDialogReport> reports;
};

}  // namespace wz
