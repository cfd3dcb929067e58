#include "ui/dialogs/library_dialogs.h"

#include "foundation/system/message_dialog_ui.h"
#include "ui/dialogs/exe_info.h"
#include "ui/dialogs/ss_msg_dlg.h"
#include "ui/dialogs/vor_resources.h"

namespace wz {

namespace {

class TErrorDialogs : public TMessageDialogUi {
public:
  void ShowErrorDialog(const TErrorDialogRequest& Request) override {
    TssMessageDialog dialog(nullptr);
    dialog.IconType = TMsgDlgType::mtError;
    dialog.SetButtons(BtnKinds({TssMDialogBtnKind::dbkOk}));
    dialog.DefaultButton = TssMDialogBtnKind::dbkOk;
    dialog.Color = clYellow;
    dialog.Title = Request.Title;
    dialog.Msg = Request.Msg;
    dialog.SystemName = Request.SystemName;
    dialog.ErrorCode = Request.ErrorCode;
    dialog.Execute();
  }
};

TErrorDialogs gErrorDialogs;

}  // namespace

void RegisterLibraryDialogs() {
  LoadExeInfo();
  SetMessageDialogUi(&gErrorDialogs);
}

void UnregisterLibraryDialogs() {
  if (GetMessageDialogUi() == &gErrorDialogs) SetMessageDialogUi(nullptr);
  ReleaseExeInfo();
  FreeVorResources();
}

}  // namespace wz
