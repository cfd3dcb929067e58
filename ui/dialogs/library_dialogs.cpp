/*
 * Supplies the error dialog and the terms notice that lower layers request through one registered
 * interface object. Both are built on the stack, run modally and gone when the call returns.
 * Registering also marks the program record as loaded; unregistering withdraws the interface only
 * while it is still this object, then resets the record and frees the shared resources.
 */
#include "ui/dialogs/library_dialogs.h"

#include "foundation/system/message_dialog_ui.h"
#include "ui/dialogs/exe_info.h"
#include "ui/dialogs/ss_msg_dlg.h"
#include "ui/dialogs/vor_resources.h"
#include "ui/forms/main_form_base.h"

namespace wz {

namespace {

// The notice form of revised terms: the information icon, the text, "次へ" as default button. It
// opens at the zoom of the suite's forms.
class TFMWZMsgConfirmTos : public TssDlgFmBase {
  WZ_CLASS(TFMWZMsgConfirmTos, TssDlgFmBase)
public:
  TFMWZMsgConfirmTos(const String& Text, bool InForce) : TssDlgFmBase(nullptr) {
    SetCaption(u"お知らせ");
    SetBorderIcons(0);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    Font().SetName(u"ＭＳ ゴシック");
    Font().SetSize(12);
    SetClientSize(584, 162);
    auto* icon = new TssImage(this);
    icon->SetParent(this);
    icon->SetBounds(16, 16, 32, 32);
    icon->SetTransparent(true);
    icon->Picture().Assign(*TssMessageDialog::GetIconHandle(TMsgDlgType::mtInformation));
    // This invisible label is a measure: the InForce branch reads its size instead of fixed
    // numbers, so its offsets follow the zoom of the form.
    auto* dammy = new TssLabel(this);
    dammy->SetParent(this);
    dammy->SetBounds(0, 0, 16, 16);
    dammy->SetVisible(false);
    auto* message = new TssLabel(this);
    message->SetParent(this);
    message->ShowAccelChar = false;
    message->SetBounds(64, 16, 496, 80);
    message->SetCaption(Text);
    auto* next = new TssButton(this);
    next->SetParent(this);
    next->SetCaption(u"次へ");
    next->SetDefault(true);
    next->SetBounds((584 - 90) / 2, 120, 90, 25);
    // The flag tells the caller of ShowModal that the form was closed with this button and not in
    // another way.
    next->OnClick = [this](TObject*) {
      Pressed = true;
      Close();
    };
    AfterConstruction();
    if (InForce) {
      // One line less, a little wider.
      SetClientSize(ClientWidth() + dammy->Width(), ClientHeight() - dammy->Height());
      message->SetWidth(message->Width() + dammy->Width());
      next->SetBounds(next->Left() + dammy->Width() / 2, next->Top() - dammy->Height(), next->Width(), next->Height());
    }
  }
  bool Pressed = false;
};

class TErrorDialogs : public TMessageDialogUi {
public:
  void ShowErrorDialog(const TErrorDialogRequest& Request) override {
    // Without an owner the dialog falls back to the application and takes its look from the main
    // form.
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

  bool ShowTermsNotice(const String& Text, bool InForce) override {
    TFMWZMsgConfirmTos form(Text, InForce);
    form.ShowModal(kStayTop, kStayTop);
    return form.Pressed;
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
