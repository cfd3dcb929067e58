/*
 * Runs the application's message loop. ProcessMessage takes one posted message, else paints one
 * window, else takes one due timer, and Dispatch routes what was taken through menu, mouse and
 * keyboard handling to its window. When nothing is left, Idle waits for input on screen; headless,
 * it moves the virtual clock or acts as the user on the innermost form in FModal. Forms given to
 * ReleaseForm collect in FReleased until CM_RELEASE reaches the hidden window, which calls back to
 * delete them.
 */
#include "platform/vcl/application.h"

#include <algorithm>

#include "platform/rtl/process_messages.h"
#include "platform/vcl/form.h"
#include "platform/vcl/headless_input.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/mouse_tracking.h"
#include "platform/vcl/popup_menu_window.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/ui_driver.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_backend.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// The hidden window that stands for the application on the taskbar and owns the forms.
class TApplicationWindow : public TWinControl {
  WZ_CLASS(TApplication, TWinControl)
public:
  explicit TApplicationWindow(TApplication* app) : TWinControl(nullptr), app_(app) { SetVisible(false); }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == CM_RELEASE) {
      release_();
      return;
    }
    TWinControl::WndProc(Message);
  }
  std::function<void()> release_;

protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    Params.WinClassName = u"TApplication";
  }

private:
  TApplication* app_;
};

bool IsKeyMessage(uint32_t msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

int& BeepCount() {
  static int count = 0;
  return count;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
  TWindowManager::Instance();  // made first, so it outlives the application window
  WindowBackend();             // on screen, the display's monitors are the screen from the start
  auto* window = new TApplicationWindow(this);
  window->release_ = [this] { FreeReleased(); };
  FWindow = window;
  SetProcessMessagesHook([this] { ProcessMessages(); });
}

TApplication::~TApplication() {
  // The hook captures this, so it is cleared before anything is torn down.
  SetProcessMessagesHook(nullptr);
  delete FWindow;
}

HWND TApplication::Handle() { return FWindow->Handle(); }

bool TApplication::HelpCommand(uint16_t Command, intptr_t Data) {
  bool callHelp = true;
  bool handled = false;
  TCustomForm* form = Screen().ActiveForm();
  if (form && form->OnHelp)
    handled = form->OnHelp(Command, Data, callHelp);
  else if (OnHelp)
    handled = OnHelp(Command, Data, callHelp);
  // A handler's answer counts only if it also clears callHelp; returning true with callHelp still
  // set gives false. An active form with a handler keeps the application's handler from being
  // asked.
  return callHelp ? false : handled;
}

bool TApplication::HelpContext(THelpContext Context) { return HelpCommand(HELP_CONTEXT, Context); }

bool TApplication::HelpKeyword(const String& Keyword) {
  // The pointer is good only during the call, so a handler that needs the keyword later must copy
  // it.
  return HelpCommand(HELP_COMMAND, reinterpret_cast<intptr_t>(Keyword.c_str()));
}

bool TApplication::Terminated() const { return UiDriver::TerminateRequested(); }
void TApplication::Terminate() { UiDriver::RequestTerminate(); }

void TApplication::Dispatch(HWND Wnd, TMessage& Message, const std::optional<String>& Chars) {
  TWindowManager& wm = TWindowManager::Instance();
  uint32_t msg = Message.Msg;
  if (HWND menu = wm.MenuWindow()) {
    // A tracked menu takes the keyboard; a press on another window ends the menu and is spent.
    if (IsKeyMessage(msg)) {
      Wnd = menu;
    } else if ((msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_NCLBUTTONDOWN) &&
               !IsTrackedMenuWindow(Wnd)) {
      SendMessage(menu, WM_CANCELMODE, 0, 0);
      return;
    }
  }
  // The keyboard and the wheel go to the window with the focus.
  if (Wnd == 0 && (IsKeyMessage(msg) || msg == WM_MOUSEWHEEL)) Wnd = wm.Focus() ? wm.Focus() : wm.Active();
  // Looked up after the redirections above; a message whose window is not found is dropped.
  TWinControl* target = wm.Find(Wnd);
  if (!target) return;
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE) {
    // The tracker comes before the disabled check, so it also hears of mouse messages for disabled
    // windows, and it can end the dispatch.
    if (!TMouseTracker::Instance().BeforeMouseMessage(Wnd, Message)) return;
  }
  // A disabled window gets no mouse input.
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && !IsWindowEnabled(Wnd)) return;
  if (IsKeyMessage(msg)) {
    uint16_t vk = static_cast<uint16_t>(Message.WParam);
    // Recorded before the control is asked, so a key that the CN_ notification uses up still
    // reaches the keyboard state.
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) TKeyboard::Instance().KeyEvent(vk, true);
    if (msg == WM_KEYUP || msg == WM_SYSKEYUP) TKeyboard::Instance().KeyEvent(vk, false);
    // The control's own look at the key first (dialog keys, accelerators).
    if (target->Perform(CN_BASE + msg, Message.WParam, Message.LParam) != 0) return;
    // The notification may have destroyed the window, which would leave target dangling.
    if (!wm.Find(Wnd)) return;
    // The translation: the character of the key comes next, before any later input.
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
      uint32_t charMsg = msg == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
      // Text supplied with the key replaces the translation; an empty text posts no character at
      // all.
      if (Chars) {
        // Each PostFront goes ahead of the one before, so the text is walked backwards: for "ab",
        // b is posted first and a is delivered first.
        for (auto ch = Chars->rbegin(); ch != Chars->rend(); ++ch)
          wm.PostFront(Wnd, TMessage{charMsg, *ch, Message.LParam, 0});
      } else if (char16_t ch = CharOfKey(vk, KeyDataToShiftState(Message.LParam))) {
        wm.PostFront(Wnd, TMessage{charMsg, ch, Message.LParam, 0});
      }
    }
  }
  Message.Result = target->Perform(msg, Message.WParam, Message.LParam);
}

