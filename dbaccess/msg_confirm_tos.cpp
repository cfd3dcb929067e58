/*
 * Shows the terms-of-service notice, before or after the revision takes effect, and returns which
 * key ended it. Both public calls build their text and pass it to Show, which prefers the
 * registered user interface and otherwise reports to the UI driver.
 */
#include "dbaccess/msg_confirm_tos.h"

#include "foundation/calendar/wareki.h"
#include "foundation/strings/kana_conversion.h"
#include "foundation/system/message_dialog_ui.h"
#include "platform/data/database_hands_off.h"
#include "platform/rtl/format.h"
#include "platform/vcl/ui_driver.h"

namespace wz {

// The key is reset first, so a notice closed in another way returns 0 and not the previous answer.
// handsOff stays alive until the return and so spans the whole display.
uint16_t TFMWZMsgConfirmTos::Show(const String& text, bool inForce) {
  FRetKey = 0;
  DatabaseHandsOff handsOff;
  if (TMessageDialogUi* ui = GetMessageDialogUi()) {
    if (ui->ShowTermsNotice(text, inForce)) FRetKey = kNextKey;
    return FRetKey;
  }
  TDialogReport report;
  report.Kind = u"TFMWZMsgConfirmTos";
  report.Title = u"お知らせ";
  report.Text = text;
  report.Buttons = {u"次へ"};
  if (UiDriver::Show(report) == 0) FRetKey = kNextKey;
  return FRetKey;
}

// The date is written in the Japanese era with full-width digits to match the text: 1 April 2024
// becomes 令和６年４月１日.
uint16_t TFMWZMsgConfirmTos::Execute1(TDateTime dtLimit) {
  const String date = HanToZen(FormatWarekiDateTime(u"ggge\"年\"m\"月\"d\"日\"", dtLimit));
  return Show(Format(u"別途ご案内のとおり、ＷＺ４クラウド利用契約書を改定いたします。\r\n（%s改定予定）\r\n"
                     u"契約内容の改定概要、新旧対比表及び改定後全文を次の画面で表示い\r\n"
                     u"たします。貴社（又は貴法人）内でご確認いただき、上記の改定予定\r\n"
                     u"日までに、同意くださいますようお願い申し上げます。",
                     date),
              false);
}

uint16_t TFMWZMsgConfirmTos::Execute2() {
  return Show(
      u"過日ご案内のとおり、ＷＺ４クラウド利用契約書を改定いたしました。\r\n"
      u"契約内容の改定概要、新旧対比表及び改定後全文を次の画面で表示いた\r\n"
      u"します。次画面にて同意いただき、引き続きＷＺ４クラウドをご利用く\r\n"
      u"ださいますようお願い申し上げます。",
      true);
}

}  // namespace wz
