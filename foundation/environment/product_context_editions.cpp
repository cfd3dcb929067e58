/*
 * Turns an edition kind into the yes/no facts and display texts of that edition, with no state of
 * its own. The forms with a kind hold the rules: the predicates are range tests, the names are
 * chosen through them, and the title joins edition name and product name. The forms without a kind
 * fetch the installed kind and pass it on. For kinds 11 to 13 the code, and for 11 and 12 also the
 * edition name and title, depend on an INI file beside the host program.
 */
#include <array>

#include "foundation/environment/product_context.h"

namespace wz {

namespace {

// Indexed by the edition kind, so the order of the entries is the numbering of the kinds.
constexpr std::array<const char16_t*, 20> kEditionCodes = {
    u"WZ2W",     u"WZ2WOA",   u"WZ2WAO",  u"WZ3SQLC1", u"WZ3SQLC2", u"WZ3SQLS1", u"WZ4SQLC1",
    u"WZ4SQLC2", u"WZ4SQLS1", u"WZ4SA1",  u"WZ4SA2",   u"URABWZ",   u"URABWZOA", u"URABWZ",
    u"GQMISWZ",  u"GQMISWZO", u"GQMISWZ", u"WZ2009",   u"WZ2009",   u""};

constexpr char16_t kWz2[] = u"ＷＺ２";
constexpr char16_t kWz3[] = u"ＷＺ３";
constexpr char16_t kWz4[] = u"ＷＺ４";
constexpr char16_t kPartnerProduct[] = u"はるか給与";
constexpr char16_t kIntegratedPayroll[] = u"統合給与管理システム";
constexpr char16_t kStandAlone[] = u"スタンドアロン版";
constexpr char16_t kOfficeWork[] = u"会計事務所の業務";
constexpr char16_t kForGq2[] = u"ＧＱ２用";
constexpr char16_t kSoraNote[] = u"ｗ74そらノート";
constexpr char16_t kSoraNoteSole[] = u"ｗ74そらノート個人事業用";
constexpr char16_t kOfficeSuffix[] = u"（事務所用）";

}  // namespace

// Each test relies on the ones before it: kind 9 has passed the tests for 0 to 2 and stops at "<=
// 10", giving 2.
uint8_t GetEditionGroup(uint8_t kind) {
  if (kind <= 1) return 0;
  if (kind == 2) return 1;
  if (kind <= 10) return 2;
  if (kind <= 13) return 3;
  if (kind <= 16) return 4;
  if (kind <= 18) return 5;
  return 0;
}

bool IsSqlServerEdition(uint8_t kind) { return (kind >= 3 && kind <= 10) || kind == 17 || kind == 18; }
bool IsCloudEdition(uint8_t kind) { return kind == 17 || kind == 18; }
bool IsStandAloneEdition(uint8_t kind) { return kind == 9 || kind == 10; }
bool IsPartnerEdition(uint8_t kind) { return kind >= 11 && kind <= 16; }
bool IsWz4Edition(uint8_t kind) { return (kind >= 6 && kind <= 10) || kind == 17 || kind == 18; }

String GetEditionCode(uint8_t kind) {
  if (IsSoleProprietorEdition(kind)) return kind == 12 ? u"OTLVWZOA" : u"OTLVWZ";
  // A kind beyond the table reads as its first row.
  return kEditionCodes[kind < kEditionCodes.size() ? kind : 0];
}

String GetProductName(uint8_t kind) {
  if (kind >= 3 && kind <= 5) return kWz3;
  if (IsWz4Edition(kind)) return kWz4;
  if (IsPartnerEdition(kind)) return kPartnerProduct;
  return kWz2;
}

// The order matters: 13 and 16 are partner kinds too and must be caught before the partner tests.
// Kinds 11 and 12 alone reach the last test, so the INI file is read just for them.
String GetEditionName(uint8_t kind) {
  if (IsStandAloneEdition(kind)) return kStandAlone;
  if (kind == 13 || kind == 16) return kOfficeWork;
  if (!IsPartnerEdition(kind)) return kIntegratedPayroll;
  if (kind == 14 || kind == 15) return kForGq2;
  if (IsSoleProprietorEdition(kind)) return kSoraNoteSole;
  return kSoraNote;
}

// Kinds 9 and 10 are both SQL Server and stand-alone, so that pair is tested first and joins
// without "・". Kind 9 gives "ＷＺ４スタンドアロン版", kind 6 "ＷＺ４・統合給与管理システム".
String GetProductTitle(uint8_t kind) {
  const String e = GetEditionName(kind);
  const String p = GetProductName(kind);
  if (kind == 2) return e + u" " + p + kOfficeSuffix;
  if (IsSqlServerEdition(kind) && IsStandAloneEdition(kind)) return p + e;
  if (IsSqlServerEdition(kind)) return p + u"・" + e;
  if (IsPartnerEdition(kind)) return e + u"（" + p + u"）";
  return e + u" " + p;
}

// The first of these calls in a process may read the shared block, and so may raise "Not Ready".
uint8_t GetEditionGroup() { return GetEditionGroup(GetEditionKind()); }
bool IsSqlServerEdition() { return IsSqlServerEdition(GetEditionKind()); }
bool IsCloudEdition() { return IsCloudEdition(GetEditionKind()); }
bool IsStandAloneEdition() { return IsStandAloneEdition(GetEditionKind()); }
bool IsPartnerEdition() { return IsPartnerEdition(GetEditionKind()); }
bool IsWz4Edition() { return IsWz4Edition(GetEditionKind()); }
String GetEditionCode() { return GetEditionCode(GetEditionKind()); }
String GetProductName() { return GetProductName(GetEditionKind()); }
String GetEditionName() { return GetEditionName(GetEditionKind()); }
String GetProductTitle() { return GetProductTitle(GetEditionKind()); }

String GetPNoOperationName(TPNoOperationType op) {
  switch (op) {
    case TPNoOperationType::pnotReference: return u"個人番号参照";
    case TPNoOperationType::pnotRegistUpdate: return u"個人番号登録・修正";
    case TPNoOperationType::pnotDelete: return u"個人番号削除";
    case TPNoOperationType::pnotOutput: return u"個人番号出力";
    case TPNoOperationType::pnotNone: break;
  }
  return String();
}

}  // namespace wz
