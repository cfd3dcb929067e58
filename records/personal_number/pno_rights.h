#pragma once
// The user's rights on personal numbers: by the installed edition, the office-management
// system's answer for the logged-in person, or the flags stored with the user or the user's role.
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// A set of rights, one bit each.
using TPNoRights = uint8_t;
inline constexpr TPNoRights pnrReference = 1;  // refer to numbers
inline constexpr TPNoRights pnrUpdate = 2;     // register and update numbers
inline constexpr TPNoRights pnrOutput = 4;     // output numbers
inline constexpr TPNoRights pnrAll = 7;

// KANYO.PASSWORDDIV of the current row is "1": the company works with users and passwords.
bool IsKanyoPasswordDiv(const String& dbPath);
// What the office-management library grants the logged-in person; nothing when it cannot answer
// or its answer does not say.
TPNoRights GetHltPNoRights();
// The rights the office-management system's JSON text of the logged-in person grants; nothing
// for a text that is no JSON or does not say.
TPNoRights PNoRightsOfLoginTantoInf(const String& text);
// Database failures are raised.
TPNoRights GetPNoRights(int32_t userID, const String& dbPath);
bool CanReferencePNo(int32_t userID, const String& dbPath);
bool CanUpdatePNo(int32_t userID, const String& dbPath);

}  // namespace wz
