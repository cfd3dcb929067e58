#pragma once
#include <vector>

#include "platform/vcl/vcl_types.h"

namespace wz {

// Disables the other shown top-level windows while a modal loop runs and enables them again
// when it ends, however it ends.
class TTaskWindowsDisabled {
public:
  explicit TTaskWindowsDisabled(HWND Keep);
  ~TTaskWindowsDisabled();
  TTaskWindowsDisabled(const TTaskWindowsDisabled&) = delete;
  TTaskWindowsDisabled& operator=(const TTaskWindowsDisabled&) = delete;

private:
  std::vector<HWND> FWindows;
};

}  // namespace wz
