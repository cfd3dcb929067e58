/*
 * Maps window handles to controls for this process and routes messages, timers, activation and
 * focus through that table. A sent message runs the control's Perform before the call returns,
 * while a posted one waits in the queue until the message loop takes it. Timers have no thread of
 * their own: a WM_TIMER exists only once TakeDueTimer compares the due times with the tick clock.
 * The Windows-style functions at namespace level look handles up in the single manager instance,
 * so a handle that is no longer registered gives a zero, false or empty answer.
 */
#include "platform/vcl/window_manager.h"

#include <algorithm>

#include "platform/vcl/caret.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/win_control.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

// Climbs the parent chain to the outermost control. Asking that control for its Handle makes its
// window if it has none yet; a null control gives 0.
HWND TopLevelOf(TWinControl* c) {
  while (c && c->Parent()) c = c->Parent();
  return c ? c->Handle() : 0;
}

}  // namespace

TWindowManager& TWindowManager::Instance() {
  static TWindowManager manager;
  return manager;
}

HWND TWindowManager::Register(TWinControl* Control) {
  HWND h = FNext;
  FNext += 4;  // handles are never reused within a process, so a stale one is never another window
  FWindows[h] = Control;
  // A new top-level window starts at the back of the z-order; Activate or Raise brings it to the
  // front.
  if (!Control->Parent()) FZOrder.push_back(h);
  return h;
}

// Removes every trace the manager keeps of the handle, so no queued message or timer can name it
// later. Focus, activation and capture are just cleared: no message is sent and no other window is
// chosen to take them over.
void TWindowManager::Unregister(HWND Wnd) {
  FWindows.erase(Wnd);
  FZOrder.erase(std::remove(FZOrder.begin(), FZOrder.end(), Wnd), FZOrder.end());
  FQueue.erase(std::remove_if(FQueue.begin(), FQueue.end(), [&](const TQueuedMessage& m) { return m.Wnd == Wnd; }),
               FQueue.end());
  FTimers.erase(std::remove_if(FTimers.begin(), FTimers.end(), [&](const Timer& t) { return t.Wnd == Wnd; }),
                FTimers.end());
  if (FFocus == Wnd) FFocus = 0;
  if (FActive == Wnd) FActive = 0;
  if (FCapture == Wnd) FCapture = 0;
  if (FMenuWindow == Wnd) FMenuWindow = 0;
  DropCaret(Wnd);
}

TWinControl* TWindowManager::Find(HWND Wnd) const {
  auto it = FWindows.find(Wnd);
  return it == FWindows.end() ? nullptr : it->second;
}

std::vector<HWND> TWindowManager::TopLevelWindows() const { return FZOrder; }

// The handle isn't checked here; PostMessage does that before it calls.
void TWindowManager::Post(HWND Wnd, const TMessage& Message, std::optional<String> Chars) {
  FQueue.push_back({Wnd, Message, std::move(Chars)});
}

