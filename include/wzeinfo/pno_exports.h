#pragma once
// Exported functions of the personal numbers. The numbers themselves live in the vault library;
// the company database keeps their keys, the reasons for a missing number and the access log.
// Every function acts on the open company. Texts in are zero-terminated UTF-16 (a null pointer is
// the empty text); a text out is copied into the host's buffer, cut to the capacity given below,
// terminator included; a null buffer raises EArgumentNilException before the vault is asked. Integer results are 0 on
// success or the vault's code (the host shows its message); database errors reach the host as exceptions.
//
// The access record of a call: the user named by UserName (2147483647 when no user has that name),
// or the logged-in user when UserName is empty; menu "add an employee" when IsNew, else "edit".
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstdint>

#include "wzeinfo/export.h"

inline constexpr int32_t WZPNO_GUID_CAPACITY = 33;     // a key of at most 32 characters
inline constexpr int32_t WZPNO_PNO_CAPACITY = 14;      // at most 13 digits
inline constexpr int32_t WZPNO_REASON_CAPACITY = 401;  // the reason column holds 400 characters

// Operation codes of WZPNO_WRITEACCESSLOG; any other value is logged as no operation.
inline constexpr int32_t WZPNO_OP_REFERENCE = 1;
inline constexpr int32_t WZPNO_OP_REGISTUPDATE = 2;
inline constexpr int32_t WZPNO_OP_DELETE = 3;

extern "C" {

// A new key; the empty text when the vault fails.
WZ_EXPORT int32_t WZPNO_GETGUID(char16_t** guid);
// The number under guid, the empty text when the vault holds none or fails. With IsOutputLog a
// reference is logged when the user may refer to numbers.
WZ_EXPORT int32_t WZPNO_GETPNO(int32_t jcd, int32_t kcd, const char16_t* guid, const char16_t* PNoName, bool IsNew,
                               char16_t** pno, const char16_t* UserName, bool IsOutputLog);
// Stores pno under guid and logs the registration; an empty pno does nothing.
WZ_EXPORT int32_t WZPNO_WRITEPNO(int32_t jcd, int32_t kcd, const char16_t* guid, const char16_t* pno,
                                 const char16_t* PNoName, bool IsNew, const char16_t* UserName);
WZ_EXPORT void WZPNO_WRITEACCESSLOG(int32_t jcd, int32_t kcd, const char16_t* PNoName, bool IsNew,
                                    const char16_t* UserName, int32_t Operation);
// Clears the key of the current row of the employee (kazokuid -1) or family member and logs it.
WZ_EXPORT void WZPNO_DELETERETIREDPNO(int32_t stfid, int32_t kazokuid, int32_t jcd, int32_t kcd,
                                      const char16_t* PNoName, bool IsNew, const char16_t* UserName);
// Does nothing.
WZ_EXPORT void WZPNO_LOGWRITE(void);
// Twelve ASCII digits with a valid check digit.
WZ_EXPORT bool WZPNO_CHECKPNO(const char16_t* pno);
// 2147483647 when no user has the name.
WZ_EXPORT int32_t WZPNO_GETUSERIDFROMNM(const char16_t* UserName);
// The family member of the employee on line lno; -1 when none.
WZ_EXPORT int32_t WZPNO_GETFAMILYID(int32_t stfid, int32_t lno);
// Why the number of the employee (famid -1) or family member was not entered.
WZ_EXPORT void WZPNO_GETNOTINPREASON(int32_t stfid, int32_t famid, char16_t** reason);
WZ_EXPORT void WZPNO_PUTNOTINPREASON(int32_t stfid, int32_t famid, const char16_t* reason);
// The office code under which the vault keeps the company's numbers; -1 when none.
WZ_EXPORT int32_t WZPNO_GETJIMUCODE(void);
// The user's rights to refer to and to update numbers; the hosts enforce them.
WZ_EXPORT bool WZPNO_CANREFERENCE(int32_t UserID);
WZ_EXPORT bool WZPNO_CANUPDATE(int32_t UserID);
WZ_EXPORT bool WZPNO_CHECKPNOJCODE(void);
WZ_EXPORT bool WZPNO_ISEXISTPNOJCODE(void);

}  // extern "C"
