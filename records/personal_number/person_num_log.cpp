// The access log PNOLOG, the office-management log line, the key GUIDs of the company database and
// the lookups by name and line.
#include <chrono>
#include <random>
#include <thread>

#include "dbaccess/call_connections.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "foundation/environment/office_management_link.h"
#include "foundation/io/csv_data.h"
#include "foundation/io/locked_ini_file.h"
#include "platform/rtl/format.h"
#include "platform/rtl/format_datetime.h"
#include "platform/win/clock.h"
#include "records/personal_number/person_num_common.h"

namespace wz {

namespace {

// Tries of one log row whose running number another writer took first.
constexpr int kLogInsertTries = 20;

// The query comes back unopened and with its parameters unset, so the caller binds them and then
// calls Open or ExecSQL. It belongs to the caller through the unique_ptr.
std::unique_ptr<TwzQuery> Statement(const String& dbpath, std::initializer_list<String> lines) {
  auto q = std::make_unique<TwzQuery>();
  q->SetDatabaseName(dbpath);
  for (const String& line : lines) q->SQL().Add(line);
  return q;
}

// Another writer holds or has taken the same key: its insert is not committed yet (no-wait
// transactions) or it is.
bool IsKeyConflict(const EFDDBEngineException& e) {
  switch (e.ErrorCode()) {
    case 335544665:  // unique key violation
    case 335544349:  // duplicate in a unique index
    case 335544345:  // lock conflict on a no-wait transaction
    case 335544336:  // deadlock
    case 335544878:  // concurrent transaction
      return true;
    // An engine code outside the list still counts as a conflict when the general SQL code is
    // -803, the code for a duplicate key value. Other errors give false, and InsertLogData passes
    // them on at once.
    default: return e.SQLCode() == -803;
  }
}

// For these kinds FillLogValues writes one fixed name in place of the user's own. Kind 4 is not
// among them, although GetPNoRights treats it like them, so its rows carry info.UserName.
bool IsOfficeSystemUser(uint8_t kind) { return kind == 1 || kind == 12 || kind == 13 || kind == 15 || kind == 16; }

// With 41 as the highest number this gives 42. On an empty table MAX yields one row holding NULL,
// and NULL + 1 stays NULL, so the IsNull test and not IsEmpty is what makes the first number 0.
int32_t NextSeqLog(const String& dbpath) {
  auto q = Statement(dbpath, {u"SELECT MAX(SEQ_LOG) + 1 MAXNO FROM PNOLOG"});
  q->Open();
  if (q->IsEmpty()) return 0;
  q->First();
  const TField* f = q->FieldByName(u"MAXNO");
  return f->IsNull() ? 0 : f->AsInteger();
}

// Binds the eleven values that both INSERT statements of InsertLogData share, so a column added
// here must be added to both. SEQ_LOG is left to the caller, because only one of the statements
// has it. The time is read on each call, so a row that needed several tries carries the time of
// its last try.
void FillLogValues(TwzQuery& q, TPNoOperationType operationId, const TPNoAccessInfo& info) {
  q.ParamByName(u"LOG_DATE").SetAsDateTime(Clock::Now());
  q.ParamByName(u"NM_COMPUTER").SetAsString(GetClientComputerName());
  q.ParamByName(u"ID_USER").SetAsInteger(info.UserId);
  // Only the name is replaced for the office kinds; ID_USER above still holds the id passed in.
  q.ParamByName(u"NM_USER")
      .SetAsString(IsOfficeSystemUser(GetEditionKind()) ? String(u"事務所用システム") : info.UserName);
  q.ParamByName(u"ID_MENU").SetAsInteger(info.MenuId);
  q.ParamByName(u"NO_MENU").SetAsInteger(info.MenuNo);
  q.ParamByName(u"NM_MENU").SetAsString(info.MenuName);
  q.ParamByName(u"CAT_PNOPROC").SetAsInteger(static_cast<int32_t>(operationId));
  q.ParamByName(u"NM_PNOPROC").SetAsString(GetPNoOperationName(operationId));
  q.ParamByName(u"NAME").SetAsString(info.PNoName);
  q.ParamByName(u"NOTE").SetAsString(info.Note);
}

// The table name goes into the text through Format because SQL takes no parameter in that place;
// the callers pass fixed names. DISTINCT works within one table, so a key stored in two tables is
// added twice. The list is added to and not cleared, which lets callers chain several tables.
void AppendGuids(const String& dbpath, const String& table, TssArray& ary) {
  auto q = Statement(dbpath, {Format(u"SELECT DISTINCT GUID_PERSONNO FROM %s WHERE GUID_PERSONNO IS NOT NULL AND "
                                     u"GUID_PERSONNO <> ''",
                                     table)});
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    // Only the GUID is filled in here; the name and other details of the person are not read.
    auto* person = new TPersonNumBaseInf();
    person->GUID = q->FieldByName(u"GUID_PERSONNO")->AsString();
    ary.Add(person);
  }
}

}  // namespace

