/*
 * Holds the one registered dialog implementation and sends error requests to it; with none
 * registered, the request becomes a report for the UI driver.
 */
#include "foundation/system/message_dialog_ui.h"

#include "platform/vcl/ui_driver.h"

namespace wz {

namespace {
// Borrowed, so it must be unregistered before its owner destroys it.
TMessageDialogUi* gUi = nullptr;
}

void SetMessageDialogUi(TMessageDialogUi* Ui) { gUi = Ui; }
TMessageDialogUi* GetMessageDialogUi() { return gUi; }

void ShowErrorDialog(const TErrorDialogRequest& Request) {
  if (gUi) {
    gUi->ShowErrorDialog(Request);
    return;
  }
  TDialogReport report;
  report.Kind = u"TfmMDialog";
  report.Title = Request.Title;
  report.Text = Request.Msg;
  report.ErrorCode = Request.ErrorCode;
  report.Buttons = {u"OK"};
  UiDriver::Show(report);
}

}  // namespace wz
