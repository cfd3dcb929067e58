/*
 * Binds each employee sub-record list to its table, its column map and its record size, and leaves
 * the writing to the shared history-list base. The family list departs from this: its constructor
 * changes one column default, and it overrides two steps of the base. After an insert it makes
 * sure that the member has a web ID, and in place of a delete it closes the row.
 */
#include "records/staff/imp_staff_sub.h"

#include "dbaccess/wz_query.h"
#include "foundation/environment/product_context.h"
#include "records/base/exp_item_base.h"
#include "records/staff/staff_sub_fields.h"
#include "records/staff/staff_sub_item_defs.h"
#include "records/staff/web_ids.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

TImpStfPayWay::TImpStfPayWay(String vDBName)
    : TImpStfHistoryList(std::move(vDBName), u"STFURI", SubColumns(StfPayWayItems, StfPayWayRecFields),
                         sizeof(TWZ_StfPayWay_Rec)) {}

TImpStfTukin::TImpStfTukin(String vDBName)
    : TImpStfHistoryList(std::move(vDBName), u"STTUKIN", SubColumns(StfTukinItems, StfTukinRecFields),
                         sizeof(TWZ_StfTukin_Rec)) {}

TImpStfCapacity::TImpStfCapacity(String vDBName)
    : TImpStfHistoryList(std::move(vDBName), u"STSIKAKU", SubColumns(StfCapacityItems, StfCapacityRecFields),
                         sizeof(TWZ_StfCapacity_Rec)) {}

TImpStfWorkHistory::TImpStfWorkHistory(String vDBName)
    : TImpStfHistoryList(std::move(vDBName), u"STRIREKI", SubColumns(StfWorkHistoryItems, StfWorkHistoryRecFields),
                         sizeof(TWZ_StfWorkHistory_Rec)) {}

TImpStfFamily::TImpStfFamily(String vDBName)
    : TImpStfHistoryList(std::move(vDBName), u"STKAZOKU", SubColumns(StfFamilyItems, StfFamilyRecFields),
                         sizeof(TWZ_StfFamily_Rec)) {
  // An unknown living-with-elderly code is stored as "1", unlike the reader's default.
  FCols[sfidDOUKYOOLDDIV].Field.Default = 0;
}

void TImpStfFamily::AfterInsert(const uint8_t* rec) { AddWebFuyoID(IntAt(rec, sfidMEMID), IntAt(rec, sfidID)); }

void TImpStfFamily::DeleteCurrentRow(uint8_t* item) {
  // The caller's record is changed too: WriteRow takes its values from it, so the closing number
  // has to be in place first.
  SetIntAt(item, sfidEXTRACTNO, RenewNo());
  WriteRow(item, TSubWriteMode::Update, {sfidID}, true);
}

// A pair of employee and member that already has a row keeps its GUID, so a second call for the
// same pair changes nothing.
void TImpStfFamily::AddWebFuyoID(int32_t MemID, int32_t ID) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  qry.SQL().Add(u"SELECT ID_STAFF FROM WEBFUYOID WHERE ID_STAFF = :STFID AND ID_FUYO = :FAMID");
  qry.ParamByName(u"STFID").SetAsInteger(MemID);
  qry.ParamByName(u"FAMID").SetAsInteger(ID);
  qry.Open();
  const bool exists = !qry.Eof();
  qry.Close();
  if (exists) return;

  const String guid = UnusedWebID(FDBName, u"SELECT * FROM WEBFUYOID WHERE GUID_FUYO = :WEBFUYOID ", u"WEBFUYOID",
                                  [&] { return MakeTimeStampID2(MemID, ID); });
  // The query object is used again; without the clear, the INSERT would be appended to the SELECT
  // text.
  qry.SQL().Clear();
  qry.SQL().Add(u"INSERT INTO WEBFUYOID (ID_STAFF,ID_FUYO,GUID_FUYO) VALUES(:STFID , :FAMID , :WEBSTFID)");
  qry.ParamByName(u"STFID").SetAsInteger(MemID);
  qry.ParamByName(u"FAMID").SetAsInteger(ID);
  qry.ParamByName(u"WEBSTFID").SetAsString(guid);
  qry.ExecSQL();
}

}  // namespace wz
