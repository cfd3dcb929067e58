/*
 * Reads three employee tables with statements that carry no generation condition, so a stored row
 * counts as it stands. For transfers and contacts one column set, built from an item table and a
 * field table, both writes the select list and drives ReadSubRows, which adds the rows to the
 * caller's list. The calendar reader has only two columns, so it names them itself and fills a
 * single record.
 */
#include "records/staff/exp_staff_no_history.h"

#include <cstring>

#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "records/staff/staff_sub_fields.h"
#include "records/staff/staff_sub_item_defs.h"
#include "records/staff/staff_sub_rows.h"

namespace wz {

void TExpStfIdou::BuildSql(TStringList& sql) {
  AddSubSelect(sql, SubColumns(StfIdouItems, StfIdouRecFields), Format(u"%s ", {u"STIDOU"}));
  sql.Add(u"order by");
  sql.Add(u"MEMID");
}

bool TExpStfIdou::Execute(TKDN_List& lst) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildSql(qry.SQL());
  ReadSubRows(qry, SubColumns(StfIdouItems, StfIdouRecFields), sizeof(TWz_StfIdouItem_Rec), lst);
  return true;
}

void TExpStfRenraku::BuildSql(TStringList& sql, int32_t StfID) {
  AddSubSelect(sql, SubColumns(StfRenrakuItems, StfRenrakuRecFields), Format(u"%s ", {u"STRENRAK"}));
  sql.Add(u"Where");
  sql.Add(Format(u" %s = %d", {u"MEMID", StfID}));
  sql.Add(u"order by");
  sql.Add(u"MEMID");
}

bool TExpStfRenraku::Execute(TKDN_List& lst, int32_t StfID) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildSql(qry.SQL(), StfID);
  ReadSubRows(qry, SubColumns(StfRenrakuItems, StfRenrakuRecFields), sizeof(TWZ_StfRenraku_Rec), lst);
  return true;
}

void TExpStfCalInf::BuildSql(TStringList& sql, int32_t StfID) {
  sql.Add(u"Select");
  sql.Add(Format(u"%s, %s", {u"MEMID", u"YUKYUTPERDAY"}));
  sql.Add(u"from");
  sql.Add(u"STCALINF");
  sql.Add(u"Where");
  sql.Add(Format(u"%s = %d ", {u"MEMID", StfID}));
}

bool TExpStfCalInf::Execute(TWZ_StfCalInf_Rec& rec, int32_t StfID) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildSql(qry.SQL(), StfID);
  qry.Open();
  // Only the first row is looked at; the statement asks for no order, so it counts on one row per
  // employee.
  qry.First();
  TWZ_StfCalInf_Rec local;
  std::memset(&local, 0, sizeof local);
  // The markers let the caller tell a missing row from a stored value of zero.
  if (qry.Eof()) {
    local.MemId = NoValueInt;
    local.YukyuTPerDay.Raw = NoValueCurrRaw;
  } else {
    DB2Rec(scaidMEMID, ddtInt, *qry.FieldByName(u"MEMID"), local.MemId);
    DB2RecRaw(scaidYUKYUTPERDAY, ddtNumeric, *qry.FieldByName(u"YUKYUTPERDAY"), local.YukyuTPerDay.Raw);
  }
  qry.Close();
  // Handed over only after both columns are read, so an exception on the way leaves the caller's
  // record as it was.
  rec = local;
  return true;
}

}  // namespace wz
