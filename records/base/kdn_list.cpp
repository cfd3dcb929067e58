/*
 * Throws the list's errors for an index out of bounds and for a missing CompareItems; neither
 * function returns.
 */
#include "wzeinfo/kdn_list.h"

#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace wz {

void TKDN_List::RaiseIndexError(int32_t index) { throw EListError(Format(u"List index out of bounds (%d)", index)); }

void TKDN_List::RaiseNoCompareItems() { throw Exception(u"CompareItemsがありません"); }

}  // namespace wz
