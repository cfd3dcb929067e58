/*
 * Selects one employee's current row by ID and converts it field by field into the fixed-layout
 * record. StkihonItems drives both the column list and the conversion, and its order must match
 * StaffRecFields, since the two are paired by index.
 */
#include "records/staff/exp_staff.h"

#include <cstring>

#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_list.h"
#include "records/staff/staff_record_fields.h"

namespace wz {

void TExpStaff::BuildSql(TStringList& sql, int32_t StfID) {
  sql.Add(u"Select");
  for (std::size_t i = 0; i < StkihonItems.size(); ++i) {
    // The last column takes no comma, as "from" follows it.
    const String sep = i + 1 < StkihonItems.size() ? u"," : u"";
    sql.Add(Format(u"%s.%s %s", {u"Staff", StkihonItems[i].Name, sep}));
  }
  sql.Add(u"from");
  sql.Add(u"STKIHON Staff");
  sql.Add(u"Where");
  sql.Add(Format(u"%s.%s = %d and", {u"Staff", u"ID", StfID}));
  sql.Add(Format(u"%s.%s = %s", {u"Staff", u"EXTRACTNO", IntToStr(MaxLong)}));
}

bool TExpStaff::Execute(TWZ_STAFF_Rec& rec, int32_t StfID) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildSql(qry.SQL(), StfID);
  qry.Open();
  qry.First();
  // Filled in a local copy so that rec stays unchanged if the query or a conversion throws.
  TWZ_STAFF_Rec local;
  std::memset(&local, 0, sizeof local);
  auto* bytes = reinterpret_cast<uint8_t*>(&local);
  // Without a row there are no values to convert, so each field gets its no-value marker instead.
  const bool noRow = qry.Eof();
  for (std::size_t i = 0; i < StkihonItems.size(); ++i) {
    const TField* field = qry.FieldByName(StkihonItems[i].Name);
    if (noRow) {
      FieldToRecordNull(StaffRecFields[i], bytes);
    } else {
      FieldToRecord(StaffRecFields[i], static_cast<int>(i), StkihonItems[i].DataType, *field, bytes);
    }
  }
  std::memcpy(&rec, &local, sizeof rec);
  qry.Close();
  return true;
}

}  // namespace wz
