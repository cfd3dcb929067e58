#pragma once
#include <cstdint>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// Window calls: no process of this system has top-level windows, so every search finds none.
class TssWinApi : public TObject {
  WZ_CLASS(TssWinApi, TObject)
public:
  explicit TssWinApi(TObject* owner = nullptr);
  uintptr_t ssFindWindow(const String& sClass, const String& sCaption);  // 0
  void ClearKeyBuf(uintptr_t hHandle);
  bool ssSetForegroundWindowEx(uintptr_t hTargetWnd);  // false
};

}  // namespace wz
