#pragma once
#include <initializer_list>
#include <vector>

#include "platform/rtl/string_list.h"
#include "platform/vcl/message_dialogs.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_image.h"
#include "ui/controls/ss_label.h"
#include "ui/dialogs/wz_win_base.h"

namespace wz {

// The library's message box: a message with colour and style codes (see DrawMarkupText), an
// optional system icon, buttons with free captions and, for the payroll program, a system line
// with the error code. CloseProcess answers the index of the button that closed it, -1 when it was
// closed otherwise (Alt+F4).
class TfmiMsgBox : public TfmiWzWinBase {
  WZ_CLASS(TfmiMsgBox, TfmiWzWinBase)
public:
  explicit TfmiMsgBox(TComponent* AOwner);
  ~TfmiMsgBox() override;

  String Msg() const;
  // The lines of the text split at CR, LF or CR LF.
  void SetMsg(const String& Value);
  TStringList& MsgLst() { return FlstMsg; }
  void SetMsgLst(const TStringList& Value);
  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value);
  TMsgDlgType IconType() const { return FIconType; }
  void SetIconType(TMsgDlgType Value);
  bool MbarGuideVsble() const { return mbarGuide->Visible(); }
  void SetMbarGuideVsble(bool Value) { mbarGuide->SetVisible(Value); }
  int CloseProcess = -1;
  TColor BGColor = clInfoBk;
  int ErrCode = -1;

  // Replaces the buttons by one per caption, in order; DefaultPos is the index of the one that
  // gets the focus (-1: none).
  void SetBtn(std::initializer_list<String> Captions, int DefaultPos);
  void SetBtn(const std::vector<String>& Captions, int DefaultPos);
  // Makes the box reusable: no buttons, no message, the initial values.
  void Refresh();

  void BeforeShowDialog() override;
  void CompleteDialogReport(TDialogReport& Report) const override;

  TssImage* imgI;
  TssImage* img;
  TssLabel* lblSystemMsg;
  TssButton* btnDammy;
  const std::vector<TssButton*>& Buttons() const { return FlstBtn; }

protected:
  void DoShow() override;

private:
  void ClearButtons();
  void PrepareSystemLabel();
  void ArrangeBox();
  void BoxButtonClick(TObject* Sender);

  std::vector<TssButton*> FlstBtn;  // owned by the form
  TStringList FlstMsg;
  String FReportText;  // the message as the caller gave it, codes included
  String FTitle;
  int FDefaultPos = -1;
  TMsgDlgType FIconType = TMsgDlgType::mtCustom;
};

// The library's way of showing the box from outside any dialog: a temporary plain form with font
// size 12 as owner and DialogBaseForm, the box centred on the screen with the system
// button-face colour. Answers the index of the button pressed, -1 when closed otherwise.
int ShowLibraryMsgBox(const String& Title, const String& Msg, const std::vector<String>& Buttons, int DefaultPos,
                      TMsgDlgType Icon, int ErrCode);

}  // namespace wz
