#pragma once
// Exported functions of the users and roles, the logged-in user, the operation log and the
// company's flags. Plain C calling convention of the platform with fixed-width types; Boolean is
// one byte. A const record is copied by the library and never written. Exceptions of the library
// pass to the host unchanged.
// Pointer arguments may not be NULL (EArgumentNilException, before anything is read or written)
// unless the comment of the export says what NULL means.
// A call may first wait for another program of the suite (see wzeinfo/export.h).
#include <cstddef>
#include <cstdint>

#include "wzeinfo/export.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/record_types.h"

namespace wz {

// One user of the company. AuthSeq: 2 owner, 1 administrator, 0 operator, -2 not allowed or not
// found (every user answers 2 on the internal-control editions).
struct TKDNUserRec {
  char16_t UserID[21];         // login name, zero-terminated
  char16_t Password_Hash[33];  // the hash the host computed, zero-terminated
  int32_t AuthSeq;
};
static_assert(sizeof(TKDNUserRec) == 112);
static_assert(offsetof(TKDNUserRec, UserID) == 0);
static_assert(offsetof(TKDNUserRec, Password_Hash) == 42);
static_assert(offsetof(TKDNUserRec, AuthSeq) == 108);

}  // namespace wz

// The telephone number of WZ_GETPHONENOFORVORQA: three parts of at most 4, 4 and 5 digits and
// two hyphens, terminator included.
inline constexpr int32_t WZ_PHONENO_CAPACITY = 16;

extern "C" {

// The logged-in user; 2147483647 declares none. Raises "Not Ready" when the user's block stays
// locked by its writer.
WZ_EXPORT void WZ_SETWZ4USERID(int32_t UserID);

// Users and roles. UserList: items of TStr64 (130 bytes), cleared first; nothing for a NULL list.
WZ_EXPORT void USER_GETUSERLIST(wz::TKDN_List* UserList);
// A NULL or empty UserID finds the user without a name.
WZ_EXPORT bool USER_GETUSERREC(const char16_t* UserID, wz::TKDNUserRec* UserRec);
WZ_EXPORT bool USER_UPDATEUSERREC(const wz::TKDNUserRec* UserRec);
WZ_EXPORT bool USER_DELETEUSERREC(const wz::TKDNUserRec* UserRec);
// Whether users must log in; False, touching nothing, for a company other than the selected one.
WZ_EXPORT bool USER_GETUSERKIND(int32_t KanyoCD);
WZ_EXPORT bool USER_UPDATEUSERKIND(int32_t KanyoCD, bool kind);
WZ_EXPORT bool USER_PNOBRAQSAVEDIV(void);

// Operation log: one entry for the logged-in user with the host's note (internal-control
// editions only; elsewhere nothing is written). A NULL Note is the empty text.
WZ_EXPORT void WZ_STFNEW_LOGWRITE(const char16_t* Note);
WZ_EXPORT void WZ_STFEDT_LOGWRITE(const char16_t* Note);
WZ_EXPORT void WZ_STFIDO_LOGWRITE(const char16_t* Note);
WZ_EXPORT void WZ_SECTION_LOGWRITE(const char16_t* Note);

// Company flags.
WZ_EXPORT bool WZ_ISSWKRENDO(void);
WZ_EXPORT bool WZ_ISSWKWZSECUSE(void);
WZ_EXPORT bool WZ_ISWEBMEISAIUSE(void);
WZ_EXPORT bool WZ_GETLUFACONFISPCASAO(void);
WZ_EXPORT bool WZ_GETISUSEVORQA(void);
// TelNo: a buffer of WZ_PHONENO_CAPACITY characters; a single blank when the number is not valid.
WZ_EXPORT void WZ_GETPHONENOFORVORQA(char16_t** TelNo);
WZ_EXPORT bool WZ_ISYUKYUGIVECARRY(void);
WZ_EXPORT void WZ_DELETEWEBSTFID(int32_t StfID);
// A NULL PNOGUID is the empty text.
WZ_EXPORT void WZ_UPDATEPNOGUID2NENSTKZK(int32_t StfID, int32_t KzkID, int32_t Year, const char16_t* PNOGUID);

}  // extern "C"
