#pragma once
// Writers of the employee tables without history, keyed by the employee: a record overwrites every
// row of its employee, or makes the first one.
#include "records/staff/staff_sub_rows.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

// The shared steps of the transfer and contacts writers.
class TImpStfByEmployee : public TImpStfSubBase {
public:
  TImpStfByEmployee(String vDBName, String Table, TSubColumns cols, std::size_t RecSize);
  // Each item in list order, as Execute (rec) does. False.
  bool Execute(TKDN_List& lst);

protected:
  void WriteOne(const uint8_t* rec);
  // Removes every row of the record's employee.
  void DeleteOne(const uint8_t* rec);
};

class TImpStfIdou : public TImpStfByEmployee {
public:
  explicit TImpStfIdou(String vDBName);
  using TImpStfByEmployee::Execute;
  bool Execute(const TWz_StfIdouItem_Rec& rec);
  bool Delete(const TWz_StfIdouItem_Rec& rec);
};

class TImpStfRenraku : public TImpStfByEmployee {
public:
  explicit TImpStfRenraku(String vDBName);
  using TImpStfByEmployee::Execute;
  bool Execute(const TWZ_StfRenraku_Rec& rec);
  bool Delete(const TWZ_StfRenraku_Rec& rec);
};

// Paid-leave hours per day of an existing calendar row; the marker is written as the number it is.
class TImpStfCalInf : public TImpItemBase {
public:
  explicit TImpStfCalInf(String dbName);
  bool Execute(const TWZ_StfCalInf_Rec& rec);
};

}  // namespace wz