bool TApplication::ProcessMessage() {
  TWindowManager& wm = TWindowManager::Instance();
  // The display is pumped only once the queue is empty, so its events cannot overtake messages
  // already posted.
  if (!wm.HasPosted()) WindowBackend().Pump();
  std::optional<TQueuedMessage> next = wm.TakePosted();
  if (!next) {
    // Painting comes after the queued messages and before the timers, as WM_PAINT does.
    for (HWND h : wm.TopLevelWindows())
      if (TWinControl* w = wm.Find(h); w && w->PaintPending() && w->Showing()) {
        // One window per call: returning lets messages posted while painting go ahead of the next
        // window's paint.
        w->Update();
        return true;
      }
  }
  if (!next) next = wm.TakeDueTimer();
  if (!next) return false;
  Dispatch(next->Wnd, next->Message, next->Chars);
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {}
}

void TApplication::HandleMessage() {
  if (!ProcessMessage()) Idle();
}

void TApplication::Idle() {
  if (WindowBackend().OnScreen()) {
    // The user acts on screen; the sink still hears of each modal form once.
    if (!FModal.empty() && !FModal.back().Reported) {
      FModal.back().Reported = true;
      UiDriver::Report(FModal.back().Form->DialogReport());
    }
    WindowBackend().WaitForInput();
    return;
  }
  if (!FModal.empty()) {
    IdleModal(FModal.back());
    return;
  }
  TWindowManager& wm = TWindowManager::Instance();
  // At tick 1000 with a timer due at 1250 the clock moves by 250, and the next ProcessMessage can
  // take the timer. The comparison keeps the unsigned subtraction from wrapping.
  if (std::optional<uint64_t> due = wm.NextTimerDue(); due && *due > wm.Tick()) wm.AdvanceTick(*due - wm.Tick());
}

void TApplication::IdleModal(ModalState& State) {
  TWindowManager& wm = TWindowManager::Instance();
  TCustomForm* form = State.Form;
  // Each call takes one step and returns to the loop, so its messages are handled before the form
  // is judged again.
  switch (State.CloseStage) {
    case 0: {
      if (std::optional<uint64_t> due = wm.NextTimerDue(); due && State.Waited < kMaxTimerWait) {
        // An overdue timer gives a step of 0 instead of a wrapped unsigned difference.
        uint64_t step = *due > wm.Tick() ? *due - wm.Tick() : 0;
        wm.AdvanceTick(step);
        // The sum ends the wait for timers that keep repeating: one of 1000 milliseconds is
        // followed for 600 steps, and then the script is asked.
        State.Waited += step;
        return;
      }
      State.Waited = 0;
      if (State.Answers < kMaxAnswers) {
        std::vector<TControl*> buttons = form->ReportButtons();
        if (std::optional<int> answer = UiDriver::Show(form->DialogReport())) {
          ++State.Answers;
          // The answer is an index into buttons. The click comes last because its handlers may run
          // a whole nested modal loop.
          THeadlessInput::Click(buttons[*answer]);
          return;
        }
      }
      // Reached when the script gives no answer or has used up kMaxAnswers.
      State.CloseStage = 1;
      THeadlessInput::KeyStroke(VK_F4, ssAlt);
      return;
    }
    case 1: {
      TDialogReport report = form->DialogReport();
      report.Refused = true;
      UiDriver::Report(report);
      State.CloseStage = 2;
      // Posted, so the close runs from the loop; if the form is still modal at the next idle step,
      // the default case throws.
      PostMessage(form->Handle(), WM_CLOSE, 0, 0);
      return;
    }
    default:
      throw EInvalidOperation(u"The form \"" + form->Caption() + u"\" (" + form->ClassName() +
                              u") closed neither on Alt+F4 nor on WM_CLOSE");
  }
}

TApplication::ModalScope::ModalScope(TCustomForm* Form) { Application().FModal.push_back(ModalState{Form}); }
// Removes the last entry, whichever form it holds, so scopes must end in the reverse order of
// their creation.
TApplication::ModalScope::~ModalScope() { Application().FModal.pop_back(); }

void TApplication::ReleaseForm(TCustomForm* Form) {
  // A form is listed once however often it is released, since FreeReleased deletes each entry.
  if (std::find(FReleased.begin(), FReleased.end(), Form) != FReleased.end()) return;
  FReleased.push_back(Form);
  // If the form is destroyed some other way first, Notification takes it off the list and it is
  // not deleted twice.
  FreeNotification(Form);
  PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TApplication::FreeReleased() {
  std::vector<TCustomForm*> forms;
  // The list is emptied before the deletes, because they can reach Notification, which erases from
  // FReleased. A form released meanwhile goes into the new list and has its own CM_RELEASE.
  forms.swap(FReleased);
  for (TCustomForm* f : forms) delete f;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove)
    FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), AComponent), FReleased.end());
}

TApplication& Application() {
  // Built on the first call, so the hidden window and the message hook do not exist before then.
  static TApplication application;
  return application;
}

void MessageBeep(uint32_t) {
  // Counted before the backend is called, so headless runs register the beep too.
  ++BeepCount();
  WindowBackend().Beep();
}
void Beep() { MessageBeep(0); }
int TEST_BeepCount() { return BeepCount(); }

}  // namespace wz
