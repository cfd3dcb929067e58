/*
 * Holds who blocks an exclusive-use request and turns that into the message or error code for the
 * host. Setters copy names into fixed-size fields, and the message calls read those fields, choose
 * a wording by message type and hand out a pointer to the text. An empty computer name means that
 * no single blocking user is known, and this changes both the wording and the menu error code. The
 * texts sit in one process-wide map keyed by object address, which a single mutex guards.
 */
#include <algorithm>
#include <map>
#include <mutex>

#include "foundation/environment/product_context.h"
#include "platform/rtl/format.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string_utils.h"
#include "wzeinfo/exclude_user.h"

namespace wz {

namespace {

// Copies at most N - 1 characters, so the last one stays zero: a field of 4 given "ABCDE" holds
// "ABC". The whole field is zeroed first, which removes the tail of a longer earlier value; value
// must therefore not point into the field itself. Null leaves the field empty.
template <size_t N>
void CopyCut(char16_t (&field)[N], const char16_t* value) {
  std::fill(std::begin(field), std::end(field), u'\0');
  if (!value) return;
  for (size_t i = 0; i + 1 < N && value[i]; ++i) field[i] = value[i];
}

// The texts handed out by the message operations live outside the object, whose layout is the
// hosts'; each object's text lasts until its next message call or its end.
std::mutex& TextsLock() {
  static std::mutex m;
  return m;
}
std::map<const TExcludeUserDll*, String>& Texts() {
  // Allocated once and not deleted, so an object destroyed late in process shutdown can still
  // erase its entry.
  static auto* texts = new std::map<const TExcludeUserDll*, String>;
  return *texts;
}

// The pointer outlives the lock because map entries do not move when other objects add or erase
// theirs. A second call for the same owner replaces the string and ends the earlier pointer.
const char16_t* Keep(const TExcludeUserDll* owner, String text) {
  std::lock_guard<std::mutex> lock(TextsLock());
  String& kept = Texts()[owner];
  kept = std::move(text);
  return kept.c_str();
}

String Given(const char16_t* s) { return s ? String(s) : String(); }

// Starts with a line break because it is appended directly to a finished sentence.
constexpr char16_t kUserCheckHint[] =
    u"\r　なお、ユーザの確認は、フルメニュー｢ヘルプ(H)｣の\r｢接続ユーザ情報(U)｣で行えます。";

}  // namespace

const TClassMeta& TExcludeUserDll::StaticClass() {
  static const TClassMeta meta{"TExcludeUserDll", &TObject::StaticClass()};
  return meta;
}

TExcludeUserDll::TExcludeUserDll() : FClass(&StaticClass()) { Clear(); }

// Without the erase the map would keep a text for each dead object, and a new object at the same
// address would find it.
TExcludeUserDll::~TExcludeUserDll() {
  std::lock_guard<std::mutex> lock(TextsLock());
  Texts().erase(this);
}

// -1 stands for no process in both IDs.
void TExcludeUserDll::Clear() {
  CopyCut(FComputerName, nullptr);
  CopyCut(FUserName, nullptr);
  CopyCut(FProcessName, nullptr);
  FProcessID = -1;
  FSubProcessID = -1;
}

// The arrays are copied whole, terminators included. The text kept for the source's last message
// is not taken over.
void TExcludeUserDll::Assign(const TExcludeUserDll& source) {
  std::copy(std::begin(source.FComputerName), std::end(source.FComputerName), FComputerName);
  std::copy(std::begin(source.FUserName), std::end(source.FUserName), FUserName);
  std::copy(std::begin(source.FProcessName), std::end(source.FProcessName), FProcessName);
  FProcessID = source.FProcessID;
  FSubProcessID = source.FSubProcessID;
}

// The caller owns the copy.
TExcludeUserDll* TExcludeUserDll::Clone() const {
  auto* copy = new TExcludeUserDll;
  copy->Assign(*this);
  return copy;
}

void TExcludeUserDll::SetComputerName(const char16_t* value) { CopyCut(FComputerName, value); }
void TExcludeUserDll::SetUserName(const char16_t* value) { CopyCut(FUserName, value); }
void TExcludeUserDll::SetProcessName(const char16_t* value) { CopyCut(FProcessName, value); }

// Works in two stages. The first switch writes the sentences that do not depend on a known user;
// the types it skips get theirs later, in one of two wordings. A type that no switch knows still
// yields a valid pointer.
void TExcludeUserDll::ExcludeMessage(TExMsgType msgType, const char16_t*& ret, int32_t busyCode,
                                     const char16_t* busyStr, const char16_t* nextActQuery) {
  const String process = Trim(FProcessName);
  String text;
  switch (msgType) {
    case emtExe:
      // The process ID selects the sentence. In the first format %0:s takes the product name twice
      // and %1:s the process name, so the argument order matters.
      if (FProcessID == 10000)
        text = Format(u"%0:s（本体システム）は、他のユーザが%0:s（%1:s）を\r起動中のため、処理できません。",
                      GetProductName(), process);
      else if (FProcessID == 20000)
        text = Format(u"%sは、他のユーザが%sを起動中のため、処理できません。", GetProductName(), process);
      else
        text =
            Format(u"%sは、他のユーザが%s（本体システム）を起動中のため、処理できません。", GetProductName(), process);
      break;
    case emtOA:
      if (FProcessID == 10000)
        text = Format(u"%sは、他のユーザが使用中のため、処理できません。", GetProductTitle());
      else if (FProcessID == 20000)
        text = Format(u"%sは、他のユーザが%sを\r起動中のため、処理できません。", GetProductTitle(), process);
      else
        text = Format(u"%sは、他のユーザが%s（本体システム）を\r起動中のため、処理できません。", GetProductTitle(),
                      GetProductName());
      break;
    case emtNewStf:
      text = u"指定された社員番号は、他のユーザが登録中の新規社員に\r設定しているため、使用できません。";
      break;
    case emtChgStfNo:
      text = u"指定された社員番号は、他のユーザが処理中の社員に\r設定しているため、使用できません。";
      break;
    case emtTown: text = u"選択された市町村は、他のユーザが修正中のため、処理できません。"; break;
    default: break;
  }
  const String next = Given(nextActQuery);
  // The types without a lead here keep the text of the first stage, and the caller's nextActQuery
  // is not used for them. Where there is a lead, that text replaces the standard hint instead of
  // following it.
  if (FComputerName[0] == u'\0') {  // the server named no blocking user
    const char16_t* lead = nullptr;
    switch (msgType) {
      case emtMenu:
        lead = u"　指定された処理メニューは、他のユーザが行っている\r処理が終了するまで、利用できません。";
        break;
      case emtSaSys:
        lead = u"　指定された給与体系は、他の複数のユーザでデータを\r使用中のため、処理できません。";
        break;
      case emtBoSys:
        lead = u"　指定された賞与体系は、他の複数のユーザでデータを\r使用中のため、処理できません。";
        break;
      case emtStf: lead = u"　指定された社員は、他の複数のユーザで\r使用中のため、処理できません。"; break;
      default: break;
    }
    if (lead) text = String(lead) + (next.empty() ? String(kUserCheckHint) : next);
    ret = Keep(this, std::move(text));
    return;
  }
  switch (msgType) {
    case emtMenu:
      text = u"指定された処理メニューは、以下のユーザが行っている\r処理が終了するまで、利用できません。";
      break;
    case emtSaSys: text = u"指定された給与体系は、以下のユーザでデータを\r使用中のため、処理できません。"; break;
    case emtBoSys: text = u"指定された賞与体系は、以下のユーザでデータを\r使用中のため、処理できません。"; break;
    case emtStf: text = u"指定された社員は、以下のユーザが使用中のため、\r処理できません。"; break;
    default: break;
  }
  // With a known user the standard hint is not added; only the caller's own text goes between the
  // sentence and the user lines.
  text += next;
  text += Format(u"\r\r  ユーザ名      ：%s\r  使用ｺﾝﾋﾟｭｰﾀ   ：%s", String(FUserName), String(FComputerName));
  // Relies on the order of the TExMsgType values: where a new value is placed decides whether its
  // message shows the process name.
  if (msgType >= emtMenu && !process.empty()) text += Format(u"\r  処理中のﾒﾆｭｰ  ：%s", process);
  const String busy = Given(busyStr);
  // The precision pads with zeros: code 7 appears as 007 for a system or town, and code 42 as
  // 00042 for a staff member.
  if (msgType == emtSaSys || msgType == emtBoSys)
    text += Format(u"\r  処理中の体系  ：%s(%.3d)", busy, busyCode);
  else if (msgType == emtStf)
    text += Format(u"\r  処理中の社員  ：%s(%.5d)", busy, busyCode);
  else if (msgType == emtTown)
    text += Format(u"\r  処理中の市町村：%s(%.3d)", busy, busyCode);
  ret = Keep(this, std::move(text));
}

// Menu refusals give 3053 without a known user and 3054 with one. The types not listed, emtSaSys
// and emtBoSys among them, give -1.
int32_t TExcludeUserDll::ExcludeErrCode(TExMsgType msgType) const {
  switch (msgType) {
    case emtMenu: return FComputerName[0] == u'\0' ? 3053 : 3054;
    case emtStf: return 3055;
    case emtTown: return 3052;
    default: return -1;
  }
}

// Explains why a batch selection leaves out items in use. It shares the kept text with
// ExcludeMessage, so calling it ends the pointer which that call returned for this object. Other
// types give an empty string.
void TExcludeUserDll::ExcludeMessage4BatchProc(TExMsgType msgType, const char16_t*& ret) {
  String text;
  switch (msgType) {
    case emtSaSys:
      text = String(u"他のユーザがデータを使用中の給与体系があるため、\rそれらを除いた給与体系のみを選択しています。") +
             kUserCheckHint;
      break;
    case emtBoSys:
      text = String(u"他のユーザがデータを使用中の賞与体系があるため、\rそれらを除いた賞与体系のみを選択しています。") +
             kUserCheckHint;
      break;
    case emtStf:
      text = String(u"他のユーザが使用中の社員がいるため、\rそれらを除いた社員のみを選択しています。") + kUserCheckHint;
      break;
    default: break;
  }
  ret = Keep(this, std::move(text));
}

}  // namespace wz
