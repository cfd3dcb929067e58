#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// What the user would see of one dialog. Password fields are reported masked by the dialog itself.
struct TDialogReport {
  String Kind;  // "MessageBox", or the form's class name
  String Title;
  String Text;
  int ErrorCode = 0;
  std::vector<String> Buttons;  // captions in order
  bool Refused = false;         // the form stayed open after Alt+F4 and gets WM_CLOSE next
};

// Input of the headless widget layer. Every dialog is reported to the sink; the script decides
// what the user does. Without a script, or when it gives no answer, the dialog is closed as the
// user would close it with Alt+F4: it is never answered OK or Yes on the user's behalf.
class UiDriver {
public:
  // The answer is the index of the button pressed; nullopt closes the dialog.
  using Script = std::function<std::optional<int>(const TDialogReport&)>;
  using Sink = std::function<void(const TDialogReport&)>;

  static void SetScript(Script script);
  static void SetSink(Sink sink);
  // Reports the dialog and returns the scripted answer (nullopt: closed by the user).
  static std::optional<int> Show(const TDialogReport& report);
  // Only tells the sink (a form that refused to close).
  static void Report(const TDialogReport& report);

  // "Ending the host application": a request the host reads; the library does not exit itself.
  static void RequestTerminate();
  static bool TerminateRequested();
  static void ClearTerminateRequest();
};

}  // namespace wz
