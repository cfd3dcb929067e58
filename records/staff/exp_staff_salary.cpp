/*
 * Reads salary item definitions, an employee's values and their breakdowns, taking current rows
 * only. Three readers build their text in a string list and pass it to the shared Read, with
 * numbers and codes written straight into the statement. The fourth joins two tables and uses
 * named parameters, so it runs its own query. In all four the column set and the record size given
 * to ReadSubRows must belong to the same record type.
 */
#include "records/staff/exp_staff_salary.h"

#include "dbaccess/code_converters.h"
#include "dbaccess/db_common.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_list.h"
#include "records/staff/staff_sub_fields.h"
#include "records/staff/staff_sub_item_defs.h"
#include "records/staff/staff_sub_rows.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

namespace {

// Current rows are those whose EXTRACTNO is MaxLong. The text ends inside an open where clause, so
// callers must go on with "and" conditions and put the order last.
void AddCurrentOf(TStringList& sql, const char16_t* table) {
  sql.Add(Format(u"Select * from %s where Extractno = %d", {table, MaxLong}));
}

// Rec serves only for its size; nothing ties it to cols at compile time, so a wrong pair would
// compile and fill records of the wrong length.
template <class Rec>
bool Read(const String& db, const TSubColumns& cols, TKDN_List& lst, const TStringList& sql) {
  TwzQuery qry;
  qry.SetDatabaseName(db);
  qry.SQL().Assign(sql);
  ReadSubRows(qry, cols, sizeof(Rec), lst);
  return true;
}

}  // namespace

void TExpStfSalary_SKomokuItem::BuildSql(TStringList& sql, int32_t SysID) {
  AddCurrentOf(sql, u"SKOMOKU");
  sql.Add(Format(u"and %s = %s", {u"SYSID", IntToStr(SysID)}));
  sql.Add(Format(u"order by %s", {u"ITEMNO"}));
}

bool TExpStfSalary_SKomokuItem::Execute(int32_t SysID, TKDN_List& lst) {
  TStringList sql;
  BuildSql(sql, SysID);
  return Read<TWZ_StfSKomoku_Rec>(FDBName, SubColumns(ExpStfSKomokuItems, ExpStfSKomokuRecFields), lst, sql);
}

void TExpStfSalary_StKomokuItem::BuildSql(TStringList& sql, int32_t MemID) {
  AddCurrentOf(sql, u"STKOMOKU");
  sql.Add(Format(u"and %s = %s", {u"MEMID", IntToStr(MemID)}));
  // The division is a character column, so its stored code goes in quotes, unlike the numeric IDs.
  // Without this condition the bonus values of the same items would be read too.
  sql.Add(Format(u"and %s = '%s'", {u"BONUSDIV", BonusDivToCode(bdSalary)}));
  sql.Add(Format(u"order by %s", {u"ITEMNO"}));
}

bool TExpStfSalary_StKomokuItem::Execute(int32_t MemID, TKDN_List& lst) {
  TStringList sql;
  BuildSql(sql, MemID);
  return Read<TWZ_StfStKomoku_Rec>(FDBName, SubColumns(ExpStfStKomokuItems, ExpStfStKomokuRecFields), lst, sql);
}

void TExpStfSalary_StKomokuUchiItem::BuildSql(TStringList& sql, int32_t MemID) {
  AddCurrentOf(sql, u"STKOMOKU_UCHIWAKE");
  sql.Add(Format(u"and %s = %s", {u"MEMID", IntToStr(MemID)}));
  sql.Add(Format(u"order by %s", {u"UCHIWAKEID"}));
}

bool TExpStfSalary_StKomokuUchiItem::Execute(int32_t MemID, TKDN_List& lst) {
  TStringList sql;
  BuildSql(sql, MemID);
  return Read<TWZ_StfStKomokuUchi_Rec>(FDBName, SubColumns(ExpStfStKomokuUchiItems, ExpStfStKomokuUchiRecFields), lst,
                                       sql);
}

void TExpStfSalary_SKomokuUchiItem::BuildSql(TStringList& sql) {
  sql.Add(u"SELECT");
  sql.Add(Format(u" REL.%s,", {u"ITEMORDER"}));
  // Each column of the loop ends in a comma; ITEMKIND is added after it because the last column
  // must not have one.
  for (const char16_t* column : {u"ID", u"PITEMNAME", u"ITEMATTRIBUTE", u"PROPOUNIT", u"RELTIME"})
    sql.Add(Format(u" KOUUCHI.%s,", {column}));
  sql.Add(Format(u" KOUUCHI.%s ", {u"ITEMKIND"}));
  sql.Add(u"FROM");
  sql.Add(Format(u" %s KOUUCHI,", {u"SKOMOKU_UCHIWAKE"}));
  sql.Add(Format(u" %s REL", {u"RELATION_UCHIWAKE"}));
  sql.Add(u"WHERE");
  sql.Add(Format(u" KOUUCHI.%s = REL.%s   AND", {u"ID", u"UCHIWAKEID"}));
  // Both tables keep generations, so each needs its own current-row condition. With only one of
  // them, an item would appear once more for every old row of the other table.
  sql.Add(Format(u" KOUUCHI.%s = :MAXLONG AND", {u"EXTRACTNO"}));
  sql.Add(Format(u" REL.%s     = :MAXLONG AND", {u"EXTRACTNO"}));
  sql.Add(Format(u" REL.%s     = :SYSTEMID AND", {u"SYSID"}));
  sql.Add(Format(u"((KOUUCHI.%s = :SHIKYU ) OR (KOUUCHI.%s = :KOUJO ))", {u"ITEMKIND", u"ITEMKIND"}));
  sql.Add(u"ORDER BY");
  // The sort uses the stored code of the kind, so payments lead only while the code for kind 2
  // sorts before the code for kind 3.
  sql.Add(Format(u" KOUUCHI.%s, REL.%s ", {u"ITEMKIND", u"ITEMORDER"}));
}

bool TExpStfSalary_SKomokuUchiItem::Execute(int32_t SysID, TKDN_List& lst) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildSql(qry.SQL());
  // Every parameter named in BuildSql has to be given its value here, before the rows are read.
  qry.ParamByName(u"MAXLONG").SetAsInteger(MaxLong);
  qry.ParamByName(u"SYSTEMID").SetAsInteger(SysID);
  qry.ParamByName(u"SHIKYU").SetAsString(ItemKindToCode(2));
  qry.ParamByName(u"KOUJO").SetAsString(ItemKindToCode(3));
  ReadSubRows(qry, SubColumns(ExpStfSKomokuUchiItems, ExpStfSKomokuUchiRecFields), sizeof(TWZ_StfSKomokuUchi_Rec), lst);
  return true;
}

}  // namespace wz
