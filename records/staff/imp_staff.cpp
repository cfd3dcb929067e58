/*
 * Writes the employee master table STKIHON, where the current row of an employee is the one whose
 * EXTRACTNO is MaxLong. The full writer inserts or updates every mapped column and gives the
 * employee an entry in WEBSTFID. The head writer first asks the database whether any head column
 * differs and writes only then, while the code writer sets MEMNO without such a test. All of them
 * call MakeHistory before touching an existing row, so that the old state can be kept as a
 * generation of its own.
 */
#include "records/staff/imp_staff.h"

#include "dbaccess/db_common.h"
#include "dbaccess/edit_sql.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "foundation/environment/product_context.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "records/base/exp_item_base.h"
#include "records/staff/staff_codes.h"
#include "records/staff/staff_record_fields.h"
#include "records/staff/web_ids.h"

namespace wz {

namespace {

// The three writers work on the same table, so its key and generation columns are named in one
// place.
void SetStkihonNames(TImpItemBase& w) {
  w.SetTableName(u"STKIHON");
  w.SetIDName(u"ID");
  w.SetBeginName(u"BEGINNO");
  w.SetExtractName(u"EXTRACTNO");
}

const uint8_t* Bytes(const TWZ_STAFF_Rec& rec) { return reinterpret_cast<const uint8_t*>(&rec); }

// The STKIHON item of a column name; the head items name STKIHON columns too.
std::size_t StkihonIndexOf(const char16_t* column) {
  for (std::size_t i = 0; i < StkihonItems.size(); ++i)
    if (String(StkihonItems[i].Name) == column) return i;
  // A head item that names no STKIHON column stops the write with an exception instead of being
  // left out unnoticed.
  throw EListError(u"List index out of bounds");
}

// The text or stored code of a character column as a writer writes it.
String CharValue(std::size_t item, const TWZ_STAFF_Rec& rec, int codeDefault) {
  // One index serves both StkihonItems and StaffRecFields, so the two tables must keep the same
  // order.
  const TRecFieldDef& def = StaffRecFields[item];
  if (def.Conv == fcCode)
    return RecCodeToStoredCode(def.Code, RecordSmallInt(def, Bytes(rec)), codeDefault, def.Allowed);
  return RecordText(def, Bytes(rec));
}

// Needed where text is placed between quotes in a statement: a'b becomes a''b, which SQL reads
// back as a'b. Without it the quote would end the literal early.
String QuotedDoubled(const String& s) {
  String out;
  for (char16_t c : s) {
    out.push_back(c);
    if (c == u'\'') out.push_back(u'\'');
  }
  return out;
}

}  // namespace

// ---- TImpStaff ----

TImpStaff::TImpStaff(String vDBName)
    : TImpItemBase(std::move(vDBName)), FNum(std::make_unique<TWzNum>()), FDate(std::make_unique<TssDate>()) {
  SetStkihonNames(*this);
}

TImpStaff::~TImpStaff() = default;

bool TImpStaff::Execute(TWZ_STAFF_Rec& Rec, bool& IsNewStf) {
  // Decided before InsertRow, which replaces Rec.ID with a real key; asked afterwards, the answer
  // would be lost.
  IsNewStf = IsNewID(Rec.ID);
  if (IsNewStf)
    InsertRow(Rec);
  else
    UpdateRow(Rec);
  return false;
}

void TImpStaff::InsertRow(TWZ_STAFF_Rec& Rec) {
  // The key is drawn first because both the row and the web ID entry use it. Rec is the caller's
  // record, so the new values reach the caller.
  Rec.ID = GetNewID();
  Rec.BeginNo = RenewNo();
  Rec.ExtractNo = MaxLong;
  WriteRow(Rec, true);
  AddWebStfID(Rec.ID);
}

void TImpStaff::UpdateRow(const TWZ_STAFF_Rec& Rec) {
  // The generation numbers are set in a copy, so the caller's record does not change on an update.
  TWZ_STAFF_Rec copy = Rec;
  copy.BeginNo = RenewNo();
  copy.ExtractNo = MaxLong;
  // True means that the record must go in as a new current row; False means that the existing
  // current row is overwritten in place.
  if (MakeHistory(copy.ID, false)) {
    WriteRow(copy, true);
    AddWebStfID(copy.ID);
  } else {
    WriteRow(copy, false);
  }
}

// Picks the value form by the column's data type. FNum and FDate are scratch objects reused from
// column to column, so each value is handed to edit before the next one is set.
void TImpStaff::AddColumn(TEditSql& edit, std::size_t item, const TWZ_STAFF_Rec& Rec) {
  const TStkihonItem_Rec& it = StkihonItems[item];
  const TRecFieldDef& def = StaffRecFields[item];
  const uint8_t* bytes = Bytes(Rec);
  // Handled ahead of the type switch because the record holds a code that must first be turned
  // into the stored number.
  if (item == sidCHOUSHUUKIND) {
    edit.AddItem(it.Name, static_cast<int32_t>(ChoushuuKindRecCodeToValue(RecordSmallInt(def, bytes), def.Default)));
    return;
  }
  switch (it.DataType) {
    case ddtInt:
    case ddtSmallint:
      SetNumValue(RecordInt(def, bytes), *FNum);
      edit.AddItem(it.Name, *FNum);
      return;
    case ddtNumeric:
      SetNumValue(*FNum, Currency::FromRaw(RecordCurrRaw(def, bytes)));
      edit.AddItem(it.Name, *FNum);
      return;
    case ddtDate:
    case ddtTimeStamp:
      SetDateValue(RecordInt(def, bytes), *FDate);
      edit.AddItem(it.Name, *FDate);
      return;
    default: break;
  }
  String value;
  if (item == sidNAMEFD || item == sidKANAFD) {
    value = RecordText(def, bytes);
    // An empty NAMEFD takes the text of NAME, and an empty KANAFD that of KANA, so the column is
    // left empty only when both are.
    if (value.empty()) value = RecordText(StaffRecFields[item == sidNAMEFD ? sidNAME : sidKANA], bytes);
  } else {
    // Employment insurance's deduction flag falls back to "yes" for an unknown code.
    value = CharValue(item, Rec, item == sidKOYOUHODECDIV ? 0 : def.Default);
  }
  edit.AddItem(it.Name, value, false);
}

void TImpStaff::WriteRow(const TWZ_STAFF_Rec& Rec, bool insert) {
  TEditSql edit;
  edit.SetTableName(FTableName);
  edit.JudgeSQLServer(FDBName);
  if (!insert) {
    // Both keys are needed: ID alone would overwrite the old generations of the employee as well.
    edit.AddKey(u"ID", Rec.ID);
    edit.AddKey(u"EXTRACTNO", MaxLong);
  }
  // An insert writes every column. An update starts at index 3, so the first three entries of
  // StkihonItems keep their stored values; reordering that table would change which columns are
  // spared.
  for (std::size_t i = insert ? 0 : 3; i < StkihonItems.size(); ++i) AddColumn(edit, i, Rec);
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  if (insert)
    edit.SetInsertSql(qry.SQL());
  else
    edit.SetUpdateSql(qry.SQL());
  qry.ExecSQL();
}

// Gives the employee a web ID once. An existing entry is left alone, so the call can be repeated
// after each new generation.
void TImpStaff::AddWebStfID(int32_t StfID) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  qry.SQL().Add(u"SELECT STFID FROM WEBSTFID WHERE STFID = :STFID ");
  qry.ParamByName(u"STFID").SetAsInteger(StfID);
  qry.Open();
  // Taken before Close, since the same query object is used again for the insert.
  const bool exists = !qry.Eof();
  qry.Close();
  if (exists) return;

