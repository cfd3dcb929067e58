#pragma once
// Exported functions of the exclusive-use declarations and the work tables of the server
// editions: stored procedures on the company connection (system kinds 2 and 5). On the other
// kinds a declaration answers null, a release does nothing, WZ_NEEDRELOAD and the work-table
// calls answer False and WZ_GETLOADTIME 0; WZ_ISSAMESTAFF is made on every kind and fails on the
// Firebird kinds with the data-access error. Plain C calling convention of the platform with
// fixed-width types; Boolean is one byte. Exceptions of the library pass to the host unchanged.
// A NULL text is the empty text and a NULL Birthday the empty date.
#include <cstdint>

#include "wzeinfo/exclude_user.h"
#include "wzeinfo/export.h"
#include "wzeinfo/ss_date.h"

namespace wz {}

extern "C" {

// Declarations: null when granted, else the library's one TExcludeUserDll filled with the
// workstation, user and process that hold the use (the host must not free it).
WZ_EXPORT wz::TExcludeUserDll* WZ_DECLAREEXECPROCESS(int32_t ProcessID, int32_t SubProcessID);
WZ_EXPORT wz::TExcludeUserDll* WZ_DECLAREUSEDATA(int32_t UseSaSysID, int32_t UseBoSysID, int32_t UseStfID);
WZ_EXPORT wz::TExcludeUserDll* WZ_DECLAREUSETOWNDATA(int32_t UseTownID);
WZ_EXPORT void WZ_UNDECLAREEXECPROCESS(void);
WZ_EXPORT void WZ_UNDECLAREUSEDATA(int32_t UseSaSysID, int32_t UseBoSysID, int32_t UseStfID);
WZ_EXPORT void WZ_UNDECLAREUSETOWNDATA(int32_t UseTownID);

// Load times: the date-time a table last changed (0 for none); whether a table loaded at
// LoadTime must be loaded again.
WZ_EXPORT void WZ_CHGSTFHEAD(void);
WZ_EXPORT double WZ_GETLOADTIME(const char16_t* TblName);
WZ_EXPORT bool WZ_NEEDRELOAD(const char16_t* TblName, double LoadTime);

// Work tables of the master imports; True when the server did the work.
WZ_EXPORT bool WZ_WORKTMPBANK(const char16_t* Proc, int32_t UserID, int32_t Code);
WZ_EXPORT bool WZ_WORKTMPSHITEN(const char16_t* Proc, int32_t UserID, int32_t BankID, int32_t Code);
WZ_EXPORT bool WZ_WORKTMPSHIKAKU(const char16_t* Proc, int32_t UserID, int32_t Code);
WZ_EXPORT bool WZ_WORKTMPSTAFF(const char16_t* Proc, int32_t UserID, int32_t StfNo);

// True when the server knows an employee of that name and birthday.
WZ_EXPORT bool WZ_ISSAMESTAFF(const char16_t* StfName, const wz::TssDate* Birthday);

}  // extern "C"
