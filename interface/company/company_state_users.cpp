// The company's users and roles, whether users must log in, and the logged-in user.
#include <array>
#include <cstring>
#include "records/base/kdn_list_records.h"

#include "dbaccess/code_converters.h"
#include "dbaccess/dqr_db.h"
#include "dbaccess/sv_connect.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/company/user_blocks.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/trace.h"
#include "records/base/record_fields.h"
#include "wzeinfo/user_exports.h"

namespace wz {
namespace {

// Manages the users in USERINF and translates between stored role IDs and the rights that callers
// see. GetUserRec is the shared lookup: UpdateUserRec uses it to choose between update and insert,
// and DeleteUserRec uses it to confirm the user before clearing the per-user tables and then the
// user's row. In lookups and deletions an empty name means the row whose USERNAME is NULL. Whether
// users must log in comes from KANYO, or from the existence of users while that setting is null.
// SetWz4UserID takes the current user's name from a memory block instead of USERINF.
constexpr int32_t kUserBlockSize = 564;
constexpr size_t kUserBlockNameOffset = 8;
constexpr size_t kUserNameChars = 21;

// The role ID as stored, not a right. It also stands in for a null ROLEID and for rights without a
// role of their own.
constexpr int32_t kNotAllowedRole = 4;
// The right that GetUserRec sets before it searches, so a failed lookup leaves no usable right
// behind.
constexpr int32_t kNotAllowedAuthSeq = -2;
constexpr int32_t kOwnerAuthSeq = 2;

// Per-user rows, cleaned in this order when a user goes.
constexpr std::array<const char16_t*, 9> kPerUserTables = {
    u"MENUCTRL", u"SENTDEF1", u"SENTDEF2", u"BENTDEF1", u"BENTDEF2", u"EXPITEM", u"SHAHODEF", u"VERUPINF", u"USERKBN"};

// Role IDs of the editions without internal control and the rights they stand for.
int32_t AuthSeqOfRole(int32_t roleID) {
  // Roles and rights count in opposite directions: role 1 is right 2 and role 3 is right 0.
  // RoleOfAuthSeq is the inverse, so change both together; role 4 becomes -2 and goes back to 4.
  switch (roleID) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 0;
    default: return kNotAllowedAuthSeq;  // 4, and any role the table does not know
  }
}

int32_t RoleOfAuthSeq(int32_t authSeq) {
  switch (authSeq) {
    case 0: return 3;
    case 1: return 2;
    case 2: return 1;
    default: return kNotAllowedRole;
  }
}

// The user's row: by name, or the row without a name for an empty one.
String UserWhere(bool noName, const char16_t* param) {
  // In SQL, "= NULL" matches no row, hence the separate form. It contains no parameter, so callers
  // must bind the name only when noName is false.
  return noName ? String(u"USERNAME is NULL") : Format(u"USERNAME = :%s", param);
}

}  // namespace

void TDMWZInfo_Main::SetWz4UserID(int32_t userID) {
  // Stored even when the next line returns early; the user name then keeps its previous value.
  FWZ4UserID = userID;
  if (FNowKanyoCD == -1 || userID == MaxLong) return;
  // The server editions work on the company database with the user's own login from here on.
  if (FDBKan != nullptr) {
    FDBKan->PrepareUser(FDBDqr.get(), userID);
    // FDBDqr may be null here, which is why it is tested before its own call.
    if (FSysKind == 5 && FDBDqr != nullptr) FDBDqr->SetSeqUser(userID);
  }
  // The zero-padded numbers form the name of the block, so the widths must match the name it was
  // stored under. Group 12, company 7 and user 345 give 00001200700000345 for kind 5 and
  // 00700000345 for the others.
  const String suffix =
      FSysKind == 5 ? Format(u"%.6d%.3d%.8d", FGroupCD, FNowKanyoCD, userID) : Format(u"%.3d%.8d", FNowKanyoCD, userID);
  const std::vector<uint8_t> block = CopyUserBlock(u"WZ4STF" + suffix, kUserBlockSize);
  FWZ4UserName = UserBlockText(block, kUserBlockNameOffset, kUserNameChars);
}

// The list must have been created for TStr64 records, as in GetUserKind. It is emptied before
// reading, so a failure at the start leaves it empty.
void TDMWZInfo_Main::GetUserList(TKDN_List* userList) {
  if (userList == nullptr) return;
  userList->Clear();
  try {
    auto q = OpenQuery(NowDBPath(), {Format(u"select %s Name from %s", u"USERNAME", u"USERINF")});
    for (q->First(); !q->Eof(); q->Next()) {
      TStr64 item{};
      SetStrField(item, q->FieldByName(u"Name")->AsString());
      AddRecord(*userList, item);
    }
  } catch (const std::exception& e) {
    TraceWhy(std::string("users: ") + e.what());
    // The list ends where reading stopped.
  }
}

