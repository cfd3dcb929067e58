#pragma once
#include <initializer_list>
#include <vector>

#include "platform/rtl/string.h"

#include "platform/vcl/vcl_types.h"

namespace wz {

// The kinds of the platform's message dialogs; each but mtCustom has a system icon.
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The platform's plain message box: a real form of class TMessageForm titled with the
// application's title, the text and one OK button (default and cancel), shown modally. Headless,
// the UI driver's script answers it like any form.
void ShowMessage(const String& Msg);

struct TMessageButton {
  String Caption;
  TModalResult Result;
};
// The plain message form: the text beside a system icon (IconId 0: none), the buttons in a row
// under it, the first the default and the one at CancelIndex (-1: none) pressed by Escape.
// Answers the result of the button pressed, mrCancel when closed by the system, mrNone when the
// application ends first.
TModalResult ShowMessageForm(const String& Caption, const String& Msg, int IconId,
                             const std::vector<TMessageButton>& Buttons, int CancelIndex);
// The platform's message dialog with the type's icon and caption ("警告", "エラー", "情報", "確認";
// the application's title for mtCustom) and one OK button; answers mrOk, or mrCancel when closed
// by the system.
TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType);

enum class TMsgDlgBtn { mbOK, mbCancel };
// The same with the buttons given, in the platform's order (OK before Cancel), the first the
// default; Escape presses Cancel where there is one. Answers mrOk or mrCancel as pressed, mrCancel
// when closed by the system, mrNone when the application ends first.
TModalResult MessageDlg(const String& Msg, TMsgDlgType DlgType, std::initializer_list<TMsgDlgBtn> Buttons);

}  // namespace wz