  // The lambda supplies an ID made from StfID, and the statement looks an ID up in WEBSTFID to see
  // whether it is taken.
  const String id = UnusedWebID(FDBName, u"SELECT * FROM WEBSTFID WHERE WEBSTFID = :WEBSTFID ", u"WEBSTFID",
                                [&] { return MakeTimeStampID(StfID); });
  // Without this the INSERT would be appended to the text of the SELECT above.
  qry.SQL().Clear();
  qry.SQL().Add(u"INSERT INTO WEBSTFID (RECNO,STFID,WEBSTFID) VALUES(:RECNO , :STFID , :WEBSTFID)");
  qry.ParamByName(u"RECNO").SetAsInteger(NextRecNo(FDBName, u"WEBSTFID"));
  qry.ParamByName(u"STFID").SetAsInteger(StfID);
  qry.ParamByName(u"WEBSTFID").SetAsString(id);
  qry.ExecSQL();
}

// ---- TImpStaffHead ----

TImpStaffHead::TImpStaffHead(String vDBName)
    : TImpItemBase(std::move(vDBName)), FNum(std::make_unique<TWzNum>()), FDate(std::make_unique<TssDate>()) {
  SetStkihonNames(*this);
}

TImpStaffHead::~TImpStaffHead() = default;

bool TImpStaffHead::Execute(const TWZ_STAFF_Rec& Rec) {
  TWZ_STAFF_Rec copy = Rec;
  // The head writer never creates an employee; an unknown ID is passed over, and the result does
  // not show it.
  if (IsNewID(copy.ID)) return false;
  // An unchanged head must not reach UpdateHead, which would start history for nothing.
  if (IsChanged(copy)) UpdateHead(copy);
  return false;
}

