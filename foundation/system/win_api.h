#pragma once
#include <cstdint>

#include "foundation/containers/ss_array.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// Window calls: windows of other processes are out of reach, so every search finds none; the
// process's own windows are brought to the front.
class TssWinApi : public TObject {
  WZ_CLASS(TssWinApi, TObject)
public:
  explicit TssWinApi(TObject* owner = nullptr);
  uintptr_t ssFindWindow(const String& sClass, const String& sCaption);  // 0
  void ClearKeyBuf(uintptr_t hHandle);
  bool ssSetForegroundWindowEx(uintptr_t hTargetWnd);  // false for a handle that is no window
};

// One top-level window of an Office program, as collected while waiting for a document.
class TProcInfo : public TObject {
  WZ_CLASS(TProcInfo, TObject)
public:
  uint32_t ProcID = 0;
  uintptr_t WinHndl = 0;
  String ClsName, Path, Text;

  // Method 0: by the document name in the window text; 1: by process; anything else false.
  bool IsTarget(int chkMethod, uint32_t pid, const String& chkFile) const;
  // The window text holds s, or begins with s without its extension (letters without case).
  bool TextContains(const String& s) const;
};

class TProcInfoArray : public TssArray {
  WZ_CLASS(TProcInfoArray, TssArray)
public:
  TProcInfoArray() { SetIsOwner(true); }
  TProcInfo* GetObject(int index) const { return static_cast<TProcInfo*>(TssArray::GetObject(index)); }
  void SetObject(int index, TProcInfo* item) { TssArray::SetObject(index, item); }
  TProcInfo* First() { return static_cast<TProcInfo*>(TssArray::First()); }
  TProcInfo* Last() { return static_cast<TProcInfo*>(TssArray::Last()); }
};

}  // namespace wz
