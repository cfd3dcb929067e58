/*
 * Draws a caption straight onto the parent's surface and passes its accelerator on to another
 * control. Paint and its measuring step share the flags of DrawTextFlags, so the measured height
 * matches the text drawn. WndProc handles the accelerator message alone and leaves the rest to the
 * base class.
 */
#include "platform/vcl/label.h"

#include "platform/vcl/canvas.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/win_control.h"

namespace wz {

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 17);
  ControlStyle |= csOpaque;
  SetParentColor(true);
}

uint32_t TCustomLabel::DrawTextFlags() const {
  uint32_t flags = DT_EXPANDTABS;
  if (WordWrap) flags |= DT_WORDBREAK;
  if (!ShowAccelChar) flags |= DT_NOPREFIX;
  if (Alignment == TAlignment::taCenter) flags |= DT_CENTER;
  if (Alignment == TAlignment::taRightJustify) flags |= DT_RIGHT;
  return flags;
}

// The platform's label: the background unless transparent, the caption with DrawText, and the
// embossed gray of a disabled label.
void TCustomLabel::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  if (!Transparent) {
    canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
    canvas.FillRect(r);
  }
  canvas.Font = Font();
  // A clear brush keeps the text from painting a background of its own, which would show on a
  // transparent label.
  canvas.Brush.Style = TBrushStyle::bsClear;
  TCanvas* dc = canvas.Handle();
  uint32_t flags = DrawTextFlags();
  if (Layout != TTextLayout::tlTop) {
    TRect calc = r;
    // DT_CALCRECT draws nothing and only fits calc to the text. For a label 40 high and text 16
    // high the top moves down by 12 when centred and by 24 at the bottom.
    DrawText(dc, Caption(), calc, flags | DT_CALCRECT);
    int offset = Layout == TTextLayout::tlCenter ? (r.Height() - calc.Height()) / 2 : r.Height() - calc.Height();
    r.Top += offset;
  }
  if (Enabled()) {
    DrawText(dc, Caption(), r, flags);
  } else {
    DrawDisabledText(dc, Caption(), r, flags);
  }
}

String TCustomLabel::StripAccel() const { return StripHotkey(Caption()); }

void TCustomLabel::WndProc(TMessage& Message) {
  if (Message.Msg == CM_DIALOGCHAR) {
    if (FocusControl && Enabled() && ShowAccelChar && IsAccel(static_cast<char16_t>(Message.WParam), Caption()) &&
        FocusControl->CanFocus()) {
      FocusControl->SetFocus();
      // A result of 1 reports the accelerator as taken; it stays untouched when the key is not
      // this label's or the target cannot get the focus.
      Message.Result = 1;
    }
    return;
  }
  TGraphicControl::WndProc(Message);
}

}  // namespace wz
