/*
 * Describes the columns of the salary-item and breakdown tables as arrays of name and data type,
 * each entry under an enumerator that gives its position. The checks at the end stop the build
 * when an array and its enumeration are not in the same order.
 */
#pragma once
// Columns that the salary-value writers write, in statement order.
#include <array>
#include <cstdint>

#include "records/staff/staff_sub_item_defs.h"

namespace wz {

enum TStKomokuItemDiv : uint8_t {
  skdMEMID,
  skdBONUSDIV,
  skdITEMID,
  skdBEGINNO,
  skdEXTRACTNO,
  skdITEMNO,
  skdITEMDIV,
  skdITEMVALUE,
};
using TStKomokuItem_Rec = TStfSubItem_Rec<TStKomokuItemDiv>;

inline constexpr std::array<TStKomokuItem_Rec, 8> StKomokuItems = {{
    {skdMEMID, u"MEMID", ddtInt},
    {skdBONUSDIV, u"BONUSDIV", ddtChar},
    {skdITEMID, u"ITEMID", ddtInt},
    {skdBEGINNO, u"BEGINNO", ddtInt},
    {skdEXTRACTNO, u"EXTRACTNO", ddtInt},
    {skdITEMNO, u"ITEMNO", ddtSmallint},
    {skdITEMDIV, u"ITEMDIV", ddtChar},
    {skdITEMVALUE, u"ITEMVALUE", ddtNumeric},
}};

enum TStKomokuUchiItemDiv : uint8_t {
  skudMEMID,
  skudITEMID,
  skudBEGINNO,
  skudEXTRACTNO,
  skudITEMDIV,
  skudITEMVALUE,
};
using TStKomokuUchiItem_Rec = TStfSubItem_Rec<TStKomokuUchiItemDiv>;

// Breakdown rows have no BONUSDIV or ITEMNO, and skudITEMID stands for the column UCHIWAKEID.
inline constexpr std::array<TStKomokuUchiItem_Rec, 6> StKomokuUchiItems = {{
    {skudMEMID, u"MEMID", ddtInt},
    {skudITEMID, u"UCHIWAKEID", ddtInt},
    {skudBEGINNO, u"BEGINNO", ddtInt},
    {skudEXTRACTNO, u"EXTRACTNO", ddtInt},
    {skudITEMDIV, u"ITEMDIV", ddtChar},
    {skudITEMVALUE, u"ITEMVALUE", ddtNumeric},
}};

// A new column needs its enumerator and its entry at the same position, and a larger array size.
static_assert(staff_item_defs_detail::KindsInOrder(StKomokuItems));
static_assert(staff_item_defs_detail::KindsInOrder(StKomokuUchiItems));

}  // namespace wz
