#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/rtl/string.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TWinControl;

struct TQueuedMessage {
  HWND Wnd = 0;
  TMessage Message;
  // A key down's characters from the display's keyboard; nullopt: the layer's own table.
  std::optional<String> Chars;
};

// The window manager of this process, in place of the system's: handles of our windows, the
// posted-message queue, timers on the layer's tick clock, activation, focus and mouse capture.
// Sent messages go straight to the window; posted ones wait in the queue in order.
class TWindowManager {
public:
  static TWindowManager& Instance();

  HWND Register(TWinControl* Control);
  // Forgets the window, its timers and its queued messages.
  void Unregister(HWND Wnd);
  TWinControl* Find(HWND Wnd) const;
  // Top-level windows, most recently activated first.
  std::vector<HWND> TopLevelWindows() const;

  void Post(HWND Wnd, const TMessage& Message, std::optional<String> Chars = std::nullopt);
  // Ahead of everything queued: the character a key translates to.
  void PostFront(HWND Wnd, const TMessage& Message) { FQueue.push_front({Wnd, Message, std::nullopt}); }
  std::optional<TQueuedMessage> TakePosted();
  // The first queued message that Which accepts; the others stay in order.
  std::optional<TQueuedMessage> TakePosted(const std::function<bool(const TQueuedMessage&)>& Which);
  bool HasPosted() const { return !FQueue.empty(); }
  // Drops the queued messages First..Last of Wnd and of the windows inside it (PeekMessage with
  // PM_REMOVE until none is left).
  void RemovePosted(HWND Wnd, uint32_t First, uint32_t Last);

  uintptr_t SetTimer(HWND Wnd, uintptr_t Id, uint32_t Elapse);
  bool KillTimer(HWND Wnd, uintptr_t Id);
  // The first timer due at the current tick, taken and set to its next due time.
  std::optional<TQueuedMessage> TakeDueTimer();
  // The tick at which the next timer falls due, if any.
  std::optional<uint64_t> NextTimerDue() const;

  HWND Active() const { return FActive; }
  HWND Focus() const { return FFocus; }
  HWND Capture() const { return FCapture; }
  void SetCapture(HWND Wnd) { FCapture = Wnd; }
  // The window of the menu being tracked: it takes the keyboard, and a press elsewhere ends it.
  HWND MenuWindow() const { return FMenuWindow; }
  void SetMenuWindow(HWND Wnd) { FMenuWindow = Wnd; }
  // Activation: WM_NCACTIVATE and WM_ACTIVATE to the window losing it, then to the one getting it.
  HWND Activate(HWND TopLevel);
  // The top-level window goes under every other one, or (Raise) over them, without activation.
  void Lower(HWND TopLevel);
  void Raise(HWND TopLevel);
  // Focus: WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one (its top-level window
  // is activated first).
  HWND SetFocus(HWND Wnd);

  // The tick clock in milliseconds. Headless, it is virtual and moves only when the modal loop
  // (or a test) advances it.
  uint64_t Tick() const { return FTick; }
  void AdvanceTick(uint64_t Ms) { FTick += Ms; }

private:
  struct Timer {
    HWND Wnd;
    uintptr_t Id;
    uint32_t Elapse;
    uint64_t Due;
  };
  std::map<HWND, TWinControl*> FWindows;
  std::vector<HWND> FZOrder;  // top-level windows, most recent first
  std::deque<TQueuedMessage> FQueue;
  std::vector<Timer> FTimers;
  HWND FNext = 0x10000;
  HWND FActive = 0;
  HWND FFocus = 0;
  HWND FCapture = 0;
  HWND FMenuWindow = 0;
  uint64_t FTick = 1000000;
};

// The Windows calls the system makes on its own windows.
intptr_t SendMessage(HWND Wnd, uint32_t Msg, uintptr_t WParam, intptr_t LParam);
bool PostMessage(HWND Wnd, uint32_t Msg, uintptr_t WParam, intptr_t LParam);
bool IsWindow(HWND Wnd);
bool IsWindowVisible(HWND Wnd);
bool IsWindowEnabled(HWND Wnd);
bool EnableWindow(HWND Wnd, bool Enable);
bool IsZoomed(HWND Wnd);
bool IsIconic(HWND Wnd);
HWND GetParent(HWND Wnd);
// nullptr for either name matches any; class names are the controls' class names.
HWND FindWindow(const char16_t* ClassName, const char16_t* WindowName);
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND Wnd);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND Wnd);
HWND GetFocus();
HWND SetFocus(HWND Wnd);
String GetWindowText(HWND Wnd);
String GetClassName(HWND Wnd);
uintptr_t SetTimer(HWND Wnd, uintptr_t Id, uint32_t Elapse);
bool KillTimer(HWND Wnd, uintptr_t Id);
uint32_t GetTickCount();
HWND SetCapture(HWND Wnd);
bool ReleaseCapture();
HWND GetCapture();

}  // namespace wz
