/*
 * Records just the windows it disabled itself, so one that was already disabled stays so
 * afterwards; handles destroyed in the meantime are skipped.
 */
#include "platform/vcl/task_windows.h"

#include "platform/vcl/window_manager.h"

namespace wz {

TTaskWindowsDisabled::TTaskWindowsDisabled(HWND Keep) {
  for (HWND h : TWindowManager::Instance().TopLevelWindows())
    if (h != Keep && IsWindowVisible(h) && IsWindowEnabled(h)) {
      EnableWindow(h, false);
      FWindows.push_back(h);
    }
}

TTaskWindowsDisabled::~TTaskWindowsDisabled() {
  for (HWND h : FWindows)
    if (IsWindow(h)) EnableWindow(h, true);
}

}  // namespace wz