namespace {

// The mouse buttons' key state follows their messages as they leave the queue, as the system
// keeps it: GetKeyState(VK_LBUTTON) is down while a press is handled (an edit entered by a click
// does not select its text).
void NoteMouseButton(uint32_t Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: TKeyboard::Instance().KeyEvent(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: TKeyboard::Instance().KeyEvent(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP + 1: TKeyboard::Instance().KeyEvent(VK_RBUTTON, true); break;  // and its double click
    case WM_RBUTTONUP: TKeyboard::Instance().KeyEvent(VK_RBUTTON, false); break;
    default: break;
  }
}

}  // namespace

std::optional<TQueuedMessage> TWindowManager::TakePosted() {
  if (FQueue.empty()) return std::nullopt;
  TQueuedMessage m = FQueue.front();
  FQueue.pop_front();
  NoteMouseButton(m.Message.Msg);
  return m;
}

// Searches from the oldest message and removes only the match. Which sees a mouse message before
// its button state is noted, since that happens when the message is taken.
std::optional<TQueuedMessage> TWindowManager::TakePosted(const std::function<bool(const TQueuedMessage&)>& Which) {
  auto it = std::find_if(FQueue.begin(), FQueue.end(), Which);
  if (it == FQueue.end()) return std::nullopt;
  TQueuedMessage m = *it;
  FQueue.erase(it);
  NoteMouseButton(m.Message.Msg);
  return m;
}

void TWindowManager::RemovePosted(HWND Wnd, uint32_t First, uint32_t Last) {
  TWinControl* target = Find(Wnd);
  if (!target) return;
  // A queued message matches when its window is the target or has it among its parents. One whose
  // handle no longer resolves matches nothing and stays queued.
  auto inside = [&](HWND h) {
    for (TWinControl* c = Find(h); c; c = c->Parent())
      if (c == target) return true;
    return false;
  };
  std::erase_if(FQueue, [&](const TQueuedMessage& q) {
    return q.Message.Msg >= First && q.Message.Msg <= Last && inside(q.Wnd);
  });
}

uintptr_t TWindowManager::SetTimer(HWND Wnd, uintptr_t Id, uint32_t Elapse) {
  if (!Find(Wnd)) return 0;
  Elapse = std::max<uint32_t>(Elapse, 10);  // the system's minimum (USER_TIMER_MINIMUM)
  // Window and id together identify a timer, so setting it again restarts the existing one instead
  // of adding a second. At tick 1000000 an Elapse of 3 is raised to 10 and falls due at 1000010.
  for (Timer& t : FTimers)
    if (t.Wnd == Wnd && t.Id == Id) {
      t.Elapse = Elapse;
      t.Due = FTick + Elapse;
      return Id;
    }
  FTimers.push_back({Wnd, Id, Elapse, FTick + Elapse});
  return Id;
}

bool TWindowManager::KillTimer(HWND Wnd, uintptr_t Id) {
  auto it = std::find_if(FTimers.begin(), FTimers.end(), [&](const Timer& t) { return t.Wnd == Wnd && t.Id == Id; });
  if (it == FTimers.end()) return false;
  FTimers.erase(it);
  return true;
}

// Picks the timer that has been due longest; on a tie the one set earlier wins. The next due time
// counts from now: with an Elapse of 100 and due at 1000100, a timer taken at tick 1000350 is next
// due at 1000450.
std::optional<TQueuedMessage> TWindowManager::TakeDueTimer() {
  Timer* due = nullptr;
  for (Timer& t : FTimers)
    if (t.Due <= FTick && (!due || t.Due < due->Due)) due = &t;
  if (!due) return std::nullopt;
  // Like the system, a late timer fires once and not once per missed period.
  due->Due = FTick + due->Elapse;
  return TQueuedMessage{due->Wnd, TMessage{WM_TIMER, due->Id, 0, 0}, std::nullopt};
}

// The answer can lie at or before the current tick when a timer is overdue, so a caller working
// out a wait must allow for that.
std::optional<uint64_t> TWindowManager::NextTimerDue() const {
  std::optional<uint64_t> next;
  for (const Timer& t : FTimers)
    if (!next || t.Due < *next) next = t.Due;
  return next;
}

// Only the order changes: the active window and the focus stay as they are, and a handle that
// isn't top-level is ignored.
void TWindowManager::Lower(HWND TopLevel) {
  auto it = std::find(FZOrder.begin(), FZOrder.end(), TopLevel);
  if (it == FZOrder.end()) return;
  FZOrder.erase(it);
  FZOrder.push_back(TopLevel);
}

void TWindowManager::Raise(HWND TopLevel) {
  auto it = std::find(FZOrder.begin(), FZOrder.end(), TopLevel);
  if (it == FZOrder.end()) return;
  FZOrder.erase(it);
  FZOrder.insert(FZOrder.begin(), TopLevel);
}

// The losing window gets its messages while Active() still names it, and the winner gets its own
// after FActive has changed. A handler that activates the same window again therefore returns at
// once instead of recursing. Passing 0 leaves no window active and the z-order untouched.
HWND TWindowManager::Activate(HWND TopLevel) {
  HWND old = FActive;
  if (old == TopLevel) return old;
  if (old && Find(old)) {
    SendMessage(old, WM_NCACTIVATE, 0, 0);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<intptr_t>(TopLevel));
  }
  FActive = TopLevel;
  if (TopLevel) {
    FZOrder.erase(std::remove(FZOrder.begin(), FZOrder.end(), TopLevel), FZOrder.end());
    FZOrder.insert(FZOrder.begin(), TopLevel);
    SendMessage(TopLevel, WM_NCACTIVATE, 1, 0);
    SendMessage(TopLevel, WM_ACTIVATE, WA_ACTIVE, static_cast<intptr_t>(old));
  }
  return old;
}

// Activation comes first and may run handlers that move the focus themselves, so FFocus is
// compared and read again afterwards. WM_KILLFOCUS goes to the window that holds the focus at that
// point, while the caller gets the one from before the call. Passing 0 clears the focus without
// deactivating anything.
HWND TWindowManager::SetFocus(HWND Wnd) {
  HWND old = FFocus;
  if (Wnd && !Find(Wnd)) return 0;
  if (Wnd) {
    HWND top = TopLevelOf(Find(Wnd));
    if (top != FActive) Activate(top);
  }
  if (FFocus == Wnd) return old;
  HWND previous = FFocus;
  if (previous && Find(previous)) SendMessage(previous, WM_KILLFOCUS, Wnd, 0);
  FFocus = Wnd;
  if (Wnd) SendMessage(Wnd, WM_SETFOCUS, previous, 0);
  return old;
}

