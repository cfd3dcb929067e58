#pragma once
// Writers of an employee's sub-record lists kept with history: the records the readers make,
// written back item by item.
#include "records/staff/staff_sub_rows.h"

namespace wz {

class TImpStfPayWay : public TImpStfHistoryList {
public:
  explicit TImpStfPayWay(String vDBName);
};

// Every insert also gives the member its web ID; a deleted member's row is kept, closed.
class TImpStfFamily : public TImpStfHistoryList {
public:
  explicit TImpStfFamily(String vDBName);

protected:
  void AfterInsert(const uint8_t* rec) override;
  void DeleteCurrentRow(uint8_t* item) override;

private:
  void AddWebFuyoID(int32_t MemID, int32_t ID);
};

class TImpStfTukin : public TImpStfHistoryList {
public:
  explicit TImpStfTukin(String vDBName);
};

class TImpStfCapacity : public TImpStfHistoryList {
public:
  explicit TImpStfCapacity(String vDBName);
};

class TImpStfWorkHistory : public TImpStfHistoryList {
public:
  explicit TImpStfWorkHistory(String vDBName);
};

}  // namespace wz
