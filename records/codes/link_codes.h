#pragma once
// Codes of the link system that the readers and the link-system object share.
#include <cstdint>

namespace wz {

// Product lines and masters as the link system numbers them.
enum TKDN_SystemType : uint8_t { KDN = 0, GQ = 1, RJ = 2, WZ = 3 };
enum TKDN_MasterType : uint8_t { DB_ALL = 0, DB_CSTM = 1, DB_CLSS = 2, DB_STAFF = 3, DB_BANK = 4, DB_USER = 5 };

}  // namespace wz
