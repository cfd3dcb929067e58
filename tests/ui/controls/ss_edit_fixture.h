#pragma once
#include "platform/vcl/headless_input.h"
#include "tests/platform/vcl/vcl_fixture.h"
#include "ui/controls/ss_edit.h"

namespace wz {

// A shown form with one TssEdit of the given mode (focused) and a second edit to move to.
class SsEditTest : public VclTest {
protected:
  TssEdit* MakeEdit(TInputMode Mode) {
    form = ShownForm();
    edit = new TssEdit(form.get());
    edit->SetName(u"edtValue");
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 200, 24);
    edit->SetInputMode(Mode);
    other = new TssEdit(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 50, 200, 24);
    return edit;
  }
  void Focus() {
    form->Show();
    edit->SetFocus();
    Application().ProcessMessages();
  }
  void Type(const String& Text) {
    THeadlessInput::TypeText(Text);
    Application().ProcessMessages();
  }
  void Press(uint16_t Vk, TShiftState Shift = 0) {
    THeadlessInput::KeyStroke(Vk, Shift);
    Application().ProcessMessages();
  }
  std::unique_ptr<TForm> form;
  TssEdit* edit = nullptr;
  TssEdit* other = nullptr;
};

}  // namespace wz
