/*
 * Builds the text and button captions of one of three department messages, shows them in a modal
 * box with the database released, and reduces the answer to a bool. The $ and % marks inside the
 * texts are passed on to the dialog unchanged.
 */
#include "interface/departments/clss_msg_box.h"

#include <vector>

#include "platform/data/database_hands_off.h"
#include "platform/rtl/string.h"
#include "ui/dialogs/wzi_msg_box.h"

namespace wz {

namespace {

// The lines are joined by one carriage return; an empty entry makes an empty line.
String Joined(std::initializer_list<const char16_t*> lines) {
  String text;
  bool first = true;
  for (const char16_t* line : lines) {
    // The separator goes before each line but the first, so the empty last entry of the Reset text
    // leaves a carriage return at its end.
    if (!first) text += u'\r';
    text += line;
    first = false;
  }
  return text;
}

}  // namespace

bool ShowClssMsgBox(TClssMsgBox box) {
  struct {
    String Text;
    std::vector<String> Buttons;
  } report;
  switch (box) {
    case TClssMsgBox::Updated:
      report.Text =
          Joined({u"部門情報を更新しました。", u"", u"　今回の修正内容は、$RＷＺ２の給与処理では、次回以降の計算分",
                  u"から適用されます。", u"$L　既に計算済の給与（賞与）計算に修正内容を反映させる場合は",
                  u"ＷＺ２で再度計算を行ってください。"});
      report.Buttons = {u"ＯＫ"};
      break;
    case TClssMsgBox::Confirm:
      report.Text = Joined(
          {u"部門情報を更新しますか。", u"", u"給与（賞与）計算に影響する項目が修正されているため、このまま更新",
           u"を行うと、$R支給日が到来していない場合に限り、当部門に所属する社員", u"の給与計算が解除されます。"});
      // The order matters: はい has index 0, the one result that the return below turns into true.
      report.Buttons = {u"はい", u"いいえ"};
      break;
    case TClssMsgBox::Reset:
      report.Text = Joined({u"%U%Bデータが修正されたため、給与(賞与)を未計算の", u"状態に戻しました。", u"",
                            u"%b%u入力終了後、給与(賞与)を再計算してください。",
                            u"(再計算は修正後の情報に基づいて行います。)", u""});
      report.Buttons = {u"ＯＫ"};
      break;
  }
  // Must exist before the box opens; it lives until the function returns, so it covers the whole
  // time the box is shown.
  DatabaseHandsOff handsOff;
  return ShowLibraryMsgBox(u"部門情報の確認・修正", report.Text, report.Buttons, 0, TMsgDlgType::mtCustom, -1) == 0;
}

}  // namespace wz