// Adds one equality condition for each head item marked Update. If a single value differs, the
// count falls to 0.
void TImpStaffHead::BuildChangeSql(TStringList& sql, const TWZ_STAFF_Rec& Rec) {
  sql.Add(Format(u"SELECT COUNT(*) CNT FROM %s WHERE", {u"STKIHON"}));
  sql.Add(Format(u"%s = %d", {u"ID", Rec.ID}));
  sql.Add(Format(u"and %s = %d", {u"EXTRACTNO", MaxLong}));
  for (const auto& head : StfHeadItems) {
    if (!head.Update) continue;
    const String column = head.ItemName;
    if (column == u"MEMNO") {
      sql.Add(Format(u"and %s = %d", {column, Rec.MemNo}));
    } else if (column == u"BIRTHDAY") {
      // A birthday of 0 stands for no date and is tested with "is Null", because an equals
      // comparison with NULL never matches in SQL. The :Birthday parameter therefore exists only
      // for a date other than 0.
      sql.Add(Rec.Birthday == 0 ? Format(u"and %s is Null", {column}) : Format(u"and %s = :Birthday", {column}));
    } else {
      const String value =
          CharValue(StkihonIndexOf(head.ItemName), Rec, StaffRecFields[StkihonIndexOf(head.ItemName)].Default);
      // Empty text may be stored as '' or as NULL; accepting both keeps that difference from
      // counting as a change.
      if (value.empty())
        sql.Add(u"and (" + column + u" = '' or " + column + u" is NULL)");
      else
        sql.Add(Format(u"and %s = '%s'", {column, QuotedDoubled(value)}));
    }
  }
}

bool TImpStaffHead::IsChanged(const TWZ_STAFF_Rec& Rec) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildChangeSql(qry.SQL(), Rec);
  // Must follow the same condition as BuildChangeSql, or the code would look for a parameter that
  // the statement does not contain.
  if (Rec.Birthday != 0) qry.ParamByName(u"Birthday").SetAsDateTime(WZInfo_Func::YMDToDate(Rec.Birthday));
  qry.Open();
  const int32_t cnt = qry.Eof() ? 0 : qry.FieldByName(u"CNT")->AsInteger();
  qry.Close();
  // A count of 1 means that the current row already holds every head value. A count of 0 means a
  // difference, or that there is no current row.
  return cnt < 1;
}

// Walks the same Update items as BuildChangeSql, so what is compared is also what is written.
// Being static, it borrows the caller's date object as scratch.
bool TImpStaffHead::BuildUpdateSql(TStringList& sql, const TWZ_STAFF_Rec& Rec, const String& DBName, TssDate& scratch) {
  TEditSql edit;
  edit.SetTableName(u"STKIHON");
  edit.JudgeSQLServer(DBName);
  edit.AddKey(u"ID", Rec.ID);
  edit.AddKey(u"EXTRACTNO", MaxLong);
  for (const auto& head : StfHeadItems) {
    if (!head.Update) continue;
    const String column = head.ItemName;
    const std::size_t item = StkihonIndexOf(head.ItemName);
    if (column == u"MEMNO") {
      edit.AddItem(column, Rec.MemNo);
    } else if (column == u"BIRTHDAY") {
      SetDateValue(Rec.Birthday, scratch);
      edit.AddItem(column, scratch);
    } else {
      edit.AddItem(column, CharValue(item, Rec, StaffRecFields[item].Default), false);
    }
  }
  return edit.SetUpdateSql(sql);
}

void TImpStaffHead::UpdateHead(TWZ_STAFF_Rec& Rec) {
  Rec.BeginNo = RenewNo();
  Rec.ExtractNo = MaxLong;
  // The result is not used: the UPDATE that follows addresses the row with EXTRACTNO MaxLong in
  // either case, so a current row has to be there after this call. TImpStaff passes false instead
  // and inserts that row itself.
  MakeHistory(Rec.ID, true);
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  if (BuildUpdateSql(qry.SQL(), Rec, FDBName, *FDate)) qry.ExecSQL();
}

// ---- TImpStfMemNo ----

TImpStfMemNo::TImpStfMemNo(String vDBName) : TImpItemBase(std::move(vDBName)) { SetStkihonNames(*this); }

bool TImpStfMemNo::Execute(const TWZ_StaffHead_Rec& Rec) {
  if (!IsNewID(Rec.ID)) UpdateMemNo(Rec);
  return false;
}

// Runs without comparing first, so writing the same code again still goes through MakeHistory.
void TImpStfMemNo::UpdateMemNo(const TWZ_StaffHead_Rec& Rec) {
  MakeHistory(Rec.ID, true);
  TEditSql edit;
  edit.SetTableName(FTableName);
  edit.JudgeSQLServer(FDBName);
  edit.AddKey(u"ID", Rec.ID);
  edit.AddKey(u"EXTRACTNO", MaxLong);
  edit.AddItem(u"MEMNO", Rec.MemNo);
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  edit.SetUpdateSql(qry.SQL());
  qry.ExecSQL();
}

}  // namespace wz
