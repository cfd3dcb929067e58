#pragma once
// Exported functions of the employee family: identifiers, the employee record and the head list.
// Plain C calling convention of the platform with fixed-width types; Boolean is one byte. A const
// record is copied by the library and never written; lists are created by the host with the item
// size named here. Exceptions of the library pass to the host unchanged.
// Pointer arguments may not be NULL (EArgumentNilException, before anything is read or written)
// unless the comment of the export says what NULL means.
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstdint>

#include "wzeinfo/export.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/staff_records.h"
#include "wzeinfo/staff_subrecords.h"

extern "C" {

WZ_EXPORT int32_t WZSTAFF_GETNEWSTAFFCODE(void);
WZ_EXPORT int32_t WZSTAFF_GETNEWSTAFFID(void);
// ID or CD receives -1 when there is no such current employee.
WZ_EXPORT bool WZSTAFF_STAFFCODETOID(int32_t CD, int32_t* ID);
WZ_EXPORT bool WZSTAFF_STAFFIDTOCODE(int32_t ID, int32_t* CD);
WZ_EXPORT int32_t WZSTAFF_GETCOUNTSTAFF(wz::TWZ_StaffAP AP);

// AList: items of TWZ_StaffHead_Rec (1396 bytes); cleared first.
WZ_EXPORT void WZSTAFF_GETSTAFFHEADLIST(wz::TWZ_StaffAP AP, wz::TKDN_List* AList);
// AList: items of TWZ_STAFF_Rec (5312 bytes), added without clearing: the head list's fields and
// BukaID (-1 when the department code is no current department's); every other byte 0.
WZ_EXPORT void WZSTAFF_GETSTAFFLIST(wz::TWZ_StaffAP AP, wz::TKDN_List* AList);
// No query object is offered: always a null reference.
WZ_EXPORT void* WZSTAFF_GETSTAFFQUERY(void);
// The settings of the company, the pay system SysID and the department BukaID (below 0: left out,
// zero); the prescribed hours in hours.minutes when the company counts time so. When the pay system
// or the department has no current row, Rec is left as it was.
WZ_EXPORT void WZSTAFF_GETSTFRELINFO(int32_t SysID, int32_t BukaID, wz::TWz_StfRelInfo* Rec);
// Whether the 2018 dependant divisions apply for the two pay systems (-1: none).
WZ_EXPORT bool WZSTAFF_ISUSEFAMILYFUYOUDIV2018(int32_t SaSysID, int32_t BoSysID);

// Deleting an employee. *ErrMsg points to the host's buffer of WZ_CANDELETESTAFF_MSG_CAPACITY
// UTF-16 units (terminator included): the empty text, or the refusal when the employee has pay
// rows of a closed pay date. DELETESTAFFREC removes every row of the employee and checks nothing;
// on the Firebird editions it is one transaction, so a failure leaves every row in place.
inline constexpr int32_t WZ_CANDELETESTAFF_MSG_CAPACITY = 34;
WZ_EXPORT bool WZSTAFF_CANDELETESTAFF(int32_t ID, char16_t** ErrMsg);
WZ_EXPORT bool WZSTAFF_DELETESTAFFREC(int32_t MemID);
// The employee's salary (bonus) rows of the open pay date; the salary rows take the paid leave of
// the calendar row with them.
WZ_EXPORT bool WZSTAFF_DELETESTFSALARY(int32_t MemID);
WZ_EXPORT bool WZSTAFF_DELETESTFBONUS(int32_t MemID);
// The current row of the employee; the no-value markers when there is none. ShoteiTime comes in
// hours.minutes when the company counts time so.
WZ_EXPORT bool WZSTAFF_GETSTAFFREC(int32_t ID, wz::TWZ_STAFF_Rec* Rec);
// Writes the head columns of an existing employee when they changed.
WZ_EXPORT bool WZSTAFF_UPDATESTAFFREC(const wz::TWZ_STAFF_Rec* Rec);
// Writes the whole record; an ID that is no employee's creates one and Rec receives its new ID,
// BeginNo and ExtractNo. Rec's ShoteiTime is turned into decimal hours first.
WZ_EXPORT bool WZSTAFF_UPDATESTFKIHON(wz::TWZ_STAFF_Rec* Rec);
// Sets the employee code (Rec.MemNo) of the employee Rec.ID.
WZ_EXPORT bool WZSTAFF_UPDATESTFMEMNO(const wz::TWZ_StaffHead_Rec* Rec);
// The kana initial of every listed employee (TWZ_StaffHead_Rec items), or of one.
WZ_EXPORT bool WZSTAFF_UPDATESTFINITIALLIST(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTAFFINITIAL(int32_t ID, const char16_t* Initial);  // NULL Initial: the empty text

// An employee's current sub-records, added to AList (not cleared first) in line order; AList holds
// items of the record named. Pay ways are those of BonusDiv (0 salary, 1 bonus) by priority.
WZ_EXPORT void WZSTAFF_GETSTFFAMILYLIST(int32_t MemID, wz::TKDN_List* AList);       // TWZ_StfFamily_Rec
WZ_EXPORT void WZSTAFF_GETSTFCAPACITYLIST(int32_t MemID, wz::TKDN_List* AList);     // TWZ_StfCapacity_Rec
WZ_EXPORT void WZSTAFF_GETSTFWORKHISTORYLIST(int32_t MemID, wz::TKDN_List* AList);  // TWZ_StfWorkHistory_Rec
WZ_EXPORT void WZSTAFF_GETSTFPAYWAYLIST(int16_t BonusDiv, int32_t MemID, wz::TKDN_List* AList);  // TWZ_StfPayWay_Rec
WZ_EXPORT void WZSTAFF_GETSTFTUKINLIST(int32_t MemID, wz::TKDN_List* AList);                     // TWZ_StfTukin_Rec

// Writes every listed item: an ID that is no key makes a new row (the list keeps its ID); rows the
// list does not hold stay. One call is one transaction.
WZ_EXPORT bool WZSTAFF_UPDATESTFPAYWAY(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTFFAMILY(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTFTUKIN(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTFCAPACITY(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTFWORKHISTORY(wz::TKDN_List* AList);
// Removes the listed items from the present state: rows of earlier pay generations are closed and
// kept. A family member's row is always kept, closed, and its item's ExtractNo set to the renew number.
WZ_EXPORT bool WZSTAFF_DELETESTFPAYWAY(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_DELETESTFFAMILY(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_DELETESTFTUKIN(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_DELETESTFCAPACITY(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_DELETESTFWORKHISTORY(wz::TKDN_List* AList);

// Transfers of every employee (TWz_StfIdouItem_Rec), an employee's contacts (TWZ_StfRenraku_Rec),
// added to AList; the calendar row, or both no-value markers when there is none.
WZ_EXPORT void WZSTAFF_GETSTFIDOULIST(wz::TKDN_List* AList);
WZ_EXPORT void WZSTAFF_GETSTFRENRAKULIST(int32_t MemID, wz::TKDN_List* AList);
WZ_EXPORT void WZSTAFF_GETSTFCALINFREC(int32_t MemID, wz::TWZ_StfCalInf_Rec* rec);
// Salary items (TWZ_StfSKomoku_Rec) and payment and deduction breakdown items
// (TWZ_StfSKomokuUchi_Rec) of a pay system; an employee's salary values (TWZ_StfStKomoku_Rec) and
// breakdown values (TWZ_StfStKomokuUchi_Rec). Added to AList.
WZ_EXPORT void WZSTAFF_GETSTFSKOMOKUITEM(int32_t SysID, wz::TKDN_List* AList);
WZ_EXPORT void WZSTAFF_GETSTFSTKOMOKUITEM(int32_t MemID, wz::TKDN_List* AList);
WZ_EXPORT void WZSTAFF_GETSTFSKOMOKUUCHIITEM(int32_t SysID, wz::TKDN_List* AList);
WZ_EXPORT void WZSTAFF_GETSTFSTKOMOKUUCHIITEM(int32_t MemID, wz::TKDN_List* AList);
// The employee has no transfer row yet.
WZ_EXPORT bool WZSTAFF_CANADDSTFIDOU(int32_t ID);

// Salary and breakdown values by the history rule; ItemDiv 4 or outside 0 to 3 stores no division.
WZ_EXPORT bool WZSTAFF_UPDATESTFSALARYITEM(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTFSALARYUCHIITEM(wz::TKDN_List* AList);
// Transfers and contacts: a record overwrites every row of its employee or makes the first.
WZ_EXPORT bool WZSTAFF_UPDATESTFRENRAKU(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTFIDOULIST(wz::TKDN_List* AList);
WZ_EXPORT bool WZSTAFF_UPDATESTFIDOUREC(const wz::TWz_StfIdouItem_Rec* rec);
// Paid-leave hours per day of the employee's existing calendar row.
WZ_EXPORT bool WZSTAFF_UPDATESTFCALINFREC(const wz::TWZ_StfCalInf_Rec* rec);
// Every row of the record's employee.
WZ_EXPORT bool WZSTAFF_DELETESTFRENRAKU(const wz::TWZ_StfRenraku_Rec* rec);
WZ_EXPORT bool WZSTAFF_DELETESTFIDOUREC(const wz::TWz_StfIdouItem_Rec* rec);

}  // extern "C"
