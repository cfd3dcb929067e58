#pragma once
// Readers of the master tables: each fills the host's list with one record per current row, in code
// order, after clearing it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "records/base/exp_item_base.h"
#include "records/staff/staff_sub_rows.h"

namespace wz {

class TKDN_List;
class TStringList;
class TTownSearchCtrl;
class TwzQuery;

class TExpMaster : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  virtual ~TExpMaster() = default;

  // Clears the list, then adds one record per row; True. Database errors propagate (the list keeps
  // what was added before). A nil list is left alone.
  bool GetList(TKDN_List* lst);

  // Adds the record of RecSize bytes; a list of another item size gets its own size, zero-padded.
  // Nothing for a nil list.
  static void AddRecord(TKDN_List* List, const uint8_t* Rec, std::size_t RecSize);

protected:
  virtual void BuildSelectSql(TStringList& SQL) = 0;
  // Copies the current row into the master's record and adds it to the list (nothing for nil).
  virtual void AddRowToList(TwzQuery& Query, TKDN_List* List) = 0;

  // "Select * from <table> where Extractno = 2147483647 order by <order>".
  static void AddCurrentRowsSql(TStringList& SQL, const char16_t* Table, const char16_t* Order);
  // The row's columns into their fields of a zeroed record.
  static void CopyRow(TwzQuery& Query, const TSubColumns& Cols, uint8_t* Rec);
};

// Municipalities (TOWN) into TWZ_TOWN_Rec, each with its prefecture's name.
class TExpTown : public TExpMaster {
public:
  // The town-search object serves the prefecture names: TOWN of vDBName, "prefect" of ComPath.
  TExpTown(String vDBName, String ComPath, String TmpPath);
  ~TExpTown() override;

protected:
  void BuildSelectSql(TStringList& SQL) override;
  void AddRowToList(TwzQuery& Query, TKDN_List* List) override;

private:
  std::unique_ptr<TTownSearchCtrl> FTownSearch;
};

// A master read with the current-rows statement and a fixed column table.
class TExpMasterTable : public TExpMaster {
public:
  TExpMasterTable(String vDBName, const char16_t* Table, const char16_t* Order, const TSubColumns& Cols,
                  std::size_t RecSize);

protected:
  void BuildSelectSql(TStringList& SQL) override;
  void AddRowToList(TwzQuery& Query, TKDN_List* List) override;

  const char16_t* FTable;
  const char16_t* FOrder;
  const TSubColumns& FCols;
  std::size_t FRecSize;
};

// Departments (BUKA) into TWZ_SEC_Rec.
class TExpSec : public TExpMasterTable {
public:
  explicit TExpSec(String vDBName);
};
// Salary pay systems (STAIKEI) into TWZ_SASYS_Rec.
class TExpSaSys : public TExpMasterTable {
public:
  explicit TExpSaSys(String vDBName);
};
// Bonus pay systems (BTAIKEI) into TWZ_BOSYS_Rec.
class TExpBoSys : public TExpMasterTable {
public:
  explicit TExpBoSys(String vDBName);
};
// Job kinds (SHOKUSHU) into TWZ_SHOKUSHU_Rec.
class TExpShokushu : public TExpMasterTable {
public:
  explicit TExpShokushu(String vDBName);
};
// Job grades (SHOKUKAI) into TWZ_SHOKUKAI_Rec.
class TExpShokukai : public TExpMasterTable {
public:
  explicit TExpShokukai(String vDBName);
};
// Qualifications (SHIKAKU) into TWZ_SHIKAKU_Rec.
class TExpShikaku : public TExpMasterTable {
public:
  explicit TExpShikaku(String vDBName);
};
// Banks (GINKO) into TWZ_BANK_Rec.
class TExpBank : public TExpMasterTable {
public:
  explicit TExpBank(String vDBName);
};
// Branches of every bank (SHITEN) into TWZ_BANKBRANCH_Rec, by bank ID and branch code.
class TExpBankBranch : public TExpMasterTable {
public:
  explicit TExpBankBranch(String vDBName);

protected:
  void BuildSelectSql(TStringList& SQL) override;
};
// Establishments (JIGYOSHO) into TWZ_JIGYOSHO_Rec.
class TExpJigyosho : public TExpMasterTable {
public:
  explicit TExpJigyosho(String vDBName);
};
// The accounting product's journal departments (GQSWKSEC) into TWZ_GQSWKSEC_Rec.
class TExpGqSwkSec : public TExpMasterTable {
public:
  explicit TExpGqSwkSec(String vDBName);
};
// The company's paying accounts (FURIGIN) whose bank and branch have current rows, with their
// names, into TWZ_MOTOBANK_Rec, by line number.
class TExpMotoBank : public TExpMasterTable {
public:
  explicit TExpMotoBank(String vDBName);

protected:
  void BuildSelectSql(TStringList& SQL) override;
};
// Paid-leave grant patterns (YKGIVPAT, every row) into TWZ_YUKYUGIVEPATTERN_Rec.
class TExpYukyuGivePattern : public TExpMasterTable {
public:
  explicit TExpYukyuGivePattern(String vDBName);

protected:
  void BuildSelectSql(TStringList& SQL) override;
};

}  // namespace wz
