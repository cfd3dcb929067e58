/*
 * Writes an employee's salary item values and breakdown values, one list record at a time. For
 * each record the key is looked up: an unknown key is inserted at once, and for a known one
 * MakeHistory decides between a new current row and an update in place. WriteRow then builds both
 * forms from the same columns, adding keys only for the update. The two writers differ in their
 * keys, since item values also carry a bonus division.
 */
#include "records/staff/imp_staff_salary.h"

#include "dbaccess/code_converters.h"
#include "dbaccess/db_common.h"
#include "dbaccess/edit_sql.h"
#include "dbaccess/wz_query.h"
#include "foundation/containers/wz_num.h"
#include "records/base/exp_item_base.h"
#include "records/codes/record_codes.h"
#include "records/staff/st_komoku_items.h"
#include "records/staff/staff_sub_rows.h"
#include "wzeinfo/kdn_list.h"

namespace wz {

namespace {

// Lies just outside the accepted divisions 0 to 3, so as a conversion default it can mean "no
// division" without clashing with a real one.
constexpr int kNoPayDiv = 4;

void Exec(TEditSql& edit, const String& db, bool insert) {
  TwzQuery qry;
  qry.SetDatabaseName(db);
  if (insert)
    edit.SetInsertSql(qry.SQL());
  else
    edit.SetUpdateSql(qry.SQL());
  qry.ExecSQL();
}

}  // namespace

// Turns a record code into the stored text. A code that gives none of the divisions 0 to 3 comes
// back as 4 and is stored as an empty string; one that gives 2 is stored as the code of division
// 2.
String StoredItemDiv(int16_t ItemDiv) {
  const auto div = RecCodeToPayDiv(ItemDiv, static_cast<TPayDiv>(kNoPayDiv), OrdinalRange(0, 3));
  if (static_cast<int>(div) == kNoPayDiv) return String();
  return PayDivToCode(static_cast<uint8_t>(div));
}

// ---- salary-item values ----

TImpStfSalaryItem::TImpStfSalaryItem(String vDBName)
    : TImpItemBase(std::move(vDBName)), FNum(std::make_unique<TWzNum>()) {
  SetTableName(u"STKOMOKU");
  SetMemIDName(u"MEMID");
  SetBonusName(u"BONUSDIV");
  SetIDName(u"ITEMID");
  SetBeginName(u"BEGINNO");
  SetExtractName(u"EXTRACTNO");
}

TImpStfSalaryItem::~TImpStfSalaryItem() = default;

void TImpStfSalaryItem::WriteRow(const TWZ_StfStKomoku_Rec& rec, bool insert) {
  // The division is fixed to salary and not taken from the record, so this writer cannot touch
  // bonus rows.
  const String salary = BonusDivToCode(bdSalary);
  TEditSql edit;
  edit.SetTableName(FTableName);
  edit.JudgeSQLServer(FDBName);
  // An update has to name the full key including EXTRACTNO; without the last one, old generations
  // of the item would be overwritten too.
  if (!insert) {
    edit.AddKey(StKomokuItems[skdMEMID].Name, rec.MemID);
    edit.AddKey(StKomokuItems[skdBONUSDIV].Name, salary, false);
    edit.AddKey(StKomokuItems[skdITEMID].Name, rec.ItemID);
    edit.AddKey(StKomokuItems[skdEXTRACTNO].Name, MaxLong);
  }
  edit.AddItem(StKomokuItems[skdMEMID].Name, rec.MemID);
  edit.AddItem(StKomokuItems[skdBONUSDIV].Name, salary, false);
  edit.AddItem(StKomokuItems[skdITEMID].Name, rec.ItemID);
  // Drawn for inserts and updates alike, so a row changed in place also gets the present number as
  // its beginning.
  edit.AddItem(StKomokuItems[skdBEGINNO].Name, RenewNo());
  edit.AddItem(StKomokuItems[skdEXTRACTNO].Name, MaxLong);
  edit.AddItem(StKomokuItems[skdITEMNO].Name, rec.ItemNo);
  edit.AddItem(StKomokuItems[skdITEMDIV].Name, StoredItemDiv(rec.ItemDiv), false);
  // FNum is scratch: it is filled here and handed over at once, and keeps nothing of use between
  // rows.
  SetNumValue(*FNum, Currency::FromRaw(rec.ItemValue.Raw));
  edit.AddItem(StKomokuItems[skdITEMVALUE].Name, *FNum);
  Exec(edit, FDBName, insert);
}

bool TImpStfSalaryItem::Execute(TKDN_List& lst) {
  // The key calls of the base take the record code of the division, while the SQL in WriteRow
  // takes the stored code; the two forms must not be swapped.
  const int16_t salary = static_cast<int16_t>(BonusDivToRecCode(bdSalary));
  for (int32_t i = 0; i < lst.Count(); ++i) {
    TWZ_StfStKomoku_Rec rec;
    CopyItem(lst, i, &rec, sizeof rec);
    // The key is employee, division and item together. MakeHistory is not called for an unknown
    // key, as there is no earlier row to keep.
    if (IsNewID(rec.MemID, salary, rec.ItemID))
      WriteRow(rec, true);
    else
      WriteRow(rec, MakeHistory(rec.MemID, salary, false, rec.ItemID));
  }
  return false;
}

// ---- breakdown values ----

TImpStfSalaryUchiItem::TImpStfSalaryUchiItem(String vDBName)
    : TImpItemBase(std::move(vDBName)), FNum(std::make_unique<TWzNum>()) {
  SetTableName(u"STKOMOKU_UCHIWAKE");
  SetMemIDName(u"MEMID");
  SetIDName(u"UCHIWAKEID");
  SetBeginName(u"BEGINNO");
  SetExtractName(u"EXTRACTNO");
}

TImpStfSalaryUchiItem::~TImpStfSalaryUchiItem() = default;

void TImpStfSalaryUchiItem::WriteRow(const TWZ_StfStKomokuUchi_Rec& rec, bool insert) {
  TEditSql edit;
  edit.SetTableName(FTableName);
  edit.JudgeSQLServer(FDBName);
  // The key has no bonus division here, so an employee has one current row for each breakdown
  // item.
  if (!insert) {
    edit.AddKey(StKomokuUchiItems[skudMEMID].Name, rec.MemID);
    edit.AddKey(StKomokuUchiItems[skudITEMID].Name, rec.UchiwakeID);
    edit.AddKey(StKomokuUchiItems[skudEXTRACTNO].Name, MaxLong);
  }
  edit.AddItem(StKomokuUchiItems[skudMEMID].Name, rec.MemID);
  edit.AddItem(StKomokuUchiItems[skudITEMID].Name, rec.UchiwakeID);
  edit.AddItem(StKomokuUchiItems[skudBEGINNO].Name, RenewNo());
  edit.AddItem(StKomokuUchiItems[skudEXTRACTNO].Name, MaxLong);
  edit.AddItem(StKomokuUchiItems[skudITEMDIV].Name, StoredItemDiv(rec.ItemDiv), false);
  SetNumValue(*FNum, Currency::FromRaw(rec.ItemValue.Raw));
  edit.AddItem(StKomokuUchiItems[skudITEMVALUE].Name, *FNum);
  Exec(edit, FDBName, insert);
}

bool TImpStfSalaryUchiItem::Execute(TKDN_List& lst) {
  for (int32_t i = 0; i < lst.Count(); ++i) {
    TWZ_StfStKomokuUchi_Rec rec;
    CopyItem(lst, i, &rec, sizeof rec);
    // Follows the same steps as the item writer, but the flag of MakeHistory comes last here and
    // before the item ID there. Numbers and bool convert into each other silently in C++, so a
    // wrong order may well compile.
    if (IsNewID(rec.MemID, rec.UchiwakeID))
      WriteRow(rec, true);
    else
      WriteRow(rec, MakeHistory(rec.MemID, rec.UchiwakeID, false));
  }
  return false;
}

}  // namespace wz