intptr_t SendMessage(HWND Wnd, uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  // An unknown handle gives 0, which the caller can't tell from a window that answered 0.
  return c ? c->Perform(Msg, WParam, LParam) : 0;
}

bool PostMessage(HWND Wnd, uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
  // The window must exist when the message is posted; if it goes away later, Unregister drops the
  // message.
  if (!TWindowManager::Instance().Find(Wnd)) return false;
  TWindowManager::Instance().Post(Wnd, TMessage{Msg, WParam, LParam, 0});
  return true;
}

bool IsWindow(HWND Wnd) { return Wnd && TWindowManager::Instance().Find(Wnd) != nullptr; }

bool IsWindowVisible(HWND Wnd) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  return c && c->Showing();
}

bool IsWindowEnabled(HWND Wnd) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  return c && c->Enabled();
}

bool EnableWindow(HWND Wnd, bool Enable) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  if (!c) return false;
  // As on Windows, the result tells whether the window was disabled before, not whether the call
  // succeeded.
  bool wasDisabled = !c->Enabled();
  c->SetEnabled(Enable);
  return wasDisabled;
}

namespace {

// No style bits for an unknown handle, so IsZoomed and IsIconic both answer false for it.
uint32_t StyleOf(HWND Wnd) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  return c ? c->WindowStyle() : 0;
}

}  // namespace

bool IsZoomed(HWND Wnd) { return (StyleOf(Wnd) & WS_MAXIMIZE) != 0; }
bool IsIconic(HWND Wnd) { return (StyleOf(Wnd) & WS_MINIMIZE) != 0; }

HWND GetParent(HWND Wnd) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  return c && c->Parent() ? c->Parent()->Handle() : 0;
}

HWND FindWindow(const char16_t* ClassName, const char16_t* WindowName) {
  TWindowManager& wm = TWindowManager::Instance();
  // Called before the window list is copied, so a window registered during the call is included in
  // the search.
  if (ClassName && String(ClassName) == u"Shell_TrayWnd") ShellTrayWindow();
  // The list runs from front to back, so the frontmost of several matches is returned.
  for (HWND h : wm.TopLevelWindows()) {
    TWinControl* c = wm.Find(h);
    if (!c) continue;
    if (ClassName && c->WinClassName() != ClassName) continue;
    if (WindowName && c->Caption() != WindowName) continue;
    return h;
  }
  return 0;
}

HWND GetForegroundWindow() { return TWindowManager::Instance().Active(); }

bool SetForegroundWindow(HWND Wnd) {
  if (!IsWindow(Wnd)) return false;
  // A child's handle activates the top-level window around it, whereas SetActiveWindow passes its
  // handle on unchanged.
  TWindowManager::Instance().Activate(TopLevelOf(TWindowManager::Instance().Find(Wnd)));
  return true;
}

HWND GetActiveWindow() { return TWindowManager::Instance().Active(); }

HWND SetActiveWindow(HWND Wnd) {
  if (Wnd && !IsWindow(Wnd)) return 0;
  return TWindowManager::Instance().Activate(Wnd);
}

HWND GetFocus() { return TWindowManager::Instance().Focus(); }
HWND SetFocus(HWND Wnd) { return TWindowManager::Instance().SetFocus(Wnd); }

String GetWindowText(HWND Wnd) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  return c ? c->Caption() : String();
}

String GetClassName(HWND Wnd) {
  TWinControl* c = TWindowManager::Instance().Find(Wnd);
  return c ? c->WinClassName() : String();
}

uintptr_t SetTimer(HWND Wnd, uintptr_t Id, uint32_t Elapse) {
  return TWindowManager::Instance().SetTimer(Wnd, Id, Elapse);
}
bool KillTimer(HWND Wnd, uintptr_t Id) { return TWindowManager::Instance().KillTimer(Wnd, Id); }
// Keeps the low 32 bits, so the value wraps after about 49.7 days; compare ticks by unsigned
// subtraction.
uint32_t GetTickCount() { return static_cast<uint32_t>(TWindowManager::Instance().Tick()); }

// Returns the previous holder, which isn't told by a message that it lost the capture.
HWND SetCapture(HWND Wnd) {
  HWND old = TWindowManager::Instance().Capture();
  TWindowManager::Instance().SetCapture(Wnd);
  return old;
}
bool ReleaseCapture() {
  TWindowManager::Instance().SetCapture(0);
  return true;
}
HWND GetCapture() { return TWindowManager::Instance().Capture(); }

}  // namespace wz
