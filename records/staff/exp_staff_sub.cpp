/*
 * Reads the current sub-record rows of one employee from five tables. Each BuildSql puts its
 * statement together in a fixed order: the select list from the column set, the current-row
 * condition, then the sort. ReadInto runs that statement and lets ReadSubRows add the records to
 * the caller's list. Pay ways take a further argument and adjust a column default, so they run the
 * same steps themselves.
 */
#include "records/staff/exp_staff_sub.h"

#include "dbaccess/code_converters.h"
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

// Opens the where clause and leaves it open, so a further condition must start with "and" and be
// added before AddOrder.
void AddCurrentOf(TStringList& sql, int32_t StfID) {
  sql.Add(u"Where");
  sql.Add(Format(u"%s = %s", {u"EXTRACTNO", IntToStr(MaxLong)}));
  sql.Add(Format(u" and %s in (%s)", {u"MEMID", IntToStr(StfID)}));
}

// MEMID is the same in every row read here, so the second column decides the order.
void AddOrder(TStringList& sql, const char16_t* second) {
  sql.Add(u"order by");
  sql.Add(Format(u"%s, %s", {u"MEMID", second}));
}

// Takes the statement builder as a plain function pointer, which works because the BuildSql
// methods are static and share one signature. Rec supplies only the record size and must be the
// type that cols describes.
template <class Rec>
bool ReadInto(const String& db, const TSubColumns& cols, TKDN_List& lst, void (*build)(TStringList&, int32_t),
              int32_t StfID) {
  TwzQuery qry;
  qry.SetDatabaseName(db);
  build(qry.SQL(), StfID);
  ReadSubRows(qry, cols, sizeof(Rec), lst);
  return true;
}

}  // namespace

void TExpStfFamily::BuildSql(TStringList& sql, int32_t StfID) {
  AddSubSelect(sql, SubColumns(StfFamilyItems, StfFamilyRecFields), Format(u"%s", {u"STKAZOKU"}));
  AddCurrentOf(sql, StfID);
  AddOrder(sql, u"LNO");
}

bool TExpStfFamily::Execute(TKDN_List& lst, int32_t StfID) {
  return ReadInto<TWZ_StfFamily_Rec>(FDBName, SubColumns(StfFamilyItems, StfFamilyRecFields), lst, &BuildSql, StfID);
}

void TExpStfCapacity::BuildSql(TStringList& sql, int32_t StfID) {
  AddSubSelect(sql, SubColumns(StfCapacityItems, StfCapacityRecFields), Format(u"%s ", {u"STSIKAKU"}));
  AddCurrentOf(sql, StfID);
  AddOrder(sql, u"LNO");
}

bool TExpStfCapacity::Execute(TKDN_List& lst, int32_t StfID) {
  return ReadInto<TWZ_StfCapacity_Rec>(FDBName, SubColumns(StfCapacityItems, StfCapacityRecFields), lst, &BuildSql,
                                       StfID);
}

void TExpStfWorkHistory::BuildSql(TStringList& sql, int32_t StfID) {
  AddSubSelect(sql, SubColumns(StfWorkHistoryItems, StfWorkHistoryRecFields), Format(u"%s ", {u"STRIREKI"}), u" ");
  AddCurrentOf(sql, StfID);
  AddOrder(sql, u"LNO");
}

bool TExpStfWorkHistory::Execute(TKDN_List& lst, int32_t StfID) {
  return ReadInto<TWZ_StfWorkHistory_Rec>(FDBName, SubColumns(StfWorkHistoryItems, StfWorkHistoryRecFields), lst,
                                          &BuildSql, StfID);
}

void TExpStfTukin::BuildSql(TStringList& sql, int32_t StfID) {
  AddSubSelect(sql, SubColumns(StfTukinItems, StfTukinRecFields), Format(u"%s", {u"STTUKIN"}));
  AddCurrentOf(sql, StfID);
  AddOrder(sql, u"LNO");
}

bool TExpStfTukin::Execute(TKDN_List& lst, int32_t StfID) {
  return ReadInto<TWZ_StfTukin_Rec>(FDBName, SubColumns(StfTukinItems, StfTukinRecFields), lst, &BuildSql, StfID);
}

void TExpStfPayWay::BuildSql(TStringList& sql, TBonusDiv BonusDiv, int32_t StfID) {
  AddSubSelect(sql, SubColumns(StfPayWayItems, StfPayWayRecFields), Format(u"%s", {u"STFURI"}));
  AddCurrentOf(sql, StfID);
  // Belongs between the two helper calls: before AddCurrentOf there is no where clause to extend,
  // and after AddOrder the condition would follow the sort.
  sql.Add(Format(u" and %s = '%s' ", {u"BONUSDIV", BonusDivToCode(static_cast<uint8_t>(BonusDiv))}));
  AddOrder(sql, u"YUSENNO");
}

bool TExpStfPayWay::Execute(TBonusDiv BonusDiv, TKDN_List& lst, int32_t StfID) {
  FBonusDiv = BonusDiv;
  TSubColumns cols = SubColumns(StfPayWayItems, StfPayWayRecFields);
  // The default of the division field is set to the division asked for, in this call's own column
  // set, before any row is read. The index relies on spwBONUSDIV matching the position of that
  // column in StfPayWayItems.
  cols[spwBONUSDIV].Field.Default = static_cast<uint8_t>(FBonusDiv);
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  // The statement and the field default above both take the division from FBonusDiv, so they
  // cannot differ within a call.
  BuildSql(qry.SQL(), FBonusDiv, StfID);
  ReadSubRows(qry, cols, sizeof(TWZ_StfPayWay_Rec), lst);
  return true;
}

}  // namespace wz
