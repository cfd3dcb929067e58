#pragma once
// Reader of the head list: the short form of every current employee whose department and pay
// system have current rows.
#include "records/base/exp_item_base.h"
#include "wzeinfo/staff_records.h"

namespace wz {

class TKDN_List;
class TStringList;

class TExpStaffHead : public TExpItemBase {
public:
  using TExpItemBase::TExpItemBase;
  // Both clear lst first and add one TWZ_StaffHead_Rec per row in the database's order.
  bool GetAllList(TKDN_List& lst);
  // Only the employees marked as changed for the link system (UPDKDN "1").
  bool GetUpdList(TKDN_List& lst);

  static void BuildSql(TStringList& sql, bool updatedOnly);

private:
  bool GetList(TKDN_List& lst, bool updatedOnly);
};

}  // namespace wz
