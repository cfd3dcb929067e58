/*
 * Moves employee sub-records between database rows and flat byte records, guided by a list of
 * columns that each carry a record field. For reading, AddSubSelect builds the statement and
 * ReadSubRows turns each row into one record of the list. For writing, TImpStfSubBase converts the
 * fields back into column values and runs one statement per record. TImpStfHistoryList decides for
 * each item whether that statement is an insert, an update or a delete, depending on whether its
 * ID is new and on what MakeHistory returns.
 */
#include "records/staff/staff_sub_rows.h"

#include <algorithm>
#include <cstring>

#include "dbaccess/edit_sql.h"
#include "dbaccess/wz_query.h"
#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "records/base/exp_item_base.h"
#include "records/base/kdn_list_records.h"
#include "records/staff/staff_codes.h"
#include "records/staff/staff_record_fields.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

// With columns ID and MEMID and an empty LastSep the lines are "Select", "ID ,", "MEMID ", "from"
// and TableLine. Passing "," as LastSep leaves the column list open, but nothing can be put
// between it and "from" here.
void AddSubSelect(TStringList& sql, const TSubColumns& cols, const String& TableLine, const String& LastSep) {
  sql.Add(u"Select");
  for (std::size_t i = 0; i < cols.size(); ++i)
    sql.Add(Format(u"%s %s", {cols[i].Name, i + 1 < cols.size() ? String(u",") : LastSep}));
  sql.Add(u"from");
  sql.Add(TableLine);
}

// The size check has to come first, because memcpy reads RecSize bytes from the item whatever size
// the list was made for.
void CopyItem(const TKDN_List& lst, int32_t i, void* rec, std::size_t RecSize) {
  RequireItemsHold(lst, RecSize);
  std::memcpy(rec, lst.Items(i), RecSize);
}

// Rows are appended in the order the query returns them. An empty result adds nothing and skips
// the field lookup.
void ReadSubRows(TwzQuery& qry, const TSubColumns& cols, std::size_t RecSize, TKDN_List& lst) {
  qry.Open();
  qry.First();
  if (!qry.Eof()) {
    std::vector<const TField*> fields;
    // Looked up once per query rather than per row; fields[i] belongs to cols[i], which the copy
    // loop relies on.
    for (const auto& c : cols) fields.push_back(qry.FieldByName(c.Name));
    // The list copies its own item size from the record.
    std::vector<uint8_t> local(std::max(RecSize, static_cast<std::size_t>(lst.Size())));
    while (!qry.Eof()) {
      // The buffer is reused, so without this, bytes that no column sets would keep what an
      // earlier row left there.
      std::fill(local.begin(), local.end(), 0);
      for (std::size_t i = 0; i < cols.size(); ++i)
        FieldToRecord(cols[i].Field, static_cast<int>(i), cols[i].DataType, *fields[i], local.data());
      lst.Add(local.data());
      qry.Next();
    }
  }
  qry.Close();
}

// ---- TImpStfSubBase ----

TImpStfSubBase::TImpStfSubBase(String vDBName, String Table, TSubColumns cols, std::size_t RecSize)
    : TImpItemBase(std::move(vDBName)),
      FCols(std::move(cols)),
      FRecSize(RecSize),
      FNum(std::make_unique<TWzNum>()),
      FDate(std::make_unique<TssDate>()) {
  // These names feed the statements: WriteRow takes FTableName for each one and FExtractName only
  // when it is told to match current rows.
  SetTableName(Table);
  SetIDName(u"ID");
  SetBeginName(u"BEGINNO");
  SetExtractName(u"EXTRACTNO");
}

// Deleting FNum and FDate needs their complete types, which this file includes.
TImpStfSubBase::~TImpStfSubBase() = default;

// Positions differ between tables: BEGINNO is 3 in the family list but 2 in the pay way list. A
// missing column throws instead of returning an index that would address a wrong field.
std::size_t TImpStfSubBase::IndexOf(const char16_t* column) const {
  for (std::size_t i = 0; i < FCols.size(); ++i)
    if (String(FCols[i].Name) == column) return i;
  throw EListError(u"List index out of bounds");
}

int32_t TImpStfSubBase::IntAt(const uint8_t* rec, std::size_t item) const { return RecordInt(FCols[item].Field, rec); }

// Writes four bytes at the field's offset with no conversion, so the item must be a 32-bit integer
// field. memcpy also avoids any demand on alignment.
void TImpStfSubBase::SetIntAt(uint8_t* rec, std::size_t item, int32_t value) const {
  std::memcpy(rec + FCols[item].Field.Offset, &value, sizeof value);
}