// Writes one row to PNOLOG and, for edition kind 2, one line to the office-management log.
// Failures are thrown to the caller, which DeleteRetiredPNO relies on to stop before it clears a
// key.
void TPersonNumCommon::InsertLogData(TPNoOperationType operationId, const TPNoAccessInfo& accessInfo,
                                     const String& dbpath) {
  if (IsSqlServerEdition()) {
    // The server numbers SEQ_LOG itself.
    auto q = Statement(dbpath, {u"INSERT INTO PNOLOG ",
                                u"      (  LOG_DATE,  NM_COMPUTER,  ID_USER,  NM_USER,  ID_MENU,  NO_MENU,  NM_MENU,  "
                                u"CAT_PNOPROC,  NM_PNOPROC,  NAME,  NOTE) ",
                                u"VALUES( :LOG_DATE, :NM_COMPUTER, :ID_USER, :NM_USER, :ID_MENU, :NO_MENU, :NM_MENU, "
                                u":CAT_PNOPROC, :NM_PNOPROC, :NAME, :NOTE)"});
    FillLogValues(*q, operationId, accessInfo);
    q->ExecSQL();
  } else {
    // MAX + 1 is read without a lock, so two writers may take the same number; the one that loses
    // the key reads the maximum again, after a short random pause, a bounded number of times. The
    // read and the insert share one attachment, which keeps other processes out between them.
    TCallConnections call;
    // Seeded from the random device so that two writers that collided are unlikely to wait equally
    // long and collide again.
    std::minstd_rand pause(std::random_device{}());
    for (int attempt = 1;; ++attempt) {
      // Read anew on every try: after a conflict the old number is taken, and repeating it would
      // fail again.
      const int32_t seqLog = NextSeqLog(dbpath);
      auto q =
          Statement(dbpath, {u"INSERT INTO PNOLOG ",
                             u"      (  SEQ_LOG,  LOG_DATE,  NM_COMPUTER,  ID_USER,  NM_USER,  ID_MENU,  NO_MENU,  "
                             u"NM_MENU,  CAT_PNOPROC,  NM_PNOPROC,  NAME,  NOTE) ",
                             u"VALUES( :SEQ_LOG, :LOG_DATE, :NM_COMPUTER, :ID_USER, :NM_USER, :ID_MENU, :NO_MENU, "
                             u":NM_MENU, :CAT_PNOPROC, :NM_PNOPROC, :NAME, :NOTE)"});
      q->ParamByName(u"SEQ_LOG").SetAsInteger(seqLog);
      FillLogValues(*q, operationId, accessInfo);
      try {
        q->ExecSQL();
        break;
      } catch (const EFDDBEngineException& e) {
        // The twentieth failed try, or an error that is no key conflict, leaves the loop as an
        // exception, so the method does not return normally without its row.
        if (attempt >= kLogInsertTries || !IsKeyConflict(e)) throw;
      }
      // The range grows with the tries: 5 to 14 ms after the first, 5 to 194 ms after the
      // nineteenth. No pause follows the twentieth, which has either succeeded or thrown.
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + pause() % (10 * attempt)));
    }
  }
  // Reached only once the database row is written, so a failed insert leaves no line in the
  // office-management log.
  if (GetEditionKind() == 2) WriteHltLog(operationId, accessInfo);
}

// Appends one CSV record while the JTPSTART ini is held open under its lock, so writers that take
// the same lock append one after another. The ini must be closed again on both ways out.
void TPersonNumCommon::WriteHltLog(TPNoOperationType operationId, const TPNoAccessInfo& accessInfo) {
  if (!IsJtpStart()) return;
  std::unique_ptr<TssIniFile> ini = OpenLockedIni(u"JTPSTART", GetDataDir(), 30, 200);
  try {
    // Taken once for both fields below. Two readings around midnight could pair the date of one
    // day with the time of the next.
    const TDateTime now = Clock::Now();
    // The position of a value is its meaning to the reader, so the order and the fixed values must
    // stay, and the empty eighth field keeps its place. In the time pattern nn stands for minutes:
    // 2 March 2021, 09:05:07 gives 20210302 and 090507.
    const String fields[] = {
        u"N",
        accessInfo.AOCode,
        accessInfo.CompanyCode,
        u"WZ2WAO",
        FormatDateTime(u"yyyymmdd", now),
        FormatDateTime(u"hhnnss", now),
        ReadLockedIni(*ini, u"JTPSTART", u"SHORITCD"),
        String(),
        accessInfo.MenuName,
        Format(u"%d", static_cast<int32_t>(operationId)),
        accessInfo.Note,
        u"00",
        accessInfo.PNoName,
        u"1",
    };
    // Every field in quotes, as they stand: the office-management program reads them so.
    std::unique_ptr<TssCSVStream> csv = TssCSVStream::CreateFromFile(GetHltLogFileName(), TssCSVStream::kAppend);
    csv->SetForceQuot(true);
    for (const String& field : fields) csv->PutCsvStr(field);
    csv->PutCsvEol();
  } catch (...) {
    // The stream was destroyed when the exception left the try block, so the ini is released after
    // it here too; then the error goes on to the caller.
    CloseLockedIni(std::move(ini));
    throw;
  }
  CloseLockedIni(std::move(ini));
}

