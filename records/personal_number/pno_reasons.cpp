// The reasons why a number was not entered, and the checks for persons that need a number and
// have neither a key nor a reason.
#include <vector>

#include "dbaccess/code_converters.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "records/personal_number/person_num_common.h"

namespace wz {

namespace {

// Takes a vector because the checks below put their SQL together piece by piece before the query
// is made. Parameters are still unset in the result.
std::unique_ptr<TwzQuery> Statement(const String& dbpath, const std::vector<String>& lines) {
  auto q = std::make_unique<TwzQuery>();
  q->SetDatabaseName(dbpath);
  for (const String& line : lines) q->SQL().Add(line);
  return q;
}

// Opens the query itself, so its parameters must be bound before the call. A missing row, a NULL
// and a stored empty text all come back as the empty string, and callers cannot tell them apart.
String FirstReason(TwzQuery& q, const String& column) {
  q.Open();
  if (q.IsEmpty()) return String();
  q.First();
  const TField* f = q.FieldByName(column);
  return f->IsNull() ? String() : f->AsString();
}

// Whose numbers a check counts, and which dependants of the family statement.
enum class TDependants { Before2018, From2018, HandicappedSpouse };

// A negative stfid selects all staff in one of three employment states; otherwise one person is
// selected by ID, whatever that person's state. The tax table condition applies to both. The last
// piece ends in AND, so the caller must add a further condition.
void AddTargetLines(std::vector<String>& sql, int32_t stfid) {
  if (stfid < 0) {
    sql.insert(sql.end(), {u" (STF.ZAISYOKUDIV = :zaisyoku OR ", u"  STF.ZAISYOKUDIV = :kyusyoku OR ",
                           u"  STF.ZAISYOKUDIV = :retire) AND "});
  } else {
    sql.push_back(u"  STF.ID = :stfid AND ");
  }
  sql.insert(sql.end(),
             {u"  (STF.TAXTABLEDIV = :kou OR ", u"   STF.TAXTABLEDIV = :otu OR ", u"   STF.TAXTABLEDIV = :hei ) AND "});
}

// Sets a value only if the statement has that parameter. Counts serves statements with different
// conditions, and this lets it offer the full set of codes to each of them.
void SetParam(TwzQuery& q, const char16_t* name, const String& value) {
  if (TFDParam* p = q.Params().FindParam(name)) p->SetAsString(value);
}

// Binds and runs a COUNT statement built on AddTargetLines and tells whether it found anyone. The
// stfid must be the one the text was built with, since its sign decides which parameters exist.
bool Counts(const std::vector<String>& sql, const String& dbpath, int32_t stfid) {
  auto q = Statement(dbpath, sql);
  q->ParamByName(u"max").SetAsInteger(MaxLong);
  q->ParamByName(u"empstr").SetAsString(String());
  if (stfid < 0) {
    q->ParamByName(u"zaisyoku").SetAsString(ZaisyokuDivToCode(1));
    q->ParamByName(u"kyusyoku").SetAsString(ZaisyokuDivToCode(2));
    q->ParamByName(u"retire").SetAsString(ZaisyokuDivToCode(3));
  } else {
    q->ParamByName(u"stfid").SetAsInteger(stfid);
  }
  q->ParamByName(u"kou").SetAsString(TaxTableDivToCode(0));
  q->ParamByName(u"otu").SetAsString(TaxTableDivToCode(1));
  q->ParamByName(u"hei").SetAsString(TaxTableDivToCode(2));
  // From here on the parameters depend on the statement: the staff check has none of them, and
  // each family check has :fuyo and those of its own case.
  SetParam(*q, u"fuyo", FuyouDivToCode(0));
  SetParam(*q, u"dechaigu", KisoFuyouDivToCode(0));
  SetParam(*q, u"gensenhaigu", KisoFuyouDiv2018ToCode(0));
  SetParam(*q, u"otherhaigu", KisoFuyouDiv2018ToCode(1));
  // :decsyu is the same index in both columns and so the same code.
  SetParam(*q, u"decsyu", KisoFuyouDivToCode(2));
  SetParam(*q, u"handi", HandicapDivToCode(0));
  SetParam(*q, u"exhandi", HandicapDivToCode(1));
  SetParam(*q, u"douexhandi", HandicapDivToCode(2));
  q->Open();
  if (q->IsEmpty()) return false;
  q->First();
  // COUNT returns a row even when nobody matches, so the usual "none" is a 0 here and not an empty
  // result.
  return q->FieldByName(u"CNT")->AsInteger() > 0;
}

// The outer join keeps staff without a row in PNOREASON_STAFF; their reason then reads as NULL and
// they count as unexplained. A person with no key and a filled reason does not count, nor does one
// with a key.
bool StaffWithoutNumber(const String& dbpath, int32_t stfid) {
  std::vector<String> sql = {u"SELECT COUNT(*) CNT FROM STKIHON STF ", u"  LEFT OUTER JOIN PNOREASON_STAFF STFR ON ",
                             u"    STF.ID = STFR.ID_STAFF ", u"WHERE STF.EXTRACTNO = :max AND"};
  AddTargetLines(sql, stfid);
  sql.insert(sql.end(), {u"  (STF.GUID_PERSONNO IS NULL OR STF.GUID_PERSONNO = :empstr) AND ",
                         u"  (STFR.REASON_NOTINPUT IS NULL OR STFR.REASON_NOTINPUT = :empstr)"});
  return Counts(sql, dbpath, stfid);
}

// Counts family members, not staff: the inner join drops staff without family rows, and the outer
// join keeps members without a reason row. The reason is matched on staff and family ID together,
// and EXTRACTNO is tested on both tables so that only current rows meet.
bool FamilyWithoutNumber(const String& dbpath, int32_t stfid, TDependants dependants) {
  std::vector<String> sql = {u"SELECT COUNT(*) CNT FROM STKIHON STF ",
                             u"  INNER JOIN STKAZOKU FAM ON ",
                             u"    STF.ID = FAM.MEMID AND ",
                             u"    FAM.EXTRACTNO = :max ",
                             u"  LEFT OUTER JOIN PNOREASON_KAZOKU FAMR ON ",
                             u"    STF.ID = FAMR.ID_STAFF AND ",
                             u"    FAM.ID = FAMR.ID_FAMILY ",
                             u"WHERE STF.EXTRACTNO = :max AND "};
  AddTargetLines(sql, stfid);
  // Applies to all three cases: the family counts only if the staff member's own FUYOUDIV has the
  // code of index 0.
  sql.push_back(u"   STF.FUYOUDIV = :fuyo AND ");
  // The year decides the column as well as the codes: KISOFUYOUDIV before 2018, KISOFUYOUDIV2018
  // from then on. Each case must end in AND, because the key and reason conditions follow.
  switch (dependants) {
    case TDependants::Before2018:
      sql.insert(sql.end(), {u"  (FAM.KISOFUYOUDIV = :dechaigu OR", u"   FAM.KISOFUYOUDIV = :decsyu) AND "});
      break;
    case TDependants::From2018:
      sql.insert(sql.end(), {u"  (FAM.KISOFUYOUDIV2018 = :gensenhaigu OR", u"   FAM.KISOFUYOUDIV2018 = :decsyu) AND "});
      break;
    case TDependants::HandicappedSpouse:
      // Both conditions must hold: the spouse code of index 1, which From2018 does not ask for,
      // and one of the three handicap codes.
      sql.insert(sql.end(), {u"   FAM.KISOFUYOUDIV2018 = :otherhaigu AND ", u"  (FAM.HANDICAPDIV = :handi OR ",
                             u"   FAM.HANDICAPDIV = :exhandi OR ", u"   FAM.HANDICAPDIV = :douexhandi ) AND "});
      break;
  }
  sql.insert(sql.end(), {u"  (FAM.GUID_PERSONNO IS NULL OR FAM.GUID_PERSONNO = :empstr) AND ",
                         u"  (FAMR.REASON_NOTINPUT IS NULL OR FAMR.REASON_NOTINPUT = :empstr)"});
  return Counts(sql, dbpath, stfid);
}

// The family statement runs only if the staff check found nobody, since one hit is enough for the
// answer.
bool HasPnoNotInput(const String& dbpath, int32_t stfid, TDependants dependants) {
  return StaffWithoutNumber(dbpath, stfid) || FamilyWithoutNumber(dbpath, stfid, dependants);
}

int YearOf(TDateTime date) {
  Word y, m, d;
  DecodeDate(date, y, m, d);
  return y;
}

}  // namespace

String TPersonNumCommon::GetNotPNoInpReason_Company(const String& DBPath) {
  auto q = Statement(DBPath, {u"SELECT * FROM PNOREASON_COMPANY WHERE RECNO = 1 "});
  return FirstReason(*q, u"REASON_NOTINPUT1");
}

// Looks whether row 1 exists and then updates or inserts it, so the table keeps a single company
// row under RECNO 1. An empty reason is stored like any other and makes the getter return an empty
// string.
void TPersonNumCommon::UpdateNotPNoInpReason_Company(const String& DBPath, const String& Reason) {
  auto existing = Statement(DBPath, {u"SELECT * FROM PNOREASON_COMPANY WHERE RECNO = 1 "});
  existing->Open();
  const bool found = existing->RecordCount() > 0;
  existing->Close();
  auto q =
      Statement(DBPath, {found ? u"UPDATE PNOREASON_COMPANY SET REASON_NOTINPUT1 = :REASON_NOTINPUT1 WHERE RECNO = 1"
                               : u"INSERT INTO PNOREASON_COMPANY( RECNO, REASON_NOTINPUT1 ) values ( 1, "
                                 u":REASON_NOTINPUT1 )"});
  // Both statements use the same parameter name, so one binding serves either.
  q->ParamByName(u"REASON_NOTINPUT1").SetAsString(Reason);
  q->ExecSQL();
}

// A famid of -1 asks for the staff member's own reason, any other value for that family member's,
// each from its own table.
String TPersonNumCommon::GetNotInpReason_Staff(const String& dbpath, int32_t stfid, int32_t famid) {
  if (famid == -1) {
    auto q = Statement(dbpath, {u"SELECT * FROM PNOREASON_STAFF WHERE ID_STAFF = :stfid"});
    q->ParamByName(u"stfid").SetAsInteger(stfid);
    return FirstReason(*q, u"REASON_NOTINPUT");
  }
  auto q = Statement(dbpath, {u"SELECT * FROM PNOREASON_KAZOKU WHERE ID_STAFF = :stfid AND ID_FAMILY = :famid"});
  q->ParamByName(u"stfid").SetAsInteger(stfid);
  q->ParamByName(u"famid").SetAsInteger(famid);
  return FirstReason(*q, u"REASON_NOTINPUT");
}

// The counterpart of GetNotInpReason_Staff, with the same -1 rule. It counts the rows for the key
// first, so a second call for the same person changes the reason and does not insert another row.
void TPersonNumCommon::PutNotInpReason_Staff(const String& dbpath, int32_t stfid, int32_t famid, const String& reason) {
  const bool staff = famid == -1;
  auto count = staff ? Statement(dbpath, {u"SELECT COUNT(*) CNT FROM PNOREASON_STAFF WHERE ID_STAFF = :stfid"})
                     : Statement(dbpath, {u"SELECT COUNT(*) CNT FROM PNOREASON_KAZOKU WHERE ID_STAFF = :stfid AND "
                                          u"ID_FAMILY = :famid"});
  count->ParamByName(u"stfid").SetAsInteger(stfid);
  if (!staff) count->ParamByName(u"famid").SetAsInteger(famid);
  count->Open();
  count->First();
  const bool exists = count->FieldByName(u"CNT")->AsInteger() > 0;
  count->Close();
  std::unique_ptr<TwzQuery> write;
  if (staff) {
    write = Statement(dbpath, {exists ? u"UPDATE PNOREASON_STAFF SET REASON_NOTINPUT = :reason WHERE ID_STAFF = :stfid"
                                      : u"INSERT INTO PNOREASON_STAFF (ID_STAFF, REASON_NOTINPUT) VALUES(:stfid, "
                                        u":reason)"});
  } else {
    write = Statement(dbpath, {exists ? u"UPDATE PNOREASON_KAZOKU SET REASON_NOTINPUT = :reason WHERE ID_STAFF = "
                                        u":stfid AND ID_FAMILY = :famid"
                                      : u"INSERT INTO PNOREASON_KAZOKU (ID_STAFF, ID_FAMILY, REASON_NOTINPUT) "
                                        u"VALUES(:stfid, :famid, :reason)"});
    // Bound inside this branch because the staff statements have no :famid; :stfid and :reason
    // occur in all four and are bound below.
    write->ParamByName(u"famid").SetAsInteger(famid);
  }
  write->ParamByName(u"stfid").SetAsInteger(stfid);
  write->ParamByName(u"reason").SetAsString(reason);
  write->ExecSQL();
}

// Asks about all staff, by passing -1. Years before 2016 give false without touching the database;
// 2016 and 2017 use the older dependant column; a date in 2019 runs up to three counts, stopping
// at the first hit.
bool TPersonNumCommon::IsExistPnoNotInput_ForExecNextMonth(const String& dbpath, TDateTime currY) {
  const int year = YearOf(currY);
  if (year < 2016) return false;
  if (year < 2018) return HasPnoNotInput(dbpath, -1, TDependants::Before2018);
  // The handicapped spouse needs a count of its own, as From2018 covers the codes of index 0 and 2
  // only. The staff part is not repeated, so FamilyWithoutNumber is called directly.
  return HasPnoNotInput(dbpath, -1, TDependants::From2018) ||
         FamilyWithoutNumber(dbpath, -1, TDependants::HandicappedSpouse);
}

// The year of retirement, not today's, picks the rule: 31 December 2017 uses the older column, 1
// January 2018 the newer. StfID must not be negative, or the check would widen to all staff.
bool TPersonNumCommon::IsExistPnoNotInput_ForRetireRegist(const String& dbpath, TDateTime retiredt, int32_t StfID) {
  const int year = YearOf(retiredt);
  if (year < 2016) return false;
  return HasPnoNotInput(dbpath, StfID, year < 2018 ? TDependants::Before2018 : TDependants::From2018);
}

}  // namespace wz