// The field's Conv, not the column's DataType, picks the conversion. Numbers, amounts and dates go
// through the shared FNum and FDate, which are set anew for each column; text and codes meet at
// the last line as a string. asKey sends the value to the row condition instead of the written
// columns.
void TImpStfSubBase::AddColumn(TEditSql& edit, std::size_t item, const uint8_t* rec, bool asKey) {
  const TSubColumn& col = FCols[item];
  const TRecFieldDef& def = col.Field;
  String text;
  switch (def.Conv) {
    case fcNumber:
      SetNumValue(RecordInt(def, rec), *FNum);
      asKey ? edit.AddKey(col.Name, *FNum) : edit.AddItem(col.Name, *FNum);
      return;
    case fcAmount:
      SetNumValue(*FNum, Currency::FromRaw(RecordCurrRaw(def, rec)));
      asKey ? edit.AddKey(col.Name, *FNum) : edit.AddItem(col.Name, *FNum);
      return;
    case fcDate:
      SetDateValue(RecordInt(def, rec), *FDate);
      asKey ? edit.AddKey(col.Name, *FDate) : edit.AddItem(col.Name, *FDate);
      return;
    case fcText: text = RecordText(def, rec); break;
    case fcCode: text = RecCodeToStoredCode(def.Code, RecordSmallInt(def, rec), def.Default, def.Allowed); break;
  }
  asKey ? edit.AddKey(col.Name, text, false) : edit.AddItem(col.Name, text, false);
}

void TImpStfSubBase::WriteRow(const uint8_t* rec, TSubWriteMode mode, const std::vector<std::size_t>& keys,
                              bool current) {
  // Insert has columns and no keys, delete has keys and no columns, update has both. An update
  // writes the key columns as well, with the same record values it matched on.
  TEditSql edit;
  edit.SetTableName(FTableName);
  edit.JudgeSQLServer(FDBName);
  if (mode != TSubWriteMode::Insert) {
    for (std::size_t k : keys) AddColumn(edit, k, rec, true);
    // Limits the statement to the current row, since older rows of the same ID may exist with
    // another EXTRACTNO.
    if (current) edit.AddKey(FExtractName, MaxLong);
  }
  if (mode != TSubWriteMode::Delete)
    for (std::size_t i = 0; i < FCols.size(); ++i) AddColumn(edit, i, rec, false);
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  switch (mode) {
    case TSubWriteMode::Insert: edit.SetInsertSql(qry.SQL()); break;
    case TSubWriteMode::Update: edit.SetUpdateSql(qry.SQL()); break;
    case TSubWriteMode::Delete: edit.SetDeleteSql(qry.SQL()); break;
  }
  qry.ExecSQL();
}

// ---- TImpStfHistoryList ----

void TImpStfHistoryList::WriteItem(uint8_t* rec, TSubWriteMode mode) {
  // The ID alone identifies the item; the final true adds the condition on the current row.
  WriteRow(rec, mode, {IndexOf(u"ID")}, true);
  if (mode == TSubWriteMode::Insert) AfterInsert(rec);
}

// Works on a copy of each item, so a newly drawn ID and the history numbers reach the database but
// not the host's list.
bool TImpStfHistoryList::Execute(TKDN_List& lst) {
  const std::size_t id = IndexOf(u"ID");
  const std::size_t begin = IndexOf(u"BEGINNO");
  const std::size_t extract = IndexOf(u"EXTRACTNO");
  std::vector<uint8_t> copy(FRecSize);
  for (int32_t i = 0; i < lst.Count(); ++i) {
    CopyItem(lst, i, copy.data(), FRecSize);
    const bool isNew = IsNewID(IntAt(copy.data(), id));
    if (isNew) SetIntAt(copy.data(), id, GetNewID());
    SetIntAt(copy.data(), begin, RenewNo());
    SetIntAt(copy.data(), extract, MaxLong);
    // A new ID has no row yet, so the || skips MakeHistory for it. For a known ID, true means the
    // item is inserted as a fresh row, false that the current row is updated in place.
    if (isNew || MakeHistory(IntAt(copy.data(), id), false))
      WriteItem(copy.data(), TSubWriteMode::Insert);
    else
      WriteItem(copy.data(), TSubWriteMode::Update);
  }
  return false;
}

bool TImpStfHistoryList::Delete(TKDN_List& lst) {
  const std::size_t id = IndexOf(u"ID");
  std::vector<uint8_t> item(FRecSize);
  for (int32_t i = 0; i < lst.Count(); ++i) {
    CopyItem(lst, i, item.data(), FRecSize);
    const int32_t key = IntAt(item.data(), id);
    // An item with a new ID has no stored row to remove.
    if (IsNewID(key)) continue;
    // True means the history step has dealt with the row; only on false is the current row itself
    // handled below.
    if (MakeHistory(key, false)) continue;
    DeleteCurrentRow(item.data());
    // What the step changed in the item goes back to the host's list.
    std::memcpy(lst.Items(i), item.data(), std::min(FRecSize, static_cast<std::size_t>(lst.Size())));
  }
  return false;
}

// Delete mode never reaches AfterInsert and leaves the item as it is; an override may change the
// item, and Delete then copies it back to the list.
void TImpStfHistoryList::DeleteCurrentRow(uint8_t* item) { WriteItem(item, TSubWriteMode::Delete); }

}  // namespace wz
