// The in-house label, buttons, panels, radio buttons and group box on one form: a pitched label
// and an evenly spread one, the button kinds (one disabled), the exit kinds, the panel's bevels.
#include "tools/uishow/pages.h"
#include "ui/controls/ss_button.h"
#include "ui/controls/ss_group_box.h"
#include "ui/controls/ss_label.h"
#include "ui/controls/ss_panel.h"
#include "ui/controls/ss_radio_button.h"

namespace wz {

// Positions are fixed client coordinates. The button loop fills a grid of four columns, and the
// two exit buttons are set by hand into the cells it leaves free.
std::unique_ptr<TForm> MakeControlsPage() {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetCaption(u"ラベル・ボタン・パネル");
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->Font().SetName(u"ＭＳ Ｐゴシック");
  form->Font().SetSize(9);
  form->SetClientSize(464, 330);

  Place<TssPanel>(form.get(), 12, 12, 200, 40, u"浮き出しのパネル");
  TssPanel* sunken = Place<TssPanel>(form.get(), 228, 12, 200, 40, u"くぼみ・内側・枠");
  sunken->SetBevelOuter(TBevelCut::bvLowered);
  sunken->SetBevelInner(TBevelCut::bvRaised);
  sunken->SetBorderWidth(2);

  Place<TssLabel>(form.get(), 12, 64, 200, 20, u"給与計算")->SetPitch(6);
  TssLabel* spread = Place<TssLabel>(form.get(), 228, 64, 200, 20, u"");
  // Automatic sizing goes off before the bounds are set again, so the label stays 200 wide for the
  // caption to spread over instead of shrinking to its text.
  spread->SetAutoSize(false);
  spread->SetBounds(228, 64, 200, 18);
  // A transparent label would not fill its background, and the colour set next would not show.
  spread->Transparent = false;
  spread->SetColor(clWindow);
  spread->SetCaption(u"従業員名");
  spread->AlignmentOptions().SetSelfPitch(true);
  Place<TssLabel>(form.get(), 12, 90, 200, 20, u"無効なラベル")->SetEnabled(false);

  const TssBitBtnKind kinds[] = {TssBitBtnKind::bkOK,    TssBitBtnKind::bkCancel, TssBitBtnKind::bkHelp,
                                 TssBitBtnKind::bkYes,   TssBitBtnKind::bkNo,     TssBitBtnKind::bkClose,
                                 TssBitBtnKind::bkAbort, TssBitBtnKind::bkRetry,  TssBitBtnKind::bkIgnore,
                                 TssBitBtnKind::bkAll};
  // Ten matches the length of kinds. Index 9 lands at column 1, row 2, which is (118, 188); an
  // eleventh kind would fall on (224, 188), under the first exit button.
  for (int i = 0; i < 10; ++i) {
    TssButton* b = Place<TssButton>(form.get(), 12 + (i % 4) * 106, 120 + (i / 4) * 34, 100, 28, u"");
    b->SetKind(kinds[i]);
    if (kinds[i] == TssBitBtnKind::bkCancel) b->SetEnabled(false);
  }
  Place<TssButton>(form.get(), 224, 188, 100, 28, u"")->SetKind(TssBitBtnKind::bkExitToMain);
  Place<TssButton>(form.get(), 330, 188, 124, 28, u"")->SetKind(TssBitBtnKind::bkAllExit);

  TssGroupBox* group = Place<TssGroupBox>(form.get(), 12, 228, 416, 90, u"支給形態");
  // The group is the parent, so (12, 20) counts from its corner, and checking one of its radio
  // buttons clears the others.
  Place<TssRadioButton>(group, 12, 20, 120, 20, u"月給")->SetChecked(true);
  Place<TssRadioButton>(group, 140, 20, 120, 20, u"日給");
  TssRadioButton* twoLines = Place<TssRadioButton>(group, 12, 46, 240, 36, u"");
  twoLines->SetCaption(u"時間給\r\n（パート・アルバイト）");
  return form;
}

}  // namespace wz
