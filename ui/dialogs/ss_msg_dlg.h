#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/vcl/form.h"
#include "platform/vcl/message_dialogs.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_image.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"

namespace wz {

enum class TssMDialogBtnKind : uint8_t {
  dbkYes,
  dbkOk,
  dbkNo,
  dbkCancel,
  dbkAbort,
  dbkRetry,
  dbkClose,
  dbkIgnore,
  dbkAll,
  dbkHelp,
  dbkReInput,
  dbkContinue
};
inline constexpr int kMDialogBtnKindCount = 12;
// A set of button kinds: bit n for the kind of ordinal n.
using TssMDialogBtnKinds = uint16_t;
constexpr TssMDialogBtnKinds BtnKinds(std::initializer_list<TssMDialogBtnKind> kinds) {
  TssMDialogBtnKinds set = 0;
  for (TssMDialogBtnKind k : kinds) set = static_cast<TssMDialogBtnKinds>(set | 1u << static_cast<int>(k));
  return set;
}
constexpr bool HasKind(TssMDialogBtnKinds set, TssMDialogBtnKind kind) { return set >> static_cast<int>(kind) & 1; }

// Ordinals 1 to 8 are the platform's mrOk to mrAll; 9 to 11 are this dialog's own.
enum class TssMDialogModalResult : uint8_t {
  dmrNone,
  dmrOk,
  dmrCancel,
  dmrAbort,
  dmrRetry,
  dmrIgnore,
  dmrYes,
  dmrNo,
  dmrAll,
  dmrClose,
  dmrReInput,
  dmrContinue
};

// What kind of form owns the dialog: it decides the fonts and whether the dialog zooms.
enum class TssFormBaseKind : uint8_t { fbkVOR, fbkMERL, fbkSTD, fbkNONE };

using TAdjustPosEvent = std::function<void(int& Top, int& Left, int Height, int Width)>;

// Where the dialog is shown: centred on the screen, or at Top and Left (relative to the owning
// form's position).
class TssMDialogOption : public TObject {
  WZ_CLASS(TssMDialogOption, TObject)
public:
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition v);
  bool ScreenCenter() const { return FScreenCenter; }
  void SetScreenCenter(bool v);
  int Top = 0;
  int Left = 0;
  // Copies another option object's fields; any other source is ignored.
  void Assign(const TObject* Source);

private:
  TPosition FPosition = TPosition::poScreenCenter;
  bool FScreenCenter = true;
};

class TssFormResize;

// The dialog form, built in code: the message, an optional icon, the button panel at the bottom
// with the system name and error code under the buttons. On a form of the suite (fbkVOR) it
// follows the suite's zoom: it opens at the remembered form width like the forms around it.
class TfmMDialog : public TForm {
  WZ_CLASS(TfmMDialog, TForm)
public:
  explicit TfmMDialog(TComponent* AOwner);
  ~TfmMDialog() override;

  TssMDialogBtnKinds Buttons() const { return FButtonKinds; }
  // Remakes the buttons: Yes, Ok, No, Continue, Abort, Retry, Close, Ignore, All, ReInput, then
  // Cancel and Help, each when in the set (an empty set is [Yes]).
  void SetButtons(TssMDialogBtnKinds Value);
  // The kind's button takes the focus (so Enter presses it); without one, the panel's first.
  void SetDefaultButton(TssMDialogBtnKind Kind);
  void SetMsg(const String& Value);
  void SetSubMsg(const String& Value);
  void SetIconType(TMsgDlgType Value);
  void SetDialogColor(TColor Value);
  // The base size, the zoom (fbkVOR: to the remembered width, a designed position scaled and made
  // relative to the owning form), then the layout around the message and the buttons.
  void AdjustPos();

  TssFormBaseKind FormKind() const { return FFormKind; }
  TssButton* Button(TssMDialogBtnKind Kind) const { return Fbtn[static_cast<int>(Kind)]; }
  TssLabel* MsgLabel() const { return lblMsg; }
  TssLabel* SubMsgLabel() const { return lblSubMsg; }
  TssPanel* ButtonPanel() const { return pnlBtn; }
  TssImage* Icon() const { return imgIcon; }
  TssFormResize* FormResize() const { return FfmResize.get(); }
  int ErrorCode = 0;  // told to the dialog report

  // The report carries the message and the error code; the system line is the code's display.
  void CompleteDialogReport(TDialogReport& Report) const override {
    Report.Text = lblMsg->Caption();
    Report.ErrorCode = ErrorCode;
  }

private:
  void CreateKindButton(TssMDialogBtnKind Kind);
  void ArrangeDialog();
  void DialogButtonClick(TObject* Sender);
  void DialogKeyDown(uint16_t& Key);
  static void ApplyStyleElements(TControl* Control, TStyleElements Elements);

  TssPanel* pnlBtn;
  TssLabel* lblMsg;
  TssLabel* lblSubMsg;
  TssImage* imgIcon = nullptr;
  std::array<TssButton*, kMDialogBtnKindCount> Fbtn{};
  TssMDialogModalResult Fmr = TssMDialogModalResult::dmrNone;
  TssMDialogBtnKinds FButtonKinds = 0;
  TssFormBaseKind FFormKind;
  int fButtonCount = 0;  // buttons made so far: the next one's place and tab order
  std::unique_ptr<TssFormResize> FfmResize;
  bool FCreateFlg = false;  // this dialog made the form-size memory and frees it
};

// The in-house message box component: set its properties, call Execute, read the result.
class TssMessageDialog : public TComponent {
  WZ_CLASS(TssMessageDialog, TComponent)
public:
  // AOwner nil: the search for the owning form starts at the application.
  explicit TssMessageDialog(TComponent* AOwner);

  String Title;
  String Msg;
  String SystemName;  // shown in brackets under the buttons
  int ErrorCode = 0;  // shown as four digits when above 0
  TssMDialogBtnKind DefaultButton = TssMDialogBtnKind::dbkYes;
  TssMDialogBtnKinds Buttons() const { return FButtons; }
  // In code the default button stays as set; loading from a form file corrects it.
  void SetButtons(TssMDialogBtnKinds Value);
  TMsgDlgType IconType = TMsgDlgType::mtCustom;
  TColor Color = clBtnFace;
  TssMDialogOption& PosOption() { return FPos; }
  const TssMDialogOption& PosOption() const { return FPos; }
  void SetPosOption(const TssMDialogOption& Value) { FPos.Assign(&Value); }
  int HelpContext = 0;
  TAdjustPosEvent OnAdjustPos;
  TssMDialogModalResult ModalResult() const { return FModalResult; }

  // Builds the dialog on the owning form, shows it modally, frees it and answers the result
  // (dmrCancel when closed by the system).
  TssMDialogModalResult Execute();
  // The dialog form as Execute shows it, laid out and placed, not yet shown.
  std::unique_ptr<TfmMDialog> CreateDialogForm();
  // The shared system icon of the type; nullptr for mtCustom. Not to be freed.
  static TBitmap* GetIconHandle(TMsgDlgType IconType);

private:
  TComponent* FOwner;
  TssMDialogBtnKinds FButtons = BtnKinds({TssMDialogBtnKind::dbkYes});
  TssMDialogOption FPos;
  TssMDialogModalResult FModalResult = TssMDialogModalResult::dmrNone;
};

}  // namespace wz