// Clears the record first, so false comes with an empty name, an empty hash and no right. False
// covers both an unknown user and a database error, which is traced.
bool TDMWZInfo_Main::GetUserRec(const char16_t* userID, TKDNUserRec& userRec) {
  std::memset(userRec.UserID, 0, sizeof userRec.UserID);
  std::memset(userRec.Password_Hash, 0, sizeof userRec.Password_Hash);
  userRec.AuthSeq = kNotAllowedAuthSeq;
  const String name = TextIn(userID);
  try {
    const String where = name.empty() ? Format(u"where            %s is NULL   ", u"USERNAME")
                                      : Format(u"where            %s = :UserID ", u"USERNAME");
    auto q =
        NewQuery(NowDBPath(), {Format(u"select           %s UserID,     %s Passwd,     %s AuthSeq   from %s        ",
                                      u"USERNAME", u"PW_HASH", u"ROLEID", u"USERINF") +
                               where});
    if (!name.empty()) q->ParamByName(u"UserID").SetAsString(name);
    q->Open();
    if (q->IsEmpty()) return false;
    q->First();
    // The name is the caller's text, not the column, cut to 20 characters; the hash below is cut
    // to 32.
    SetStrField(userRec.UserID, name.substr(0, 20));
    TField* passwd = q->FieldByName(u"Passwd");
    SetStrField(userRec.Password_Hash, passwd->IsNull() ? String() : passwd->AsString().substr(0, 32));
    TField* role = q->FieldByName(u"AuthSeq");
    const int32_t roleID = role->IsNull() ? kNotAllowedRole : role->AsInteger();
    // With internal control the stored role is ignored and every user found gets right 2.
    // Otherwise a null role counts as role 4 and gives -2.
    userRec.AuthSeq = FIsItlCtrlSys ? kOwnerAuthSeq : AuthSeqOfRole(roleID);
    return true;
  } catch (const std::exception& e) {
    TraceWhy(std::string("users: ") + e.what());
    return false;
  }
}

// The internal-control editions keep every user under the first of the system's own roles.
int32_t TDMWZInfo_Main::StoredRoleID(int32_t authSeq) {
  if (!FIsItlCtrlSys) return RoleOfAuthSeq(authSeq);
  // Takes the lowest ID among the roles with ISSYSTEM = 2; authSeq plays no part in these
  // editions.
  auto q = OpenQuery(NowDBPath(), {Format(u"select Min(%s) MinID from %s where %s = 2", u"ID", u"ROLE", u"ISSYSTEM")});
  return StrToInt(FirstString(*q, u"MinID"));
}

bool TDMWZInfo_Main::UpdateUserRec(TKDNUserRec& userRec) {
  // A user without a name cannot be saved here, although GetUserRec and DeleteUserRec accept one.
  if (userRec.UserID[0] == u'\0') return false;
  const int32_t roleID = StoredRoleID(userRec.AuthSeq);
  const String userID = StrField(userRec.UserID);
  const String passwd = StrField(userRec.Password_Hash);

  TKDNUserRec found{};
  std::unique_ptr<TwzQuery> q;
  if (GetUserRec(userID.c_str(), found)) {
    q = NewQuery(
        NowDBPath(),
        {Format(u"update %s       set               %s = :Passwd,   %s = :AuthSeq where             %s = :UserID  ",
                u"USERINF", u"PW_HASH", u"ROLEID", u"USERNAME")});
  } else {
    auto max = OpenQuery(NowDBPath(), {Format(u"select Max(%s) MaxID from %s", u"ID", u"USERINF")});
    // Max over an empty table is null, so the first user gets ID 0; with a highest ID of 7 the
    // next is 8.
    const int32_t newID = FirstIsNull(*max, u"MaxID") ? 0 : max->FieldByName(u"MaxID")->AsInteger() + 1;
    q = NewQuery(NowDBPath(), {Format(u"insert into %s (%s, %s, %s, %s)values(:ID, :UserID, :Passwd, :AuthSeq)",
                                      u"USERINF", u"ID", u"USERNAME", u"PW_HASH", u"ROLEID")});
    q->ParamByName(u"ID").SetAsInteger(newID);
  }
  // Both statements use these three parameter names, so the binding is shared; ID belongs to the
  // insert alone.
  q->ParamByName(u"Passwd").SetAsString(passwd);
  q->ParamByName(u"AuthSeq").SetAsInteger(roleID);
  q->ParamByName(u"UserID").SetAsString(userID);
  try {
    q->ExecSQL();
    return true;
  } catch (const std::exception& e) {
    TraceWhy(std::string("users: ") + e.what());
    return false;
  }
}