// Takes the number key off the current row of a staff member, or of one family member, and logs
// each name first. A kazokuid of -1 means the staff member; other values are looked up as the ID
// of a family member under MEMID.
void TPersonNumCommon::DeleteRetiredPNO(const String& dbpath, int32_t stfid, int32_t kazokuid,
                                        const TPNoAccessInfo& Info) {
  const bool staff = kazokuid == -1;
  auto names = staff ? Statement(dbpath, {u"SELECT NAME FROM STKIHON WHERE ID = :stfid AND EXTRACTNO = :max"})
                     : Statement(dbpath, {u"SELECT NAME FROM STKAZOKU WHERE MEMID = :stfid AND ID = :famid AND "
                                          u"EXTRACTNO = :max"});
  auto clear =
      staff ? Statement(dbpath, {u"UPDATE STKIHON SET GUID_PERSONNO = NULL WHERE ID = :stfid AND EXTRACTNO = :max"})
            : Statement(dbpath, {u"UPDATE STKAZOKU SET GUID_PERSONNO = NULL WHERE MEMID = :stfid AND ID = :famid AND "
                                 u"EXTRACTNO = :max"});
  for (TwzQuery* q : {names.get(), clear.get()}) {
    q->ParamByName(u"stfid").SetAsInteger(stfid);
    // The staff statements have no :famid, so it is bound only for the family pair.
    if (!staff) q->ParamByName(u"famid").SetAsInteger(kazokuid);
    q->ParamByName(u"max").SetAsInteger(MaxLong);
  }
  names->Open();
  // Info is const and shared by all rows; the copy lets each log row carry its own name while
  // user, menu and note stay the same.
  TPNoAccessInfo copy = Info;
  // When no row matches, nothing is logged and the UPDATE below, which has the same condition,
  // changes nothing.
  for (names->First(); !names->Eof(); names->Next()) {
    const TField* name = names->FieldByName(u"NAME");
    copy.PNoName = name->IsNull() ? String() : name->AsString();
    InsertLogData(TPNoOperationType::pnotDelete, copy, dbpath);
  }
  // Runs last: a log insert that throws ends the method before this line, so no key is cleared
  // here without its log row.
  clear->ExecSQL();
}

// The list is emptied first, then filled in the order of the table below, not in the order of the
// set. A set of family and staff gives the keys of STKIHON and then those of STKAZOKU; an empty
// set gives an empty list.
void TPersonNumCommon::GetAllGuidPerson(const TSPNOKind& targetKind, const String& dbpath, TssArray& ary) {
  ary.Clear();
  static const std::pair<TPNoKind, const char16_t*> tables[] = {{TPNoKind::pnkCompanyDaihyo, u"KANYO"},
                                                                {TPNoKind::pnkStaff, u"STKIHON"},
                                                                {TPNoKind::pnkFamily, u"STKAZOKU"},
                                                                {TPNoKind::pnkZeirishi, u"ITAXZEI"}};
  for (const auto& [kind, table] : tables) {
    if (targetKind.count(kind)) AppendGuids(dbpath, table, ary);
  }
}

// Company and staff keys are taken in either case; the flag only decides which table supplies the
// family keys. ITAXZEI is not read here.
void TPersonNumCommon::GetAllGuidPersonNoForGensen(const String& dbpath, TssArray& ary, bool Above2017) {
  ary.Clear();
  AppendGuids(dbpath, u"KANYO", ary);
  AppendGuids(dbpath, u"STKIHON", ary);
  AppendGuids(dbpath, Above2017 ? u"NENSTKZK" : u"STKAZOKU", ary);
}

// Turns a line number within one staff member's family into the family ID, looking at current rows
// only. The -1 for no match is the same value that DeleteRetiredPNO and the reason methods take as
// "the staff member", so test it before passing it on.
int32_t TPersonNumCommon::GetFamilyIDFromLno(int32_t stfid, int32_t lno, const String& dbpath) {
  auto q = Statement(dbpath, {u"SELECT ID FROM STKAZOKU WHERE MEMID = :stfid AND LNO = :lno AND EXTRACTNO = :max"});
  q->ParamByName(u"stfid").SetAsInteger(stfid);
  q->ParamByName(u"lno").SetAsInteger(lno);
  q->ParamByName(u"max").SetAsInteger(MaxLong);
  q->Open();
  if (q->IsEmpty()) return -1;
  q->First();
  return q->FieldByName(u"ID")->AsInteger();
}

// The not-found value is MaxLong here, not -1 as in GetFamilyIDFromLno. If several rows had the
// name, the first one returned would decide.
int32_t TPersonNumCommon::GetUserIDFromNM(const String& username, const String& dbpath) {
  auto q = Statement(dbpath, {u"SELECT ID FROM USERINF WHERE USERNAME = :usernm"});
  q->ParamByName(u"usernm").SetAsString(username);
  q->Open();
  if (q->IsEmpty()) return MaxLong;  // no such user
  q->First();
  return q->FieldByName(u"ID")->AsInteger();
}

}  // namespace wz
