#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/help.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TCustomForm;
class TWinControl;

// The application object: the hidden application window (Handle, with a system menu), the
// message loop and the terminate request (read from the UI driver, which the host reads too).
//
// The loop takes, in this order: a posted message (key messages pass CN_ notifications and the
// translation to WM_CHAR first), a due timer. When nothing is left and a modal form waits, the
// headless user acts: the tick clock jumps to the next timer, or, when no timer is pending (or
// the wait grew long), the UI driver's script is asked with the form's dialog report. A form the
// script leaves unanswered gets Alt+F4; if it stays open the refusal is reported and it gets
// WM_CLOSE; if it still stays open the loop raises EInvalidOperation rather than wait for ever.
class TApplication : public TComponent {
  WZ_CLASS(TApplication, TComponent)
public:
  TApplication();
  ~TApplication() override;

  HWND Handle();
  TCustomForm* MainForm = nullptr;
  String Title;
  // Whether the main form shows; forms that hide it while the application is minimized clear it.
  bool ShowMainForm = true;
  // Minimizes every shown top-level form (the application's taskbar button); Restore brings them
  // back and then calls OnRestore.
  void Minimize();
  void Restore();
  // The shown stay-on-top forms (fsStayOnTop) come back over the other windows.
  void RestoreTopMosts();
  bool Minimized() const { return FMinimized; }
  TNotifyEvent OnRestore;
  // An exception a loop caught and goes on after: OnException, or a message box with its text.
  void HandleException(const std::exception& E);
  std::function<void(const std::exception&)> OnException;

  // Help requests: the active form's OnHelp first, else the application's; either may keep the
  // help system out (CallHelp false). There is no help viewer here, so a request the handlers
  // leave to the help system shows nothing and answers false.
  bool HelpContext(THelpContext Context);
  bool HelpKeyword(const String& Keyword);
  bool HelpCommand(uint16_t Command, intptr_t Data);
  THelpEvent OnHelp;
  String HelpFile;

  bool Terminated() const;
  void Terminate();
  // Handles everything already queued or due, without waiting.
  void ProcessMessages();
  // One message, or one idle step of the headless user when none is there.
  void HandleMessage();
  // One queued message or due timer; false when there was none.
  bool ProcessMessage();
  // Frees the form after the messages queued before this call.
  void ReleaseForm(TCustomForm* Form);

  // The modal loops running, innermost last; ShowModal holds one while it runs.
  class ModalScope {
  public:
    explicit ModalScope(TCustomForm* Form);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
  };

  // Longest virtual wait for timers before the script is asked anyway (milliseconds).
  static constexpr uint64_t kMaxTimerWait = 10 * 60 * 1000;
  // Script answers on one form before it is closed as the user would.
  static constexpr int kMaxAnswers = 50;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  struct ModalState {
    TCustomForm* Form;
    uint64_t Waited = 0;
    int Answers = 0;
    int CloseStage = 0;     // 0: ask the script, 1: Alt+F4 given, 2: WM_CLOSE given
    bool Reported = false;  // on screen: told to the sink
  };
  void Dispatch(HWND Wnd, TMessage& Message, const std::optional<String>& Chars);
  void Idle();
  void IdleModal(ModalState& State);
  void FreeReleased();

  TWinControl* FWindow = nullptr;  // the hidden application window
  bool FMinimized = false;
  std::vector<TCustomForm*> FMinimizedForms;  // the forms Minimize iconified
  // A deque: a modal form that a script answer opens inside another's idle step must not move the
  // outer form's state, which that step still holds.
  std::deque<ModalState> FModal;
  std::vector<TCustomForm*> FReleased;
};

// The application object; made with the hidden window on first use.
TApplication& Application();

// The platform's informational sound: the display's bell on screen, nothing to hear headless; a
// test can count the beeps.
void MessageBeep(uint32_t Type);
void Beep();
int TEST_BeepCount();

}  // namespace wz
