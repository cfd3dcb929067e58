/*
 * Turns a host record into a table row that also carries the two generation numbers, and stores it
 * by one shared rule. Each Execute builds a local row, either a copy of the record or a wider
 * struct filled field by field, and hands its bytes to WriteByHistoryRule. That method looks up
 * the key and generation columns by name in the table given to the constructor, stamps them and
 * chooses insert or update. The row is reached only as raw bytes, so struct and column table must
 * agree.
 */
#include "records/masters/imp_master.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "records/base/exp_item_base.h"
#include "records/masters/master_columns.h"

namespace wz {

namespace {

template <std::size_t N, std::size_t M>
void CopyText(const char16_t (&from)[N], char16_t (&to)[M]) {
  static_assert(N == M);
  std::copy(std::begin(from), std::end(from), std::begin(to));
}

// A text is written up to its terminator, and without one with all N + 1 characters of its field.
TSubColumns WholeTextFields(TSubColumns cols) {
  // cols is a copy, so the shared table is untouched: a bank's KANJI gets 21 here while its
  // readers still see 20.
  for (TSubColumn& c : cols)
    if (c.Field.Conv == fcText) ++c.Field.Capacity;
  return cols;
}

}  // namespace

TImpMaster::TImpMaster(String vDBName, String Table, String KeyName, const TSubColumns& Cols, std::size_t RowSize)
    : TImpStfSubBase(std::move(vDBName), std::move(Table), WholeTextFields(Cols), RowSize) {
  SetIDName(KeyName);
}

void TImpMaster::WriteByHistoryRule(uint8_t* row) {
  const std::size_t key = IndexOf(FIDName.c_str());
  const std::size_t begin = IndexOf(u"BEGINNO");
  const std::size_t extract = IndexOf(u"EXTRACTNO");
  const int32_t K = IntAt(row, key);
  SetIntAt(row, begin, RenewNo());
  // MaxLong marks the row as current, the state the readers select on.
  SetIntAt(row, extract, MaxLong);
  if (IsNewID(K)) {
    // The key the host passed is not used for a new row.
    SetIntAt(row, key, GetNewID());
    WriteRow(row, TSubWriteMode::Insert, {}, false);
  } else if (MakeHistory(K, false)) {
    // The key stays K, so the new generation follows the closed one under the same ID.
    WriteRow(row, TSubWriteMode::Insert, {}, false);
  } else {
    WriteRow(row, TSubWriteMode::Update, {key}, true);
  }
}

TImpTown::TImpTown(String vDBName)
    : TImpMaster(std::move(vDBName), u"TOWN", u"ID", TownRowColumns(), sizeof(TTownRow)) {}

bool TImpTown::Execute(TWZ_TOWN_Rec& Rec) {
  // The zeros hold the places of BeginNo and ExtractNo until WriteByHistoryRule sets them.
  TTownRow row{Rec.ID, 0, 0, Rec.CD, {}};
  CopyText(Rec.Name, row.Name);
  WriteByHistoryRule(reinterpret_cast<uint8_t*>(&row));
  return true;
}

TImpBank::TImpBank(String vDBName)
    : TImpMaster(std::move(vDBName), u"GINKO", u"ID", BankColumns(), sizeof(TWZ_BANK_Rec)) {}

bool TImpBank::Execute(TWZ_BANK_Rec& Rec) {
  TWZ_BANK_Rec row = Rec;
  WriteByHistoryRule(reinterpret_cast<uint8_t*>(&row));
  return true;
}

TImpBankBranch::TImpBankBranch(String vDBName)
    : TImpMaster(std::move(vDBName), u"SHITEN", u"BRANCHID", BankBranchColumns(), sizeof(TWZ_BANKBRANCH_Rec)) {}

bool TImpBankBranch::Execute(TWZ_BANKBRANCH_Rec& Rec) {
  TWZ_BANKBRANCH_Rec row = Rec;
  WriteByHistoryRule(reinterpret_cast<uint8_t*>(&row));
  return true;
}

TImpShikaku::TImpShikaku(String vDBName)
    : TImpMaster(std::move(vDBName), u"SHIKAKU", u"ID", ShikakuRowColumns(), sizeof(TShikakuRow)) {}

bool TImpShikaku::Execute(TWZ_SHIKAKU_Rec& Rec) {
  TShikakuRow row{Rec.ID, Rec.CD, 0, 0, {}, Rec.Point};
  CopyText(Rec.Name, row.Name);
  WriteByHistoryRule(reinterpret_cast<uint8_t*>(&row));
  return true;
}

}  // namespace wz
