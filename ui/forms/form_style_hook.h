#pragma once
#include "platform/vcl/style_service.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TCustomForm;

// The style hook of every form while a custom style is active: a maximized styled form stays
// inside the work area of its monitor on Windows 8 and later (two pixels free at the taskbar's
// edge when the primary work area covers the whole monitor), and a form whose system menu does
// not allow closing shows no styled close button and ignores the hook's close action.
class TssFormStyleHook : public TStyleHook {
public:
  explicit TssFormStyleHook(TWinControl* AControl);

  bool HandleMessage(TMessage& Message) override;
  // The hook's close action: closes through the system menu's command, only when it allows it.
  void Close();

  bool StyleDrawsBorder() const;
  bool IsMaximizing() const;
  bool NeedsMaxSizeAdjust() const;
  static bool PrimaryWorkAreaIsFull();
  // 0 none, 1 top, 2 bottom, 3 left, 4 right: where the taskbar lies against the primary monitor.
  static int TaskbarEdge();
  bool IsLargeSecondaryMonitor() const;
  // Caption height on top and frame widths on the other sides, as the style draws them.
  TRect GetBorderSize() const;
  int TopOutsideWorkArea() const;
  // The close button within the caption, in window coordinates; empty when there is none.
  TRect GetCloseButtonRect() const;
  bool ShouldHideCloseButton() const;
  bool FormActive() const { return FFormActive; }

private:
  TCustomForm* Form() const;
  bool IsToolWindow() const;
  // What the hook does with a message it takes; true when the form must not see it.
  bool WndProc(TMessage& Message);
  void GetMinMaxInfo(TMessage& Message);
  void Size(TMessage& Message);
  void WindowPosChanging(TMessage& Message);
  void WindowPosChanged(TMessage& Message);
  void NCCalcSize(TMessage& Message);
  void PaintNC(TMessage& Message);

  bool FFormActive = false;
  int FWidth;
  bool FIsInActivate = false;
  bool FIsInWindowPosChanging = false;
  bool FisInMaximizing = false;     // from SC_MAXIMIZE until the next WM_WINDOWPOSCHANGED
  bool FIsMaxSizeAdjusted = false;  // WM_GETMINMAXINFO adjusted the maximized size
};

// Registered for TCustomForm and TForm while the forms are linked in.
void RegisterFormStyleHook();
void UnRegisterFormStyleHook();

}  // namespace wz
