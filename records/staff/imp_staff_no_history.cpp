/*
 * Writes the transfer, contact and calendar tables, which have no generations, so old values are
 * simply replaced. The transfer and contact writers hand a record as raw bytes to the shared base,
 * which finds MEMID through the column set and chooses between insert and update. The calendar
 * writer stands apart, with a single UPDATE of one column.
 */
#include "records/staff/imp_staff_no_history.h"

#include <vector>

#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "records/staff/staff_sub_fields.h"
#include "records/staff/staff_sub_item_defs.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

namespace {
const uint8_t* Bytes(const void* rec) { return static_cast<const uint8_t*>(rec); }
}  // namespace

TImpStfByEmployee::TImpStfByEmployee(String vDBName, String Table, TSubColumns cols, std::size_t RecSize)
    : TImpStfSubBase(std::move(vDBName), std::move(Table), std::move(cols), RecSize) {
  // Makes IsNewID test the employee column, so "new" here means that the employee has no row yet.
  SetIDName(u"MEMID");
}

// MEMID is the only key of the write. If a list holds two records for employee 7, the second
// overwrites what the first one wrote, so the last record wins.
void TImpStfByEmployee::WriteOne(const uint8_t* rec) {
  const std::size_t memID = IndexOf(u"MEMID");
  WriteRow(rec, IsNewID(IntAt(rec, memID)) ? TSubWriteMode::Insert : TSubWriteMode::Update, {memID}, false);
}

void TImpStfByEmployee::DeleteOne(const uint8_t* rec) {
  WriteRow(rec, TSubWriteMode::Delete, {IndexOf(u"MEMID")}, false);
}

bool TImpStfByEmployee::Execute(TKDN_List& lst) {
  // One buffer of FRecSize bytes serves all items, so the list must hold records of the type this
  // writer was constructed for.
  std::vector<uint8_t> copy(FRecSize);
  for (int32_t i = 0; i < lst.Count(); ++i) {
    CopyItem(lst, i, copy.data(), FRecSize);
    WriteOne(copy.data());
  }
  return false;
}

TImpStfIdou::TImpStfIdou(String vDBName)
    : TImpStfByEmployee(std::move(vDBName), u"STIDOU", SubColumns(StfIdouItems, StfIdouRecFields),
                        sizeof(TWz_StfIdouItem_Rec)) {}

bool TImpStfIdou::Execute(const TWz_StfIdouItem_Rec& rec) {
  WriteOne(Bytes(&rec));
  return false;
}

bool TImpStfIdou::Delete(const TWz_StfIdouItem_Rec& rec) {
  DeleteOne(Bytes(&rec));
  return false;
}

TImpStfRenraku::TImpStfRenraku(String vDBName)
    : TImpStfByEmployee(std::move(vDBName), u"STRENRAK", SubColumns(StfRenrakuItems, StfRenrakuRecFields),
                        sizeof(TWZ_StfRenraku_Rec)) {}

bool TImpStfRenraku::Execute(const TWZ_StfRenraku_Rec& rec) {
  WriteOne(Bytes(&rec));
  return false;
}

bool TImpStfRenraku::Delete(const TWZ_StfRenraku_Rec& rec) {
  DeleteOne(Bytes(&rec));
  return false;
}

TImpStfCalInf::TImpStfCalInf(String dbName) : TImpItemBase(std::move(dbName)) { SetTableName(u"STCALINF"); }

// Only updates: for an employee without a calendar row nothing is stored, and the result is True
// all the same.
bool TImpStfCalInf::Execute(const TWZ_StfCalInf_Rec& rec) {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  qry.SQL().Add(
      Format(u"UPDATE %s SET %s = :YukyuTPerDay WHERE %s = :MemID", {u"STCALINF", u"YUKYUTPERDAY", u"MEMID"}));
  // The raw amount is passed on as Currency, which avoids rounding through a floating-point value.
  qry.ParamByName(u"YukyuTPerDay").SetAsCurrency(Currency::FromRaw(rec.YukyuTPerDay.Raw));
  qry.ParamByName(u"MemID").SetAsInteger(rec.MemId);
  qry.ExecSQL();
  return true;
}

}  // namespace wz
