#pragma once
// Fixed role definitions of the suite's two systems and the text that defines the ROLE table.
#include <array>
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

struct TRoleDefRec {
  int32_t sID;            // the value kept in the users' ROLEID
  const char16_t* sName;  // display name
  const char16_t* sSys;   // system mark: "1" first table, "2" second
};

extern const std::array<TRoleDefRec, 4> kRoleDefsSystem1;
extern const std::array<TRoleDefRec, 4> kRoleDefsSystem2;
extern const std::array<const char16_t*, 7> kCreateRoleTableLines;

// Position of a role ID in the first table, -1 when it is not there.
int32_t RoleDefIndex(int32_t roleId);

}  // namespace wz
