/*
 * Finds written properties by name and lets a plain TPersistent refuse every name.
 */
#include "platform/vcl/persistent.h"

namespace wz {

const TPropValue* TPropertyWriter::Find(std::u16string_view Name) const {
  // Among duplicates the first written wins; the pointer holds until the next Write.
  for (const auto& [name, value] : FValues)
    if (SameIdent(name, Name)) return &value;
  return nullptr;
}

bool TPersistent::ReadProperty(const String&, const TPropValue&) { return false; }

}  // namespace wz