// Finds the ID through the user's name, so it must run while the USERINF row still exists.
void TDMWZInfo_Main::DeleteUserRows(const String& userName, bool noName) {
  auto idQuery = NewQuery(NowDBPath(), {u"select ID WZID from USERINF where " + UserWhere(noName, u"UserName")});
  if (!noName) idQuery->ParamByName(u"UserName").SetAsString(userName);
  idQuery->Open();
  if (FirstIsNull(*idQuery, u"WZID")) return;
  const int32_t id = idQuery->FieldByName(u"WZID")->AsInteger();
  for (const char16_t* table : kPerUserTables) {
    bool hasUserID = false;
    {
      // Opened just to see whether the table has a USERID column. Tables without one are left
      // alone, since a DELETE naming that column would fail.
      auto columns = OpenQuery(NowDBPath(), {Format(u"SELECT * FROM %s", table)});
      hasUserID = columns->FindField(u"USERID") != nullptr;
    }
    if (hasUserID) NewQuery(NowDBPath(), {Format(u"DELETE FROM %s WHERE %s = %d", table, u"USERID", id)})->ExecSQL();
  }
}

bool TDMWZInfo_Main::DeleteUserRec(TKDNUserRec& userRec) {
  const String userName = StrField(userRec.UserID);
  TKDNUserRec found{};
  if (!GetUserRec(userName.c_str(), found)) return false;
  const bool noName = userName.empty();
  // Outside the try block: an exception while clearing the per-user tables reaches the caller, and
  // the user's row is then not deleted.
  DeleteUserRows(userName, noName);
  auto q = NewQuery(NowDBPath(), {u"delete from USERINF where " + UserWhere(noName, u"UserName")});
  if (!noName) q->ParamByName(u"UserName").SetAsString(userName);
  try {
    q->ExecSQL();
    return true;
  } catch (const std::exception& e) {
    TraceWhy(std::string("users: ") + e.what());
    return false;
  }
}

bool TDMWZInfo_Main::GetUserKind() {
  try {
    auto q = OpenQuery(NowDBPath(),
                       {Format(u"select %s from %s where %s = %d", u"PASSWORDDIV", u"KANYO", u"EXTRACTNO", MaxLong)});
    if (q->IsEmpty()) return false;
    q->First();
    TField* div = q->FieldByName(u"PASSWORDDIV");
    if (div->IsNull()) {
      // No setting yet: users must log in as soon as there is one.
      TKDN_List users(sizeof(TStr64));
      GetUserList(&users);
      // A failed read of the users leaves the list short or empty, and an empty list means that no
      // login is required.
      return users.Count() > 0;
    }
    return div->AsString() == u"1";
  } catch (const std::exception& e) {
    TraceWhy(std::string("users: ") + e.what());
    return false;
  }
}

bool TDMWZInfo_Main::UpdateUserKind(bool kind) {
  try {
    auto q = OpenQuery(NowDBPath(),
                       {Format(u"select %s from %s where %s = %d", u"PASSWORDDIV", u"KANYO", u"EXTRACTNO", MaxLong)});
    // An UPDATE that matches no row raises no error, so the row is checked first to report false
    // when there is nothing to change.
    if (q->IsEmpty()) return false;
    auto update = NewQuery(NowDBPath(),
                           {Format(u"update %s       set               %s = :Passwd  where             %s = %d       ",
                                   u"KANYO", u"PASSWORDDIV", u"EXTRACTNO", MaxLong)});
    // Writes 1 or 2 and never null, so from here on GetUserKind follows the setting and no longer
    // counts the users.
    update->ParamByName(u"Passwd").SetAsString(kind ? u"1" : u"2");
    update->ExecSQL();
    return true;
  } catch (const std::exception& e) {
    TraceWhy(std::string("users: ") + e.what());
    return false;
  }
}

bool TDMWZInfo_Main::PNoBraqSaveDiv() {
  auto q = OpenQuery(CompanyDBpath(), {u"SELECT IS_USE_PNOBRAQSTRAGE", Format(u"FROM  %s", u"WEBINFO"),
                                       Format(u"WHERE %s = %d ", u"RECNO", 1)});
  if (q->IsEmpty()) return false;
  q->First();
  // True when the flag reads as 0. A missing WEBINFO row gives false, and database errors are not
  // caught here.
  return Flag12FromField(q->FieldByName(u"IS_USE_PNOBRAQSTRAGE"), 1) == 0;
}

}  // namespace wz
