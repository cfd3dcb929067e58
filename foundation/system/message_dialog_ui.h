#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// The in-house error dialog (error icon, yellow, OK only) as the layers below the user interface
// show it. The user interface registers its dialog at library start-up; without one the dialog
// is only reported through the UI driver and closed as the user would close it.
struct TErrorDialogRequest {
  String Title;
  String Msg;
  String SystemName;      // shown in brackets under the button
  int32_t ErrorCode = 0;  // shown as four digits when above 0
};

class TMessageDialogUi {
public:
  virtual ~TMessageDialogUi() = default;
  virtual void ShowErrorDialog(const TErrorDialogRequest& Request) = 0;
  // The hosted edition's notice of revised terms ("お知らせ", the text, one button "次へ"); the
  // form of a revision in force is wider and lower. True when the button was pressed.
  virtual bool ShowTermsNotice(const String& Text, bool InForce) = 0;
};

// nullptr unregisters. Not owned.
void SetMessageDialogUi(TMessageDialogUi* Ui);
TMessageDialogUi* GetMessageDialogUi();
// Shows the dialog modally through the registered user interface, or reports it.
void ShowErrorDialog(const TErrorDialogRequest& Request);

}  // namespace wz
