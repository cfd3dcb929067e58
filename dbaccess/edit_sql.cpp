/*
 * Writes column values as SQL literals and joins them into INSERT, UPDATE and DELETE texts for one
 * table. A value becomes text as soon as it is added, through the TSqlItem factories, so the kind
 * of engine must be set before text columns are added. The Set...Sql methods only join what is
 * stored and change nothing in the object, so several statements can be built from the same
 * columns until Clear is called.
 */
#include "dbaccess/edit_sql.h"

#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/format_datetime.h"
#include "platform/rtl/string_utils.h"

namespace wz {

namespace {

// O'Brien becomes 'O''Brien', or N'O''Brien' for SQL Server.
String Quote(const String& value, bool isSQLServer) { return (isSQLServer ? u"N" : u"") + AnsiQuotedStr(value, u'\''); }

}  // namespace

// The test for empty text comes before isParam, so an empty parameter reference is written as NULL
// too.
std::unique_ptr<TSqlItem> TSqlItem::CreateStr(const String& name, const String& value, bool isParam, bool isSQLServer) {
  if (value.empty()) return std::make_unique<TSqlItem>(name, u"NULL");
  return CreateStrNoNull(name, value, isParam, isSQLServer);
}

std::unique_ptr<TSqlItem> TSqlItem::CreateStrNoNull(const String& name, const String& value, bool isParam,
                                                    bool isSQLServer) {
  // With isParam the value enters the statement unquoted, so it must be a reference such as :NAME
  // and not data.
  return std::make_unique<TSqlItem>(name, isParam ? value : Quote(value, isSQLServer));
}

std::unique_ptr<TSqlItem> TSqlItem::CreateNum(const String& name, const TWzNum& value) {
  switch (value.Kind()) {
    case pnkInt: return CreateInt(name, value.AsInteger());
    case pnkCurr: return CreateCurr(name, value.AsCurrency());
    // Takes in a cleared number and every kind other than the two above.
    default: return std::make_unique<TSqlItem>(name, u"NULL");
  }
}

std::unique_ptr<TSqlItem> TSqlItem::CreateInt(const String& name, int32_t value) {
  return std::make_unique<TSqlItem>(name, Format(u"%d", value));
}

std::unique_ptr<TSqlItem> TSqlItem::CreateCurr(const String& name, Currency value) {
  return std::make_unique<TSqlItem>(name, Format(u"%g", value));
}

std::unique_ptr<TSqlItem> TSqlItem::CreateDate(const String& name, const TssDate& value) {
  if (value.IsEmpty()) return std::make_unique<TSqlItem>(name, u"NULL");
  // The quotes are part of the value: 1 April 2024 is stored as '2024-04-01'.
  return std::make_unique<TSqlItem>(name, Format(u"'%.4d-%.2d-%.2d'", value.YYYY(), value.MM(), value.DD()));
}

std::unique_ptr<TSqlItem> TSqlItem::CreateDateTime(const String& name, TDateTime value, bool isNull) {
  if (isNull) return std::make_unique<TSqlItem>(name, u"NULL");
  // In this format nn stands for the minutes, as mm is the month. Milliseconds are dropped.
  return std::make_unique<TSqlItem>(name, u"'" + FormatDateTime(u"yyyy-mm-dd hh:nn:ss", value) + u"'");
}

String TSqlItem::ItemDef4Update() const { return Format(u"%s = %s", FItemName, FItemValue); }

// The table name and the engine kind are kept for the next statement.
void TEditSql::Clear() {
  FWriteData.clear();
  FKeyData.clear();
}

// The result only decides whether later text literals get the N prefix; items already added keep
// their form.
void TEditSql::JudgeSQLServer(const String& dbname) { FIsSQLServer = UpperFileExt(dbname) != u".QDB"; }

void TEditSql::AddItem(const String& name, const String& value, bool isParam) {
  FWriteData.push_back(TSqlItem::CreateStr(name, value, isParam, FIsSQLServer));
}
void TEditSql::AddItemNoNull(const String& name, const String& value, bool isParam) {
  FWriteData.push_back(TSqlItem::CreateStrNoNull(name, value, isParam, FIsSQLServer));
}
void TEditSql::AddItem(const String& name, const TWzNum& value) {
  FWriteData.push_back(TSqlItem::CreateNum(name, value));
}
void TEditSql::AddItem(const String& name, int32_t value) { FWriteData.push_back(TSqlItem::CreateInt(name, value)); }
void TEditSql::AddItem(const String& name, Currency value) { FWriteData.push_back(TSqlItem::CreateCurr(name, value)); }
void TEditSql::AddItem(const String& name, const TssDate& value) {
  FWriteData.push_back(TSqlItem::CreateDate(name, value));
}
void TEditSql::AddItem(const String& name, TDateTime value, bool isNull) {
  FWriteData.push_back(TSqlItem::CreateDateTime(name, value, isNull));
}
void TEditSql::AddKey(const String& name, const String& value, bool isParam) {
  FKeyData.push_back(TSqlItem::CreateStr(name, value, isParam, FIsSQLServer));
}
void TEditSql::AddKey(const String& name, const TWzNum& value) { FKeyData.push_back(TSqlItem::CreateNum(name, value)); }
void TEditSql::AddKey(const String& name, int32_t value) { FKeyData.push_back(TSqlItem::CreateInt(name, value)); }
void TEditSql::AddKey(const String& name, const TssDate& value) {
  FKeyData.push_back(TSqlItem::CreateDate(name, value));
}

// Key columns are not part of an INSERT, so a key the new row needs must also be added with
// AddItem. `sql` is emptied even when the answer is False.
bool TEditSql::SetInsertSql(TStringList& sql) const {
  sql.Clear();
  if (FWriteData.empty()) return false;
  sql.Add(Format(u"INSERT INTO %s (", FTableName));
  for (size_t i = 0; i < FWriteData.size(); ++i)
    sql.Add(FWriteData[i]->ItemName() + (i + 1 < FWriteData.size() ? u"," : u""));
  sql.Add(u") VALUES (");
  // Runs in the same order as the loop for the names, which is what pairs each value with its
  // column.
  for (size_t i = 0; i < FWriteData.size(); ++i)
    sql.Add(FWriteData[i]->ItemValue() + (i + 1 < FWriteData.size() ? u"," : u""));
  sql.Add(u")");
  return true;
}

// Without keys no WHERE is written, and the UPDATE or DELETE then applies to the whole table. With
// two keys the first line ends in AND and the second does not.
void TEditSql::AddWhere(TStringList& sql) const {
  if (FKeyData.empty()) return;
  sql.Add(u"WHERE");
  for (size_t i = 0; i < FKeyData.size(); ++i)
    sql.Add(FKeyData[i]->ItemDef4Update() + u" " + (i + 1 < FKeyData.size() ? u"AND" : u""));
}

bool TEditSql::SetUpdateSql(TStringList& sql) const {
  sql.Clear();
  if (FWriteData.empty()) return false;
  sql.Add(Format(u"UPDATE %s SET", FTableName));
  for (size_t i = 0; i < FWriteData.size(); ++i)
    sql.Add(FWriteData[i]->ItemDef4Update() + (i + 1 < FWriteData.size() ? u"," : u""));
  AddWhere(sql);
  return true;
}

// Uses only the keys and ignores the columns to write, so the answer is True even with nothing
// added.
bool TEditSql::SetDeleteSql(TStringList& sql) const {
  sql.Clear();
  sql.Add(Format(u"DELETE FROM %s", FTableName));
  AddWhere(sql);
  return true;
}

}  // namespace wz
