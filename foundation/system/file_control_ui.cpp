/*
 * Keeps the registered screen implementation in one atomic pointer and copies the progress form's
 * settings.
 */
#include "foundation/system/file_control_ui.h"

#include <atomic>

namespace wz {

namespace {
std::atomic<TssFileControlUi*> gUi{nullptr};
}  // namespace

// A new setting must be copied here too.
void TssFCDialog::Assign(const TssFCDialog& source) {
  Title = source.Title;
  Caption = source.Caption;
  ScreenCenter = source.ScreenCenter;
  Top = source.Top;
  Left = source.Left;
}

void SetFileControlUi(TssFileControlUi* ui) { gUi = ui; }
TssFileControlUi* GetFileControlUi() { return gUi; }

}  // namespace wz
