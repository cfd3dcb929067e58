#pragma once
// Writers of an employee's salary-item values (salary only) and breakdown values, kept with
// history by pay generation and keyed by the employee and the item.
#include <memory>

#include "records/base/imp_item_base.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

class TKDN_List;
class TEditSql;

class TImpStfSalaryItem : public TImpItemBase {
public:
  explicit TImpStfSalaryItem(String vDBName);
  ~TImpStfSalaryItem() override;
  // Every TWZ_StfStKomoku_Rec of the list, in list order. False.
  bool Execute(TKDN_List& lst);

private:
  void WriteRow(const TWZ_StfStKomoku_Rec& rec, bool insert);
  std::unique_ptr<TWzNum> FNum;
};

class TImpStfSalaryUchiItem : public TImpItemBase {
public:
  explicit TImpStfSalaryUchiItem(String vDBName);
  ~TImpStfSalaryUchiItem() override;
  // Every TWZ_StfStKomokuUchi_Rec of the list, in list order. False.
  bool Execute(TKDN_List& lst);

private:
  void WriteRow(const TWZ_StfStKomokuUchi_Rec& rec, bool insert);
  std::unique_ptr<TWzNum> FNum;
};

// The stored ITEMDIV of a record code: empty (NULL) for "none" and any code outside 0 to 3.
String StoredItemDiv(int16_t ItemDiv);

}  // namespace wz
