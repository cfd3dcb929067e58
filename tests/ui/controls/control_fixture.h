#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "tests/support/pixels.h"

namespace wz {

// A borderless white form in the fixed-pitch gothic (full-width characters as wide as the font is
// high), so that a control's pixels stand at its own coordinates in the form's picture.
class ControlTest : public VclTest {
protected:
  void SetUp() override {
    VclTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBounds(0, 0, 320, 200);
    form->SetColor(clWhite);
    form->Font().SetName(u"ＭＳ ゴシック");
    form->Font().SetHeight(-10);
    form->Font().SetColor(clBlack);
  }
  void TearDown() override {
    form.reset();
    VclTest::TearDown();
  }
  template <class T>
  T* Place(int left, int top, int width, int height) {
    auto* c = new T(form.get());
    c->SetParent(form.get());
    c->SetBounds(left, top, width, height);
    return c;
  }
  // The form painted now.
  TCanvas& Shot() {
    form->Show();
    form->Invalidate();
    return form->WindowImage()->Canvas();
  }
  static TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }
  std::unique_ptr<TForm> form;
};

}  // namespace wz
