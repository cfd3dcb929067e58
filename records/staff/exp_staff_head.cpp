/*
 * Lists the head data of all current employees, or of those flagged as updated, as fixed-layout
 * records. Both public calls go through GetList, which builds the statement, runs it and appends
 * one record per row. StfHeadItems sets the selected columns and their aliases, and
 * StaffHeadRecFields must follow the same order because the two are matched by index.
 */
#include "records/staff/exp_staff_head.h"

#include <cstring>

#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_list.h"
#include "records/base/kdn_list_records.h"
#include "records/staff/staff_record_fields.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

void TExpStaffHead::BuildSql(TStringList& sql, bool updatedOnly) {
  const String maxLong = IntToStr(MaxLong);
  sql.Add(u"Select");
  for (std::size_t i = 0; i < StfHeadItems.size(); ++i) {
    const auto& it = StfHeadItems[i];
    const String sep = i + 1 < StfHeadItems.size() ? u"," : u"";
    // Each column gets an alias, and GetList finds it by that alias; this keeps columns of the
    // same name in different tables apart.
    sql.Add(Format(u"%s.%s %s%s", {it.ReDBName, it.ItemName, it.ReItemName, sep}));
  }
  sql.Add(u"from");
  sql.Add(u"STKIHON Staff");
  sql.Add(u" Left outer join ");
  sql.Add(u"SHOKUSHU Shokushu");
  sql.Add(u" on  ");
  sql.Add(Format(u"%s.%s = %s.%s %s ", {u"Staff", u"TYPEID", u"Shokushu", u"ID", u"and"}));
  // The test belongs to the join condition and not to Where, so an employee without a current
  // match stays in the list with empty columns.
  sql.Add(Format(u"%s.%s = %s ", {u"Shokushu", u"EXTRACTNO", maxLong}));
  sql.Add(u" Left outer join ");
  sql.Add(u"SHOKUKAI Shokukai");
  sql.Add(u" on  ");
  sql.Add(Format(u"%s.%s = %s.%s %s ", {u"Staff", u"POSITIONID", u"Shokukai", u"ID", u"and"}));
  sql.Add(Format(u"%s.%s = %s ", {u"Shokukai", u"EXTRACTNO", maxLong}));
  sql.Add(u" Left outer join ");
  sql.Add(u"JIGYOSHO Jigyosho");
  sql.Add(u" on ");
  sql.Add(Format(u"%s.%s = %s.%s %s ", {u"Staff", u"JIGYOSHOID", u"Jigyosho", u"ID", u"and"}));
  // The comma ends the chain of outer joins; the two tables that follow are tied to the employee
  // in Where.
  sql.Add(Format(u"%s.%s = %s%s ", {u"Jigyosho", u"EXTRACTNO", maxLong, u","}));
  sql.Add(Format(u"%s %s%s", {u"BUKA", u"Sec", u","}));
  sql.Add(Format(u"%s %s%s", {u"STAIKEI", u"SaSys", u""}));
  sql.Add(u"Where");
  if (updatedOnly) sql.Add(Format(u"%s.%s = '%s' %s", {u"Staff", u"UPDKDN", u"1", u"and"}));
  sql.Add(Format(u"%s.%s = %s %s", {u"Staff", u"EXTRACTNO", maxLong, u"and"}));
  sql.Add(Format(u"%s.%s = %s %s", {u"Sec", u"EXTRACTNO", maxLong, u"and"}));
  sql.Add(Format(u"%s.%s = %s %s", {u"SaSys", u"EXTRACTNO", maxLong, u"and"}));
  // These last two conditions act as inner joins: an employee whose BUKAID or SYSTEMID has no
  // current row is left out.
  sql.Add(Format(u"%s.%s = %s.%s %s", {u"Staff", u"BUKAID", u"Sec", u"ID", u"and"}));
  sql.Add(Format(u"%s.%s = %s.%s%s", {u"Staff", u"SYSTEMID", u"SaSys", u"ID", u""}));
}

bool TExpStaffHead::GetAllList(TKDN_List& lst) { return GetList(lst, false); }

bool TExpStaffHead::GetUpdList(TKDN_List& lst) { return GetList(lst, true); }

bool TExpStaffHead::GetList(TKDN_List& lst, bool updatedOnly) {
  // Emptied before the query runs, so a failure cannot leave entries from an earlier call.
  lst.Clear();
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildSql(qry.SQL(), updatedOnly);
  qry.Open();
  qry.First();
  if (!qry.Eof()) {
    // Fields are looked up once; the rows then reuse them.
    const TField* fields[StfHeadItems.size()];
    for (std::size_t i = 0; i < StfHeadItems.size(); ++i) fields[i] = qry.FieldByName(StfHeadItems[i].ReItemName);
    while (!qry.Eof()) {
      TWZ_StaffHead_Rec item;
      // Zeroed for each row so that bytes no field writes to have a fixed value.
      std::memset(&item, 0, sizeof item);
      auto* bytes = reinterpret_cast<uint8_t*>(&item);
      for (std::size_t i = 0; i < StfHeadItems.size(); ++i)
        FieldToRecord(StaffHeadRecFields[i], static_cast<int>(i), StfHeadItems[i].DataType, *fields[i], bytes);
      AddRecord(lst, item);
      qry.Next();
    }
  }
  qry.Close();
  // Also true when no employee matched; the list is then empty.
  return true;
}

}  // namespace wz
