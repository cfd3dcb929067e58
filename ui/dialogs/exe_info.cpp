/*
 * Holds one process-wide program record, created on first use, marked as loaded when the library
 * starts and reset to defaults at unload.
 */
#include "ui/dialogs/exe_info.h"

namespace wz {

TLK_EXEINFO& ExeInfo() {
  static TLK_EXEINFO info;
  return info;
}

void LoadExeInfo() { ExeInfo().Instance = -1; }

void ReleaseExeInfo() { ExeInfo() = TLK_EXEINFO(); }

uint8_t GetExeKind() { return ExeInfo().ExeKind; }

int32_t GetExeSubKind() {
  const int32_t kind = ExeInfo().ExeSubKind;
  return kind >= 1 && kind <= 5 ? kind : 0;
}

}  // namespace wz
