/*
 * Works out which of three rights a user has on personal numbers, as a set of bits. The edition is
 * asked first and may settle the matter; otherwise the answer comes from the office-management
 * library's JSON reply or from flags in the company database. Where one of these sources is asked,
 * a right counts only if it is clearly granted, so missing rows, NULLs and malformed replies give
 * none. CanReferencePNo and CanUpdatePNo test one bit of the result and look it up afresh on each
 * call.
 */
#include "records/personal_number/pno_rights.h"

#include <nlohmann/json.hpp>

#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "foundation/environment/office_management_link.h"
#include "foundation/environment/product_context.h"
#include "platform/rtl/format.h"

namespace wz {

namespace {

// Only the exact text "1" grants; NULL and other values refuse.
bool Granted(TwzQuery& q, const String& column) {
  const TField* f = q.FieldByName(column);
  return !f->IsNull() && f->AsString() == u"1";
}

// The three flags of the first row; nothing for no row.
TPNoRights RightsOfFirstRow(const String& dbPath, const String& sql) {
  TwzQuery q;
  q.SetDatabaseName(dbPath);
  q.SQL().Add(sql);
  q.Open();
  if (q.IsEmpty()) return 0;
  q.First();
  // The bits add up: flags of 1, 0 and 1 give 1 + 4 = 5, which is reference and output without
  // update.
  TPNoRights rights = 0;
  if (Granted(q, u"IS_REFERENCE_PNO_AUTH")) rights |= pnrReference;
  if (Granted(q, u"IS_UPDATE_PNO_AUTH")) rights |= pnrUpdate;
  if (Granted(q, u"IS_OUTPUT_PNO_AUTH")) rights |= pnrOutput;
  return rights;
}

// The type is tested before the value is read, since get<bool> throws on another type. A number 1
// or the text "true" therefore does not grant.
bool IsTrue(const nlohmann::json& object, const char* member) {
  auto it = object.find(member);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

bool IsKanyoPasswordDiv(const String& dbPath) {
  TwzQuery q;
  q.SetDatabaseName(dbPath);
  q.SQL().Add(Format(u"SELECT %s FROM %s WHERE %s = %d", u"PASSWORDDIV", u"KANYO", u"EXTRACTNO", MaxLong));
  q.Open();
  if (q.IsEmpty()) return false;
  q.First();
  const TField* f = q.FieldByName(u"PASSWORDDIV");
  return !f->IsNull() && f->AsString() == u"1";
}

TPNoRights GetHltPNoRights() {
  String text;
  // A result other than 0 means there is no usable answer, and the person gets no rights.
  if (TWzJtpDllLink().GetLoginTantoInf(text) != 0) return 0;
  return PNoRightsOfLoginTantoInf(text);
}

TPNoRights PNoRightsOfLoginTantoInf(const String& text) {
  // With exceptions switched off, text that is no JSON gives a discarded value; that is no object,
  // so the next line turns it into no rights.
  const nlohmann::json reply = nlohmann::json::parse(ToUtf8(text), nullptr, false);
  if (!reply.is_object()) return 0;
  auto person = reply.find("LoginTantoInf");
  if (person == reply.end() || !person->is_object()) return 0;
  auto rights = person->find("IndividualNumberRights");
  if (rights == person->end() || !rights->is_object()) return 0;
  TPNoRights granted = 0;
  if (IsTrue(*rights, "accessibility")) granted |= pnrReference;
  if (IsTrue(*rights, "updatability")) granted |= pnrUpdate;
  if (IsTrue(*rights, "outputability")) granted |= pnrOutput;
  return granted;
}

// The order matters: the edition kind is settled first, and only kinds not listed in the switch
// reach the database.
TPNoRights GetPNoRights(int32_t userID, const String& dbPath) {
  const uint8_t kind = GetEditionKind();
  switch (kind) {
    case 1:
    case 4:
    case 12:
    case 13:
    case 15:
    case 16: return pnrAll;
    case 2: return IsJtpStart() ? GetHltPNoRights() : pnrAll;
    default: break;
  }
  // All rights are given without a look at the flags only if the company works without passwords
  // and the edition is not SQL Server. On SQL Server the flags count whatever PASSWORDDIV says.
  if (!IsKanyoPasswordDiv(dbPath) && !IsSqlServerEdition()) return pnrAll;
  if (IsWz4Edition()) {
    // Here the flags belong to the role, found through the user's ROLEID. An unknown user or one
    // without a role matches no row and so has no rights.
    return RightsOfFirstRow(dbPath, Format(u"SELECT %s, %s, %s FROM %s WHERE %s = (SELECT %s FROM %s WHERE %s = %d)",
                                           u"IS_REFERENCE_PNO_AUTH", u"IS_UPDATE_PNO_AUTH", u"IS_OUTPUT_PNO_AUTH",
                                           u"ROLE", u"ID", u"ROLEID", u"USERINF", u"ID", userID));
  }
  return RightsOfFirstRow(dbPath, Format(u"SELECT %s, %s, %s FROM %s WHERE %s = %d", u"IS_REFERENCE_PNO_AUTH",
                                         u"IS_UPDATE_PNO_AUTH", u"IS_OUTPUT_PNO_AUTH", u"USERINF", u"ID", userID));
}

bool CanReferencePNo(int32_t userID, const String& dbPath) {
  return (GetPNoRights(userID, dbPath) & pnrReference) != 0;
}
bool CanUpdatePNo(int32_t userID, const String& dbPath) { return (GetPNoRights(userID, dbPath) & pnrUpdate) != 0; }

}  // namespace wz
