/*
 * Tests an object's class name by following the TClassMeta parent links up to the root.
 */
#include "platform/rtl/object.h"

#include "platform/rtl/string_utils.h"

namespace wz {

bool TObject::InheritsFromName(std::u16string_view name) const {
  for (const TClassMeta* m = &ClassMeta(); m; m = m->Parent)
    if (SameText(AsciiToString(m->Name), name)) return true;
  return false;
}

}  // namespace wz
