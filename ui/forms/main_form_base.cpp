/*
 * Runs forms through a modal message loop of their own and can leave them on screen for a moment
 * after the loop has ended. DoShowModal can return its result while StartCloseDelay's timer still
 * has to hide the form; Free checks that timer and, through bDestroy, leaves the deletion to
 * CloseTimerTick. During ShowModalEx the form can also drag its reference form along in position
 * and size. fBeforeMaximized and the saved width and height are recorded in ChangeSize and WndProc
 * and applied again in Activate.
 */
#include "ui/forms/main_form_base.h"

#include <optional>

#include "foundation/system/process_routines.h"
#include "platform/vcl/application.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/task_windows.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_sizing.h"
#include "platform/vcl/window_styles.h"
#include "ui/forms/form_published.h"
#include "ui/forms/form_size_mem.h"
#include "wzeinfo/errors.h"

namespace wz {

TssMainFmBase::TssMainFmBase(TComponent* AOwner) : TssFormFmBase(AOwner) {
  RegisterFormProperties();
  fBeforeMaximized = WindowState() == TWindowState::wsMaximized;
}

TssMainFmBase::~TssMainFmBase() = default;

void TssMainFmBase::DoCreate() {
  TssFormFmBase::DoCreate();
  PlaceFirstForm();
  if (TssFormSizeMem* memory = FormSizeMem()) ChangeSize(memory->Width());
  // A first form outside a DLL gets no timer here; StartCloseDelay makes one if a delay is set all
  // the same.
  if (FormCount() > 1 || IsDllModule()) {
    Timer = new TTimer(this);
    Timer->SetEnabled(false);
    Timer->OnTimer = [this](TObject*) { CloseTimerTick(); };
    FCloseDelay = 500;
    Timer->SetInterval(kTimerInterval);
  }
  fNeedActivate = true;
}

void TssMainFmBase::Free() {
  if (!Visible() || !Timer || !Timer->Enabled()) {
    delete this;
    return;
  }
  if (FCloseDelay != 0) {
    bDestroy = true;  // the timer destroys the form when it hides it
    return;
  }
  Timer->OnTimer = nullptr;
  delete this;
}

void TssMainFmBase::ChangeSize(int NewWidth) {
  TssFormFmBase::ChangeSize(NewWidth);
  fBeforeMaximized = WindowState() == TWindowState::wsMaximized;
  fSaveWidth = Width();
  fSaveHeight = Height();
}

void TssMainFmBase::MoveToShowPos(int ATop, int ALeft) {
  if (ATop != kStayTop) MoveForm(ATop, ALeft);
}

int TssMainFmBase::ShowModalEx(int ATop, int ALeft) {
  SetInExMethod(true);
  // Clears the flag when DoShowModal throws as well; FollowedParent relies on it to tell whether
  // the reference form has to follow.
  struct Clear {
    TssMainFmBase* form;
    ~Clear() { form->SetInExMethod(false); }
  } clear{this};
  MoveToRefPos(ATop, ALeft);
  return DoShowModal();
}

void TssMainFmBase::EndModalMark() {
  fModalMarked = false;
  SetModalMark(false);
}

int TssMainFmBase::DoShowModal() {
  // Checked before anything is changed, so the exception leaves nothing to undo.
  if (Visible() || !Enabled() || IsModal() || FormStyle == TFormStyle::fsMDIChild)
    throw EInvalidOperation(u"CannotShowModal");
  if (HWND cap = GetCapture()) SendMessage(cap, WM_CANCELMODE, 0, 0);
  ReleaseCapture();

  SetModalMark(true);
  fModalMarked = true;
  ActiveWindow = GetActiveWindow();
  SaveCursor = Screen().Cursor();
  Screen().SetCursor(crDefault);
  const int cursorCount = Screen().CursorCount();
  // Held in an optional so that AfterLoop can end it at a chosen moment, before it activates the
  // earlier window.
  std::optional<TTaskWindowsDisabled> disabled(std::in_place, Handle());
  fNeedActivate = false;
  // Whatever way the loop ends: the close delay starts (or the form hides), the other windows
  // come back, and without a delay the window active before is active again.
  struct AfterLoop {
    TssMainFmBase* form;
    std::optional<TTaskWindowsDisabled>& disabled;
    int cursorCount;
    ~AfterLoop() {
      form->bDestroy = false;
      if (form->FCloseDelay != 0) {
        form->StartCloseDelay();
      } else {
        if (!form->IsDestroying()) form->Hide();
        form->EndModalMark();
      }
      // A cursor set while the form was up (a wait cursor left on) is not brought back.
      Screen().SetCursor(Screen().CursorCount() == cursorCount ? form->SaveCursor : crDefault);
      disabled.reset();
      if (form->FCloseDelay == 0 && form->ActiveWindow && IsWindow(form->ActiveWindow))
        SetActiveWindow(form->ActiveWindow);
    }
  } afterLoop{this, disabled, cursorCount};

  Show(kStayTop, kStayTop);
  fNeedActivate = true;
  // A result set while the form was being shown is dropped here; one set during the activation
  // below counts.
  ModalResult = mrNone;
  if (fOldStyle) {
    Application().ProcessMessages();
    SendMessage(Handle(), CM_ACTIVATE, 0, 0);
    if (ModalResult != mrNone) CloseModalChecked();
  } else {
    SendMessage(Handle(), CM_ACTIVATE, 0, 0);
  }
  TApplication::ModalScope scope(this);
  // CloseModalChecked can put ModalResult back to mrNone, which keeps the loop running.
  // Termination of the application gives mrCancel without a close check.
  while (ModalResult == mrNone) {
    Application().HandleMessage();
    if (Application().Terminated())
      ModalResult = mrCancel;
    else if (ModalResult != mrNone)
      CloseModalChecked();
  }
  SendMessage(Handle(), CM_DEACTIVATE, 0, 0);
  return ModalResult;
}

// A failing close check keeps the loop going; the application shows the error.
void TssMainFmBase::CloseModalChecked() {
  try {
    CloseModal();
  } catch (const std::exception& e) {
    ModalResult = mrNone;
    Application().HandleException(e);
  }
}

void TssMainFmBase::StartCloseDelay() {
  if (!Timer) {
    Timer = new TTimer(this);
    Timer->OnTimer = [this](TObject*) { CloseTimerTick(); };
  }
  Timer->SetInterval(kTimerInterval);
  Timer->SetEnabled(true);
  TimerCount = 0;
}

void TssMainFmBase::CloseTimerTick() {
  ++TimerCount;
  // Hides early once another window is in front. Otherwise, with a delay of 500 and an interval of
  // 100, ticks 1 to 5 return and the sixth, at 600, hides the form.
  if (GetForegroundWindow() == Handle() && TimerCount * Timer->Interval() <= FCloseDelay) return;
  TimerCount = 0;
  Hide();
  Timer->SetEnabled(false);
  EndModalMark();
  if (bDestroy) {
    bDestroy = false;
    Release();  // after this tick, not inside the timer's own call
  }
}

TCustomForm* TssMainFmBase::FollowedParent() {
  // Applies only inside ShowModalEx with MovingFlag set, and not when the reference form is the
  // form itself, which would make it follow its own changes.
  if (fParentFormVisible || !InExMethod() || !MovingFlag()) return nullptr;
  TCustomForm* parent = GetRefForm(this);
  return parent == this ? nullptr : parent;
}

void TssMainFmBase::BoundsChanged() {
  TssFormFmBase::BoundsChanged();
  TCustomForm* parent = FollowedParent();
  if (!parent || !HandleAllocated()) return;
  // Changing the parent's state can move the focus, so it is noted first and given back at the
  // end.
  HWND focused = GetFocus();
  if (IsZoomed(Handle())) {
    if (parent == Application().MainForm) return;
    parent->SetWindowState(TWindowState::wsMaximized);
  } else {
    auto* mainParent = dynamic_cast<TssMainFmBase*>(parent);
    // fInResize keeps the parent from recording this size as its own in WndProc while the bounds
    // are copied.
    if (mainParent) mainParent->fInResize = true;
    parent->SetWindowState(TWindowState::wsNormal);
    parent->SetBounds(Left(), Top(), Width(), Height());
    if (mainParent) mainParent->fInResize = false;
  }
  if (focused && IsWindow(focused)) ::wz::SetFocus(focused);
}

void TssMainFmBase::Activate() {
  bool follows = Application().MainForm == this || (InExMethod() && !fFollowChildSizeOnShowModalEx);
  if (follows) {
    if (fBeforeMaximized && !fInResize) {
      SetWindowState(TWindowState::wsMaximized);
    } else {
      // The WM_SIZE that SetBounds causes must not be saved as a new size.
      fNeedSaveSize = false;
      SetBounds(Left(), Top(), fSaveWidth, fSaveHeight);
      fNeedSaveSize = true;
    }
  }
  TssFormFmBase::Activate();
}

void TssMainFmBase::CloseMessage(TMessage& Message) {
  (void)Message;
  // Only sets the result; DoShowModal's loop runs the close check and ends.
  if (IsModal()) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  if (FormStyle == TFormStyle::fsMDIChild)
    action = (BorderIcons() & biMinimize) ? TCloseAction::caMinimize : TCloseAction::caNone;
  DoClose(action);
  if (action == TCloseAction::caNone) return;
  // The main form ends the application whichever action DoClose left, unless it was caNone.
  if (Application().MainForm == this) {
    Application().Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caMinimize: SetWindowState(TWindowState::wsMinimized); break;
    case TCloseAction::caFree: Release(); break;
    default: break;
  }
}

void TssMainFmBase::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ACTIVATE:
      if (!fNeedActivate) return;  // the activation of showing; the loop sends its own
      break;
    case WM_CLOSE: CloseMessage(Message); return;
    case WM_MOVE:
      if (TCustomForm* parent = FollowedParent()) parent->SetBounds(Left(), Top(), parent->Width(), parent->Height());
      break;
    case WM_SIZE:
      TssFormFmBase::WndProc(Message);
      // Counts only sizes of the active form. Minimizing matches neither branch, so the remembered
      // state survives it.
      if (Screen().ActiveForm() == this && !fInResize) {
        if (Message.WParam == SIZE_MAXIMIZED) {
          fBeforeMaximized = true;
        } else if (Message.WParam == SIZE_RESTORED) {
          fBeforeMaximized = false;
          if (fNeedSaveSize) {
            fSaveWidth = Width();
            fSaveHeight = Height();
          }
        }
      }
      return;
    default: break;
  }
  TssFormFmBase::WndProc(Message);
}

// Places and sizes a dialog as TssMainFmBase does, but without a timer or a close delay.
void TssDlgFmBase::DoCreate() {
  RegisterFormProperties();
  fIdfDlgBase = true;
  TssFormFmBase::DoCreate();
  PlaceFirstForm();
  if (TssFormSizeMem* memory = FormSizeMem()) ChangeSize(memory->Width());
}

}  // namespace wz
