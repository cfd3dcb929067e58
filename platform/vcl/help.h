#pragma once
#include <cstdint>
#include <functional>

#include "platform/vcl/vcl_types.h"

namespace wz {

using THelpContext = int32_t;
enum class THelpType { htKeyword, htContext };
// A form's or the application's help handler: true when it handled the request; CallHelp false
// keeps the help system out of it.
using THelpEvent = std::function<bool(uint16_t Command, intptr_t Data, bool& CallHelp)>;

// Help commands (the Data of a keyword request is the keyword's text, a const char16_t*).
inline constexpr uint16_t HELP_CONTEXT = 0x0001;
inline constexpr uint16_t HELP_COMMAND = 0x0102;

// WM_HELP's LParam: what F1 was pressed on.
inline constexpr int HELPINFO_WINDOW = 1;
struct THelpInfo {
  int iContextType = HELPINFO_WINDOW;
  int iCtrlId = 0;
  HWND hItemHandle = 0;
  uintptr_t dwContextId = 0;
  TPoint MousePos;
};

}  // namespace wz
