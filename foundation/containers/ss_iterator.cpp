/*
 * Supplies the default bodies for the optional iterator methods, each passing its own name to one
 * helper that throws.
 */
#include "foundation/containers/ss_iterator.h"

namespace wz {

namespace {

// Being noreturn, it lets the callers end without a return value.
[[noreturn]] void NotImplemented(const char16_t* name) { throw EssIterator(String(name) + u" is not implemented"); }

}  // namespace

bool TssIterator::hasPrev() { NotImplemented(u"hasPrev"); }
TObject* TssIterator::First() { NotImplemented(u"First"); }
TObject* TssIterator::Prev() { NotImplemented(u"Prev"); }
TObject* TssIterator::Last() { NotImplemented(u"Last"); }

}  // namespace wz
