// Minimizing the application (its shown forms are iconified together and come back together)
// and the handler of exceptions that a loop catches.
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/message_dialogs.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/window_manager.h"

namespace wz {

void TApplication::Minimize() {
  if (FMinimized) return;
  FMinimized = true;
  FMinimizedForms.clear();
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* form = Screen().Forms(i);
    // Hidden forms and forms that are already minimized are not recorded, so Restore leaves them
    // as they are.
    if (form->Visible() && form->WindowState() != TWindowState::wsMinimized) {
      form->SetWindowState(TWindowState::wsMinimized);
      FMinimizedForms.push_back(form);
    }
  }
}

void TApplication::RestoreTopMosts() {
  // Runs from the last form to the first, so that Forms(0) is raised last and ends above the other
  // stay-on-top forms.
  for (int i = Screen().FormCount() - 1; i >= 0; --i)
    if (TCustomForm* form = Screen().Forms(i);
        form->FormStyle == TFormStyle::fsStayOnTop && form->Visible() && form->HandleAllocated())
      TWindowManager::Instance().Raise(form->Handle());
}

void TApplication::Restore() {
  if (!FMinimized) return;
  FMinimized = false;
  std::vector<TCustomForm*> forms = std::move(FMinimizedForms);
  FMinimizedForms.clear();
  // A recorded pointer is first compared with the screen's current forms; one that has left that
  // list is skipped without being dereferenced.
  for (int i = 0; i < Screen().FormCount(); ++i)
    for (TCustomForm* form : forms)
      if (Screen().Forms(i) == form && form->WindowState() == TWindowState::wsMinimized)
        form->SetWindowState(TWindowState::wsNormal);
  if (OnRestore) {
    // The call goes through a copy, so the handler may replace OnRestore while it runs.
    TNotifyEvent handler = OnRestore;
    handler(this);
  }
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    OnException(E);
    return;
  }
  // Exception keeps its text as a String; the what() of other exceptions is read as UTF-8.
  const auto* own = dynamic_cast<const Exception*>(&E);
  ShowMessage(own ? own->Message() : FromUtf8(E.what()));
}

}  // namespace wz
