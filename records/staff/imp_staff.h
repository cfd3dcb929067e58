#pragma once
// Writers of the employee master: the whole record, the head columns, the employee code.
#include <memory>

#include "records/base/imp_item_base.h"
#include "wzeinfo/staff_records.h"

namespace wz {

class TWzNum;
class TssDate;
class TEditSql;

class TImpStaff : public TImpItemBase {
public:
  explicit TImpStaff(String vDBName);
  ~TImpStaff() override;
  // A record whose ID is no key becomes a new employee: Rec then receives its new ID, BeginNo and
  // ExtractNo and IsNewStf is True. The result is always False.
  bool Execute(TWZ_STAFF_Rec& Rec, bool& IsNewStf);

private:
  void InsertRow(TWZ_STAFF_Rec& Rec);
  void UpdateRow(const TWZ_STAFF_Rec& Rec);
  void WriteRow(const TWZ_STAFF_Rec& Rec, bool insert);
  void AddWebStfID(int32_t StfID);
  void AddColumn(TEditSql& edit, std::size_t item, const TWZ_STAFF_Rec& Rec);

  std::unique_ptr<TWzNum> FNum;
  std::unique_ptr<TssDate> FDate;
};

// Writes the head columns of an existing employee when any of them differs from the current row.
class TImpStaffHead : public TImpItemBase {
public:
  explicit TImpStaffHead(String vDBName);
  ~TImpStaffHead() override;
  bool Execute(const TWZ_STAFF_Rec& Rec);

  // The change test's statement: counts the current row only when it holds every head value.
  static void BuildChangeSql(TStringList& sql, const TWZ_STAFF_Rec& Rec);
  // The UPDATE of the head columns of the current row; False when there is nothing to write.
  static bool BuildUpdateSql(TStringList& sql, const TWZ_STAFF_Rec& Rec, const String& DBName, TssDate& scratch);

private:
  bool IsChanged(const TWZ_STAFF_Rec& Rec);
  void UpdateHead(TWZ_STAFF_Rec& Rec);

  std::unique_ptr<TWzNum> FNum;
  std::unique_ptr<TssDate> FDate;
};

// Sets the employee code of an existing employee, starting a new generation when due.
class TImpStfMemNo : public TImpItemBase {
public:
  explicit TImpStfMemNo(String vDBName);
  bool Execute(const TWZ_StaffHead_Rec& Rec);

private:
  void UpdateMemNo(const TWZ_StaffHead_Rec& Rec);
};

}  // namespace wz
