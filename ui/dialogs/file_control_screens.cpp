/*
 * Answers the file control's requests for a screen with a retry question and a progress form.
 * ShowProgress fills, places and shows the form, then hands it over inside an object, so the form
 * lives as long as the caller keeps that object. One static instance is registered, and
 * unregistering removes it only while it is still the current one.
 */
#include "ui/dialogs/file_control_screens.h"

#include "platform/vcl/application.h"
#include "platform/vcl/screen.h"
#include "ui/controls/ss_animate.h"
#include "ui/dialogs/file_control_form.h"
#include "ui/dialogs/ss_msg_dlg.h"

namespace wz {

namespace {

class TProgress : public TssFileControlProgress {
public:
  explicit TProgress(std::unique_ptr<TfmFileControl> form) : FForm(std::move(form)) {}
  void Hide() override { FForm->Hide(); }

private:
  std::unique_ptr<TfmFileControl> FForm;
};

TssFileControlScreens gScreens;

}  // namespace

bool TssFileControlScreens::AskDriveRetry(TComponent* owner, const String& message) {
  TssMessageDialog dialog(owner);
  dialog.Title = u"確認";
  dialog.Msg = message;
  dialog.SetButtons(BtnKinds({TssMDialogBtnKind::dbkCancel, TssMDialogBtnKind::dbkRetry}));
  dialog.DefaultButton = TssMDialogBtnKind::dbkRetry;
  dialog.IconType = TMsgDlgType::mtWarning;
  TssMDialogOption position;
  position.SetScreenCenter(true);
  dialog.SetPosOption(position);
  // Every result except Cancel counts as a retry.
  return dialog.Execute() != TssMDialogModalResult::dmrCancel;
}

std::unique_ptr<TssFileControlProgress> TssFileControlScreens::ShowProgress(TComponent* owner,
                                                                            const TssFCDialog& settings, bool isCopy) {
  auto form = std::make_unique<TfmFileControl>(&Application());
  form->SetCaption(settings.Title);
  form->SetCaptionStr(settings.Caption);
  form->SetisCopy(isCopy);
  int left, top;
  // Placed only after the texts are set, because SetCaptionStr changes the height used for
  // centring.
  if (settings.ScreenCenter) {
    left = (Screen().Width() - form->Width()) / 2;
    top = (Screen().Height() - form->Height()) / 2;
  } else {
    // The settings are offsets from the owning form: an owner at 100 with Left 20 gives 120. An
    // owner that is no form counts as 0.
    const auto* ownerForm = dynamic_cast<const TCustomForm*>(owner);
    left = (ownerForm ? ownerForm->Left() : 0) + settings.Left;
    top = (ownerForm ? ownerForm->Top() : 0) + settings.Top;
  }
  form->SetBounds(left, top, form->Width(), form->Height());
  form->Show();
  // Paints the form at once instead of waiting for the message loop.
  form->Update();
  return std::make_unique<TProgress>(std::move(form));
}

void TssFileControlScreens::Register() { SetFileControlUi(&gScreens); }

void TssFileControlScreens::Unregister() {
  if (GetFileControlUi() == &gScreens) SetFileControlUi(nullptr);
  TssAnimate::FreeResourceLibrary();
}

}  // namespace wz
