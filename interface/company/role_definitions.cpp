/*
 * Holds the fixed role rows of both systems and the column text of the ROLE table, with a lookup
 * that searches the first system's rows.
 */
#include "interface/company/role_definitions.h"

namespace wz {

const std::array<TRoleDefRec, 4> kRoleDefsSystem1 = {{
    {1, u"経営者", u"1"},
    {2, u"管理者", u"1"},
    {3, u"オペレータ", u"1"},
    {4, u"利用不可", u"1"},
}};

const std::array<TRoleDefRec, 4> kRoleDefsSystem2 = {{
    {5, u"経営者", u"2"},
    {6, u"管理者", u"2"},
    {7, u"オペレータ", u"2"},
    {8, u"利用不可", u"2"},
}};

const std::array<const char16_t*, 7> kCreateRoleTableLines = {
    u"CREATE TABLE ROLE (", u"ID INTEGER,", u"NAME CHAR(40),", u"ISSYSTEM CHAR(1),", u"USERTYPE CHAR(1),",
    u"PRIMARY KEY(ID)",     u")",
};

// ID 3 gives 2; IDs 5 to 8 stand in the second table and so give -1.
int32_t RoleDefIndex(int32_t roleId) {
  for (size_t i = 0; i < kRoleDefsSystem1.size(); ++i)
    if (kRoleDefsSystem1[i].sID == roleId) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace wz
