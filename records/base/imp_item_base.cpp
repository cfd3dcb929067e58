/*
 * Gives writers the steps for keeping history as rows with a begin and an extract generation,
 * where an extract of MaxLong marks the current row. The table and column names must be set before
 * the first test, because the tests build their SQL from them and keep it prepared. MakeHistory
 * asks NeedHistory first and then has CloseCurrentRow end the current row at RenewNo, either by
 * one update statement or through a live query that also appends the successor row.
 */
#include "records/base/imp_item_base.h"

#include "dbaccess/code_converters.h"
#include "dbaccess/db_common.h"
#include "dbaccess/db_items.h"
#include "dbaccess/edit_sql.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "records/base/company_context.h"
#include "records/base/exp_item_base.h"
#include "records/codes/record_codes.h"

namespace wz {

TImpItemBase::TImpItemBase(String vDBName) : FDBName(std::move(vDBName)) {}

TImpItemBase::~TImpItemBase() {
  for (auto* q : {FQryExistID.get(), FQryNeedHist.get()}) {
    if (q == nullptr) continue;
    // An exception leaving a destructor would end the program, so a failed UnPrepare is swallowed
    // and the other query still gets its turn.
    try {
      if (q->Prepared()) q->UnPrepare();
    } catch (...) {}
  }
}

// -1 means not read yet. Once read, the number stays for the life of the object, so all rows it
// closes carry the same generation even if SHIKYUBI changes meanwhile.
int32_t TImpItemBase::RenewNo() {
  if (FRenewNo != -1) return FRenewNo;
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  // Rows still at MaxLong are left out, as they would win the maximum: 3, 4 and MaxLong give 4.
  qry.SQL().Add(Format(u"select Max(%s) RenewNo from %s where %s <> %d",
                       {u"RENEWNO", CompanyContext().GetQualifiedTblName(u"SHIKYUBI"), u"RENEWNO", MaxLong}));
  qry.Open();
  const TField* f = qry.FieldByName(u"RenewNo");
  // Max over no rows still returns one row, holding null, so the test for Eof alone would not
  // catch an empty table.
  FRenewNo = qry.Eof() || f->IsNull() ? 1 : f->AsInteger();
  qry.Close();
  return FRenewNo;
}

// The key is computed, not reserved: a second call before the new row is inserted returns the same
// number.
int32_t TImpItemBase::GetNewID() {
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  qry.SQL().Add(Format(u"select Max(%s) MaxFld from %s", {FIDName, CompanyContext().GetQualifiedTblName(FTableName)}));
  qry.Open();
  const TField* f = qry.FieldByName(u"MaxFld");
  const int32_t max = qry.Eof() || f->IsNull() ? 0 : f->AsInteger();
  qry.Close();
  // A table already holding MaxLong has no next key; raising here keeps the addition from running
  // past it.
  if (max == MaxLong) throw EIntOverflow(u"Integer overflow");
  return max + 1;
}

// A code outside the enumeration counts as salary: 0 and 7 both give the salary character, 1 the
// bonus one.
String TImpItemBase::StoredBonusDiv(int16_t BonusDiv) const {
  return BonusDivToCode(static_cast<uint8_t>(RecCodeToBonusDiv(BonusDiv, bdSalary)));
}

// The SQL text matters only on the first call for a given query; later calls just bind new values
// to the prepared statement. One object must therefore keep to one overload of each test and to
// unchanged names.
int32_t TImpItemBase::CountOf(std::unique_ptr<TwzQuery>& qry, const String& sql, int32_t MemID, const String* BonusDiv,
                              int32_t ID, bool history) {
  if (!qry) {
    qry = std::make_unique<TwzQuery>();
    qry->SetDatabaseName(FDBName);
    qry->SQL().Add(sql);
    qry->Prepare();
  }
  // Binding follows the column name, not the overload called, so the tests by ID alone go with an
  // empty FMemIDName.
  if (!FMemIDName.empty()) qry->ParamByName(u"MEMID").SetAsInteger(MemID);
  if (BonusDiv != nullptr) qry->ParamByName(u"BONUSDIV").SetAsString(*BonusDiv);
  qry->ParamByName(u"ID").SetAsInteger(ID);
  if (history) {
    qry->ParamByName(u"RenewNo").SetAsInteger(RenewNo());
    qry->ParamByName(u"MaxLong").SetAsInteger(MaxLong);
  }
  qry->Open();
  const int32_t cnt = qry->FieldByName(u"Cnt")->AsInteger();
  qry->Close();
  return cnt;
}

bool TImpItemBase::IsNewID(int32_t ID) {
  return CountOf(FQryExistID, Format(u"select Count(*) Cnt from %s where %s = :ID", {FTableName, FIDName}), 0, nullptr,
                 ID, false) <= 0;
}

bool TImpItemBase::IsNewID(int32_t MemID, int32_t ID) {
  return CountOf(
             FQryExistID,
             Format(u"select Count(*) Cnt from %s where %s = :MEMID and %s = :ID", {FTableName, FMemIDName, FIDName}),
             MemID, nullptr, ID, false) <= 0;
}

bool TImpItemBase::IsNewID(int32_t MemID, int16_t BonusDiv, int32_t ID) {
  const String code = StoredBonusDiv(BonusDiv);
  return CountOf(FQryExistID,
                 Format(u"select Count(*) Cnt from %s where %s = :MEMID and %s = :BONUSDIV and %s = :ID",
                        {FTableName, FMemIDName, FBonusName, FIDName}),
                 MemID, &code, ID, false) <= 0;
}

// With a renew number of 5, a current row begun at 3 needs history and one begun at 5 does not.
// Once MakeHistory has appended a copy beginning at 5, further changes in the same generation find
// nothing to close.
bool TImpItemBase::NeedHistory(int32_t ID) {
  return CountOf(FQryNeedHist,
                 Format(u"select Count(*) Cnt from %s where %s = :ID and %s < :RenewNo and %s = :MaxLong",
                        {FTableName, FIDName, FBeginName, FExtractName}),
                 0, nullptr, ID, true) > 0;
}

bool TImpItemBase::NeedHistory(int32_t MemID, int32_t ID) {
  return CountOf(FQryNeedHist,
                 Format(u"select Count(*) Cnt from %s where %s = :MEMID and %s = :ID and %s < :RenewNo and "
                        u"%s = :MaxLong",
                        {FTableName, FMemIDName, FIDName, FBeginName, FExtractName}),
                 MemID, nullptr, ID, true) > 0;
}

bool TImpItemBase::NeedHistory(int32_t MemID, int16_t BonusDiv, int32_t ID) {
  const String code = StoredBonusDiv(BonusDiv);
  return CountOf(FQryNeedHist,
                 Format(u"select Count(*) Cnt from %s where %s = :MEMID and %s = :BONUSDIV and %s = :ID and "
                        u"%s < :RenewNo and %s = :MaxLong",
                        {FTableName, FMemIDName, FBonusName, FIDName, FBeginName, FExtractName}),
                 MemID, &code, ID, true) > 0;
}

bool TImpItemBase::MakeHistory(int32_t ID, bool CopyRow) {
  if (!NeedHistory(ID)) return false;
  TStringList sel;
  sel.Add(Format(u"select * from %s", {FTableName}));
  sel.Add(u"where");
  sel.Add(Format(u"%s.%s = %d and", {FTableName, FIDName, ID}));
  sel.Add(Format(u"%s.%s = %d", {FTableName, FExtractName, MaxLong}));
  // The two MaxLong arguments say that the key has neither a bonus nor a member column. The select
  // is used only when CopyRow is set; the update builds its own key.
  CloseCurrentRow(sel, ID, MaxLong, MaxLong, CopyRow);
  return true;
}

bool TImpItemBase::MakeHistory(int32_t MemID, int32_t ID, bool CopyRow) {
  if (!NeedHistory(MemID, ID)) return false;
  TStringList sel;
  sel.Add(Format(u"select * from %s", {FTableName}));
  sel.Add(u"where");
  sel.Add(Format(u"%s.%s = %d     and", {FTableName, FMemIDName, MemID}));
  sel.Add(Format(u"%s.%s = %d     and", {FTableName, FIDName, ID}));
  sel.Add(Format(u"%s.%s = %d", {FTableName, FExtractName, MaxLong}));
  CloseCurrentRow(sel, ID, MaxLong, MemID, CopyRow);
  return true;
}

// CopyRow comes before ID here, unlike in the other overloads. Swapped arguments would still
// compile, since bool and int convert into each other.
bool TImpItemBase::MakeHistory(int32_t MemID, int16_t BonusDiv, bool CopyRow, int32_t ID) {
  if (!NeedHistory(MemID, BonusDiv, ID)) return false;
  TStringList sel;
  sel.Add(Format(u"select * from %s", {FTableName}));
  sel.Add(u"where");
  sel.Add(Format(u"%s.%s = %d     and", {FTableName, FMemIDName, MemID}));
  sel.Add(Format(u"%s.%s = '%s' and", {FTableName, FBonusName, StoredBonusDiv(BonusDiv)}));
  sel.Add(Format(u"%s.%s = %d     and", {FTableName, FIDName, ID}));
  sel.Add(Format(u"%s.%s = %d", {FTableName, FExtractName, MaxLong}));
  // BonusDiv goes on as the record code; CloseCurrentRow converts it to the stored character
  // itself.
  CloseCurrentRow(sel, ID, BonusDiv, MemID, CopyRow);
  return true;
}

void TImpItemBase::CloseCurrentRow(const TStringList& Select, int32_t ID, int32_t BonusDiv, int32_t MemID,
                                   bool CopyRow) {
  if (CopyRow) {
    TwzQuery qry;
    qry.SetDatabaseName(FDBName);
    // The row is edited and appended through the result set, which needs a live query.
    qry.SetRequestLive(true);
    qry.SQL().Assign(Select);
    qry.Prepare();
    qry.Open();
    qry.First();
    if (!qry.Eof()) {
      TssArray items;
      items.SetIsOwner(true);
      ReadDBItems(qry, items, false);
      // One set of items serves both writes, so the order counts. With RenewNo 5, a row from 3 to
      // MaxLong is first posted as 3 to 5; the items then become 5 to MaxLong and are appended,
      // with the other columns unchanged.
      FindDBItems(items, FExtractName)->NumDt().SetAsInteger(RenewNo());
      qry.Edit();
      WriteDBItems(qry, items);
      qry.Post();
      FindDBItems(items, FBeginName)->NumDt().SetAsInteger(RenewNo());
      FindDBItems(items, FExtractName)->NumDt().SetAsInteger(MaxLong);
      qry.Append();
      WriteDBItems(qry, items);
      qry.Post();
    }
    qry.Close();
    qry.UnPrepare();
    return;
  }
  TEditSql edit;
  edit.SetTableName(FTableName);
  edit.JudgeSQLServer(FDBName);
  if (MemID != MaxLong) edit.AddKey(FMemIDName, MemID);
  if (BonusDiv != MaxLong) edit.AddKey(FBonusName, StoredBonusDiv(static_cast<int16_t>(BonusDiv)), false);
  edit.AddKey(FIDName, ID);
  // FExtractName is both key and new value: the key picks the row still at MaxLong, so rows closed
  // earlier under the same ID keep their generation.
  edit.AddKey(FExtractName, MaxLong);
  edit.AddItem(FExtractName, RenewNo());
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  edit.SetUpdateSql(qry.SQL());
  qry.ExecSQL();
}

void TImpItemBase::SetNumValue(int32_t Value, TWzNum& Num) {
  // Clearing first keeps the previous record's value from surviving in a reused holder.
  Num.Clear();
  if (Value != NoValueInt) Num.SetAsInteger(Value);
}

void TImpItemBase::SetNumValue(TWzNum& Num, Currency Value) {
  Num.Clear();
  if (Value.Raw() != NoValueCurrRaw) Num.SetAsCurrency(Value);
}

void TImpItemBase::SetDateValue(int32_t YMD, TssDate& Date) {
  Date.Clear();
  if (YMD != 0) Date.SetDateTime(WZInfo_Func::YMDToDate(YMD));
}

}  // namespace wz
