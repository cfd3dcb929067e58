// The in-house message dialog as a form of the suite shows it, zoomed with the suite's forms to
// 1024: the error icon, a two-line message, Retry and Cancel with Retry focused, and the system
// name with the error code under the buttons.
#include "tools/uishow/pages.h"
#include "ui/dialogs/ss_msg_dlg.h"
#include "ui/forms/main_form_base.h"

namespace wz {

namespace {

class TPayrollForm : public TssDlgFmBase {
  WZ_CLASS(TPayrollForm, TssDlgFmBase)
public:
  TPayrollForm() : TssDlgFmBase(nullptr) {
    SetCaption(u"給与計算");
    SetBounds(0, 0, 640, 400);
    AfterConstruction();
    ChangeSize(1024);
  }
};

}  // namespace

std::unique_ptr<TForm> MakeMsgDlgPage() {
  auto* owner = new TPayrollForm();
  TssMessageDialog dialog(owner);
  dialog.Title = u"確認";
  dialog.Msg = u"ドライブの準備ができていません。\r\nディスクを入れて再試行してください。";
  dialog.SystemName = u"ＷＺ";
  dialog.ErrorCode = 21;
  dialog.IconType = TMsgDlgType::mtWarning;
  dialog.SetButtons(BtnKinds({TssMDialogBtnKind::dbkCancel, TssMDialogBtnKind::dbkRetry}));
  dialog.DefaultButton = TssMDialogBtnKind::dbkRetry;
  std::unique_ptr<TfmMDialog> form = dialog.CreateDialogForm();
  // The dialog is shown after this returns: it keeps the form it was made on until it goes.
  form->ChangeOwner(nullptr);
  owner->ChangeOwner(form.get());
  return form;
}

}  // namespace wz
