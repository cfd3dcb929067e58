#pragma once
// What the readers and writers need of the selected company. The company state above implements
// it and registers it at library start-up; a test that drives the readers directly registers a
// context of its own.
#include <cstdint>

#include "platform/rtl/string.h"
#include "records/codes/link_codes.h"

namespace wz {

class TKDN_List;

class TCompanyContext {
public:
  virtual ~TCompanyContext() = default;

  // The selected company's database ("" while none is selected).
  virtual String NowDBPath() = 0;
  // The database of the statutory tables and the prefectures (the common file on Firebird).
  virtual String ComDBPath() = 0;
  // The suite's temporary folder for the selected company (shared by companies on Firebird).
  virtual String TmpPath() = 0;
  // The system kind of the installed edition: 0-1 and 3-4 Firebird, 2 and 5 the server editions.
  virtual int32_t SysKind() const = 0;
  virtual int32_t NowKanyoCD() const = 0;
  // The table name as statements must write it ("dbo." before it on the server editions).
  virtual String GetQualifiedTblName(const String& tbl) const = 0;
  // True when the company stores working times as hours.minutes (7.30), so the records' decimal
  // hours are converted on the way in and out. REQUIRES: a company is selected.
  virtual bool TreatAsTime60() = 0;
  // The link system's answers for a company; False and 0 when it cannot be asked.
  virtual bool IsUseLink(int32_t kanyoCD, TKDN_SystemType systemType) = 0;
  virtual int32_t GetCodeKind(int32_t kanyoCD, TKDN_MasterType masterType) = 0;

  // What the employee facade asks of the company state beyond its database. The defaults answer
  // for a context without a company state: no processing year, pay-month base, nothing to do.
  // The calendar year of the processing year; 0 when the company has none.
  virtual int32_t ProcessingYear() { return 0; }
  // The year-end adjustment goes by pay dates rather than pay months.
  virtual bool NenchoIsPaydateBase() { return false; }
  // Marks the web identifier of a deleted employee as no one's.
  virtual void DeleteWebStfId(int32_t /*stfID*/) {}
  // Every current department (TWZ_CLSS_Rec items, added) without moving the link system's progress.
  virtual void GetClssListNoWaitPos(TKDN_List& /*list*/) {}
  // One step of the link system's wait dialog.
  virtual void IncWaitPos() {}

  static bool IsServerKind(int32_t sysKind) { return sysKind == 2 || sysKind == 5; }
};

// The registered context, not owned; nullptr takes it away again.
void RegisterCompanyContext(TCompanyContext* context);
// REQUIRES: a context is registered (raises Exception otherwise).
TCompanyContext& CompanyContext();

}  // namespace wz
