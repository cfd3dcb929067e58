#pragma once
#include "ui/controls/ss_org_button_host3.h"

namespace wz {

// The first eleven have the values of TBitBtnKind.
enum class TssBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll,
  bkAllExit,
  bkExitToMain
};

// The button forms place: the glyph button with two more kinds, one that ends the program
// (bkAllExit) and one that returns to the main window (bkExitToMain).
class TssButton : public TssOrgButtonHost3 {
  WZ_CLASS(TssButton, TssOrgButtonHost3)
public:
  explicit TssButton(TComponent* AOwner);

  TssBitBtnKind Kind() const { return FKind; }
  void SetKind(TssBitBtnKind Value);
  // The exit kinds on a form close every form the application owns but its main form (bkAllExit:
  // the main form last), without OnClick; elsewhere they click as close buttons.
  void Click() override;

private:
  TssBitBtnKind FKind = TssBitBtnKind::bkCustom;
};

}  // namespace wz
