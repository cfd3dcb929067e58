/*
 * Keeps one process-wide script, sink and terminate flag behind static methods. Show passes the
 * report to the sink first, then asks the script; Report stops after the sink. A terminate request
 * stays set until it is cleared.
 */
#include "platform/vcl/ui_driver.h"

namespace wz {

namespace {

struct DriverState {
  UiDriver::Script script;
  UiDriver::Sink sink;
  bool terminate = false;
};

DriverState& State() {
  static DriverState state;
  return state;
}

}  // namespace

void UiDriver::SetScript(Script script) { State().script = std::move(script); }
void UiDriver::SetSink(Sink sink) { State().sink = std::move(sink); }

std::optional<int> UiDriver::Show(const TDialogReport& report) {
  DriverState& s = State();
  if (s.sink) s.sink(report);
  if (!s.script) return std::nullopt;
  std::optional<int> answer = s.script(report);
  // With two buttons only 0 and 1 pass; -1 or 2 counts as no answer.
  if (answer && (*answer < 0 || *answer >= static_cast<int>(report.Buttons.size()))) return std::nullopt;
  return answer;
}

void UiDriver::Report(const TDialogReport& report) {
  if (State().sink) State().sink(report);
}

void UiDriver::RequestTerminate() { State().terminate = true; }
bool UiDriver::TerminateRequested() { return State().terminate; }
void UiDriver::ClearTerminateRequest() { State().terminate = false; }

}  // namespace wz
