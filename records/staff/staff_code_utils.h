#pragma once
// Employee code and ID translation, the kana initial updates and the working-time form of the
// employee and department records.
#include <cstdint>
#include <memory>

#include "platform/rtl/currency.h"
#include "platform/rtl/string.h"
#include "wzeinfo/company_records.h"
#include "wzeinfo/staff_records.h"
#include "wzeinfo/staff_subrecords.h"

namespace wz {

class TKDN_List;
class TwzQuery;

// A new query on DBName with SQL as its only line, opened on its first row.
std::unique_ptr<TwzQuery> OpenStfQuery(const String& DBName, const String& SQL);
void CloseStfQuery(std::unique_ptr<TwzQuery>& Query);

// -1 when there is no current employee with that code or ID, and on any error.
int32_t StfCodeToID(const String& DBName, int32_t Code);
int32_t StfIDToCode(const String& DBName, int32_t ID);

// The kana initial in every row of the employee, current and closed.
bool UpdateStfInitialList(const String& DBName, TKDN_List& AList);
bool UpdateStaffInitial(const String& DBName, int32_t ID, const String& Initial);

// Working time between decimal hours (7.5) and hours.minutes (7.30).
Currency Time100To60(Currency value);
Currency Time60To100(Currency value);
// Decimal hours and hours.minutes, when the company counts time in minutes of 60.
Currency Time100To60IfTime60(Currency Value);
Currency Time60To100IfTime60(Currency Value);
void StaffRecTimeTo60(TWZ_STAFF_Rec& Rec);
void StaffRecTimeTo100(TWZ_STAFF_Rec& Rec);
void ClssRecTimeTo60(TWZ_CLSS_Rec& Rec);
void ClssRecTimeTo100(TWZ_CLSS_Rec& Rec);
// The department's and the pay system's prescribed hours.
void StfRelInfoTimeTo60(TWz_StfRelInfo& Rec);

}  // namespace wz
