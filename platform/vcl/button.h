#pragma once
#include "platform/vcl/win_control.h"

namespace wz {

// The system's push button: BS_PUSHBUTTON / BS_DEFPUSHBUTTON, pressed by a click, by Space while
// focused, by Enter when it is the default (or focused) button, by Escape when it is the cancel
// button, and by its accelerator. A press sends BN_CLICKED to the parent, which reflects it back
// as CN_COMMAND; Click then sets the form's ModalResult and calls OnClick.
class TButton : public TWinControl {
  WZ_CLASS(TButton, TWinControl)
public:
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool v);
  bool Cancel = false;
  TModalResult ModalResult = mrNone;
  bool WordWrap = false;  // the caption breaks into lines
  bool Pressed() const { return FPressed; }

  void Click() override;
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  bool IsReportButton() const override { return true; }

protected:
  void CreateParams(TCreateParams& Params) override;
  // An owner-drawn button (BS_OWNERDRAW) is painted by CN_DRAWITEM with a TDrawItemStruct.
  void PaintWindow(TCanvas& Canvas) override;
  // Told when the focus moves: ADefault is whether Enter now presses this button.
  virtual void SetButtonStyle(bool ADefault) { (void)ADefault; }
  void PaintNonClient(TCanvas&) override {}

private:
  void Notify();
  void SetPressed(bool v);
  bool FDefault = false;
  bool FPressed = false;  // drawn down (BST_PUSHED)
  bool FSpaceDown = false;
  bool FMouseDown = false;
  bool FActive = false;  // the button Enter presses now: focused, or the default one
};

}  // namespace wz
