/*
 * Reads master tables row by row into a host's list. GetList drives the work: the virtual
 * BuildSelectSql supplies the statement, and the virtual AddRowToList turns each row into a record
 * through a column table and appends it. TExpMasterTable serves masters that differ only in table,
 * order, columns and record size; its subclasses override the statement where a join, a second
 * sort column or a different row filter is needed. TExpTown has its own row step, which adds a
 * looked-up prefecture name.
 */
#include "records/masters/exp_master.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/data/field.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_list.h"
#include "records/base/record_fields.h"
#include "records/masters/master_columns.h"
#include "records/masters/town_search.h"
#include "records/staff/staff_record_fields.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/master_records.h"

namespace wz {

// With a null list the rows are still read and converted, but nothing is stored. An empty table
// also returns true, with the list cleared.
bool TExpMaster::GetList(TKDN_List* lst) {
  if (lst != nullptr) lst->Clear();
  TwzQuery qry;
  qry.SetDatabaseName(FDBName);
  BuildSelectSql(qry.SQL());
  qry.Open();
  qry.First();
  while (!qry.Eof()) {
    AddRowToList(qry, lst);
    qry.Next();
  }
  qry.Close();
  return true;
}

void TExpMaster::AddCurrentRowsSql(TStringList& SQL, const char16_t* Table, const char16_t* Order) {
  // MaxLong in Extractno marks the current row, so closed generations stay out of the list.
  SQL.Add(Format(u"Select * from %s where Extractno = %d order by %s", {Table, MaxLong, Order}));
}

// Cells are found by name, so the statement must deliver every name in Cols, as a column or an
// alias, in whatever order. Rec must be large enough for each field that Cols describes.
void TExpMaster::CopyRow(TwzQuery& Query, const TSubColumns& Cols, uint8_t* Rec) {
  for (std::size_t i = 0; i < Cols.size(); ++i)
    FieldToRecord(Cols[i].Field, static_cast<int>(i), Cols[i].DataType, *Query.FieldByName(Cols[i].Name), Rec);
}

void TExpMaster::AddRecord(TKDN_List* List, const uint8_t* Rec, std::size_t RecSize) {
  if (List == nullptr) return;
  // The list copies its own item size from the address it is given.
  std::vector<uint8_t> item(std::max(RecSize, static_cast<std::size_t>(List->Size())));
  // The buffer starts as zeros and has the larger of the two sizes. A 40-byte record in a 64-byte
  // item ends in 24 zero bytes; for a 32-byte item the list takes the first 32 bytes.
  std::memcpy(item.data(), Rec, RecSize);
  List->Add(item.data());
}

// ---- TExpTown ----

TExpTown::TExpTown(String vDBName, String ComPath, String TmpPath)
    : TExpMaster(vDBName), FTownSearch(std::make_unique<TTownSearchCtrl>(vDBName, ComPath, TmpPath)) {}

// Deleting the owned search object needs the complete TTownSearchCtrl, which is known here.
TExpTown::~TExpTown() = default;

void TExpTown::BuildSelectSql(TStringList& SQL) { AddCurrentRowsSql(SQL, u"TOWN", u"CD"); }

void TExpTown::AddRowToList(TwzQuery& Query, TKDN_List* List) {
  TWZ_TOWN_Rec rec{};
  auto* bytes = reinterpret_cast<uint8_t*>(&rec);
  // This must come before the prefecture lookup, which uses the CD it fills in.
  CopyRow(Query, TownColumns(), bytes);
  // A town without a code has no prefecture; its name stays empty rather than ending the list.
  if (rec.CD != NoValueInt) SetStrField(rec.PrefectureName, FTownSearch->GetPrefectureName(rec.CD));
  AddRecord(List, bytes, sizeof rec);
}

// ---- the masters of one table ----

TExpMasterTable::TExpMasterTable(String vDBName, const char16_t* Table, const char16_t* Order, const TSubColumns& Cols,
                                 std::size_t RecSize)
    : TExpMaster(std::move(vDBName)), FTable(Table), FOrder(Order), FCols(Cols), FRecSize(RecSize) {}

void TExpMasterTable::BuildSelectSql(TStringList& SQL) { AddCurrentRowsSql(SQL, FTable, FOrder); }

void TExpMasterTable::AddRowToList(TwzQuery& Query, TKDN_List* List) {
  // The bytes start as zeros, so parts of the record that no column fills stay zero.
  std::vector<uint8_t> rec(FRecSize);
  CopyRow(Query, FCols, rec.data());
  AddRecord(List, rec.data(), FRecSize);
}

// The column table and the record size must describe the same layout, because fields are written
// into plain bytes. SecColumns also serves TWZ_JIGYOSHO_Rec and TWZ_GQSWKSEC_Rec, so a change to
// it or to one of these records affects all three.
TExpSec::TExpSec(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"BUKA", u"CD", SecColumns(), sizeof(TWZ_SEC_Rec)) {}
TExpSaSys::TExpSaSys(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"STAIKEI", u"CD", PaySysColumns(), sizeof(TWZ_SASYS_Rec)) {}
TExpBoSys::TExpBoSys(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"BTAIKEI", u"CD", PaySysColumns(), sizeof(TWZ_BOSYS_Rec)) {}
TExpShokushu::TExpShokushu(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"SHOKUSHU", u"CD", JobColumns(), sizeof(TWZ_SHOKUSHU_Rec)) {}
TExpShokukai::TExpShokukai(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"SHOKUKAI", u"CD", JobColumns(), sizeof(TWZ_SHOKUKAI_Rec)) {}
TExpShikaku::TExpShikaku(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"SHIKAKU", u"CD", ShikakuColumns(), sizeof(TWZ_SHIKAKU_Rec)) {}
TExpBank::TExpBank(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"GINKO", u"CD", BankColumns(), sizeof(TWZ_BANK_Rec)) {}
TExpJigyosho::TExpJigyosho(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"JIGYOSHO", u"CD", SecColumns(), sizeof(TWZ_JIGYOSHO_Rec)) {}
TExpGqSwkSec::TExpGqSwkSec(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"GQSWKSEC", u"CD", SecColumns(), sizeof(TWZ_GQSWKSEC_Rec)) {}

TExpBankBranch::TExpBankBranch(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"SHITEN", u"BANKID", BankBranchColumns(), sizeof(TWZ_BANKBRANCH_Rec)) {}

// Sorts by bank first and by branch code within each bank.
void TExpBankBranch::BuildSelectSql(TStringList& SQL) {
  SQL.Add(
      Format(u"Select * from %s where Extractno = %d order by %s,%s", {u"SHITEN", MaxLong, u"BANKID", u"BRANCHCD"}));
}

TExpMotoBank::TExpMotoBank(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"FURIGIN", u"LNO", MotoBankColumns(), sizeof(TWZ_MOTOBANK_Rec)) {}

void TExpMotoBank::BuildSelectSql(TStringList& SQL) {
  // Each entry is table, column and alias. CopyRow looks cells up by the alias, so it must match
  // the name in MotoBankColumns; without aliases the two KANJI columns would share one name.
  static constexpr const char16_t* kColumns[][3] = {
      {u"FURIGIN", u"ID", u"ID"},
      {u"FURIGIN", u"LNO", u"LNO"},
      {u"GINKO", u"KANJI", u"BankName"},
      {u"SHITEN", u"KANJI", u"BranchName"},
      {u"FURIGIN", u"DEPOSITITEM", u"Deposit"},
      {u"FURIGIN", u"ACCOUNTNO", u"AccountNo"},
  };
  SQL.Add(u"select");
  for (std::size_t i = 0; i < std::size(kColumns); ++i)
    SQL.Add(Format(u"%s.%s ", {kColumns[i][0], kColumns[i][1]}) + u"as " + kColumns[i][2] +
            (i + 1 < std::size(kColumns) ? u"," : u""));
  SQL.Add(u"from");
  SQL.Add(u"FURIGIN, GINKO, SHITEN");
  SQL.Add(u"where");
  // All three tables are held to their current rows. Without this, a bank with three generations
  // would list its account three times.
  for (const char16_t* table : {u"GINKO", u"SHITEN", u"FURIGIN"})
    SQL.Add(Format(u"%s.EXTRACTNO = %d and", {table, MaxLong}));
  // This is an inner join: an account appears only if both its bank and its branch have a current
  // row.
  SQL.Add(u"FURIGIN.BANKID = GINKO.ID and");
  SQL.Add(u"FURIGIN.BRANCHID = SHITEN.BRANCHID");
  SQL.Add(u"order by");
  SQL.Add(u"FURIGIN.LNO");
}

TExpYukyuGivePattern::TExpYukyuGivePattern(String vDBName)
    : TExpMasterTable(std::move(vDBName), u"YKGIVPAT", u"YUKYUPATTERNCD", YukyuGivePatternColumns(),
                      sizeof(TWZ_YUKYUGIVEPATTERN_Rec)) {}

// There is no Extractno condition here, so every row of the table is listed. The three columns
// must cover the names in YukyuGivePatternColumns.
void TExpYukyuGivePattern::BuildSelectSql(TStringList& SQL) {
  SQL.Add(u"select");
  SQL.Add(u"YUKYUPATTERNID, YUKYUPATTERNCD, YUKYUPATTERNNAME");
  SQL.Add(u"from");
  SQL.Add(u"YKGIVPAT");
  SQL.Add(u"order by");
  SQL.Add(u"YUKYUPATTERNCD");
}

}  // namespace wz
