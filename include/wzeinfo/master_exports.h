#pragma once
// Exported functions of the master tables: towns, departments, pay systems, job kinds and grades,
// qualifications, banks and branches, the company's paying accounts, establishments, journal
// departments and paid-leave grant patterns, and the town search of an address. Plain C calling
// convention of the platform with fixed-width types. Lists are created by the host with the item
// size of the record named; a const record is copied by the library and never written. Exceptions
// of the library pass to the host unchanged. A null record raises EArgumentNilException before
// anything is read or written; a null list receives nothing. REQUIRES: a company is open.
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstdint>

#include "wzeinfo/export.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/master_records.h"

extern "C" {

// AList is cleared, then receives the master's current rows by code (branches by bank ID and
// branch code, paying accounts by line number, grant patterns every row by code).
WZ_EXPORT void WZSTAFF_GETTOWNLIST(wz::TKDN_List* AList);              // TWZ_TOWN_Rec
WZ_EXPORT void WZSTAFF_GETSECLIST(wz::TKDN_List* AList);               // TWZ_SEC_Rec
WZ_EXPORT void WZSTAFF_GETSASYSLIST(wz::TKDN_List* AList);             // TWZ_SASYS_Rec
WZ_EXPORT void WZSTAFF_GETBOSYSLIST(wz::TKDN_List* AList);             // TWZ_BOSYS_Rec
WZ_EXPORT void WZSTAFF_GETSHOKUSHULIST(wz::TKDN_List* AList);          // TWZ_SHOKUSHU_Rec
WZ_EXPORT void WZSTAFF_GETSHOKUKAILIST(wz::TKDN_List* AList);          // TWZ_SHOKUKAI_Rec
WZ_EXPORT void WZSTAFF_GETSHIKAKULIST(wz::TKDN_List* AList);           // TWZ_SHIKAKU_Rec
WZ_EXPORT void WZSTAFF_GETMOTOBANKLIST(wz::TKDN_List* AList);          // TWZ_MOTOBANK_Rec
WZ_EXPORT void WZSTAFF_GETBANKLIST(wz::TKDN_List* AList);              // TWZ_BANK_Rec
WZ_EXPORT void WZSTAFF_GETBANKBRANCHLIST(wz::TKDN_List* AList);        // TWZ_BANKBRANCH_Rec
WZ_EXPORT void WZSTAFF_GETJIGYOSHOLIST(wz::TKDN_List* AList);          // TWZ_JIGYOSHO_Rec
WZ_EXPORT void WZSTAFF_GETGQSWKSECLIST(wz::TKDN_List* AList);          // TWZ_GQSWKSEC_Rec
WZ_EXPORT void WZSTAFF_GETYUKYUGIVEPATTERNLIST(wz::TKDN_List* AList);  // TWZ_YUKYUGIVEPATTERN_Rec

// Writes the record by the history rule: an ID (BranchID) that no row has makes a new row with the
// next free one; a row current since before the last closed pay date is kept as history and a new
// current row written; otherwise the current row is changed. The record's own BEGINNO and
// EXTRACTNO are not used.
WZ_EXPORT void WZSTAFF_SETTOWNLIST(const wz::TWZ_TOWN_Rec* Rec);
WZ_EXPORT void WZSTAFF_SETSSHIKAKULIST(const wz::TWZ_SHIKAKU_Rec* Rec);
WZ_EXPORT void WZSTAFF_SETBANKLIST(const wz::TWZ_BANK_Rec* Rec);
WZ_EXPORT void WZSTAFF_SETBANKBRANCHLIST(const wz::TWZ_BANKBRANCH_Rec* Rec);

// The company's towns that an employee's two address lines name (41 characters each; a line is
// read up to its terminator and never past its 41st character; null is an empty line), into AList
// (TWZ_TOWN_Rec, cleared first) with their prefectures.
WZ_EXPORT void WZSTAFF_GETSEARCHTOWNLIST(const char16_t* Address1, const char16_t* Address2, wz::TKDN_List* AList);
// The town the year-end adjustment of local-government code CD reports to: for a designated
// city's ward its city, otherwise the town of CD itself. ID and CD -1 and empty names when the
// company has no such town.
WZ_EXPORT void WZSTAFF_GETNENCHOTOWN(int32_t CD, wz::TWZ_TOWN_Rec* Rec);

}  // extern "C"
