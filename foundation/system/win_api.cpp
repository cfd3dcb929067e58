#include "foundation/system/win_api.h"

namespace wz {

TssWinApi::TssWinApi(TObject*) {}
uintptr_t TssWinApi::ssFindWindow(const String&, const String&) { return 0; }
void TssWinApi::ClearKeyBuf(uintptr_t) {}
bool TssWinApi::ssSetForegroundWindowEx(uintptr_t) { return false; }

}  // namespace wz
