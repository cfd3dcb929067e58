#include "platform/vcl/label.h"

#include "platform/vcl/keyboard.h"
#include "platform/vcl/win_control.h"

namespace wz {

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  ControlStyle |= csOpaque;
}

String TCustomLabel::StripAccel() const { return StripHotkey(Caption()); }

void TCustomLabel::WndProc(TMessage& Message) {
  if (Message.Msg == CM_DIALOGCHAR) {
    if (FocusControl && Enabled() && ShowAccelChar && IsAccel(static_cast<char16_t>(Message.WParam), Caption()) &&
        FocusControl->CanFocus()) {
      FocusControl->SetFocus();
      Message.Result = 1;
    }
    return;
  }
  TGraphicControl::WndProc(Message);
}

}  // namespace wz
