/*
 * Cuts the compiler's signature of an export down to its bare name and raises the null-argument
 * exception with it.
 */
#include "interface/exports/export_arguments.h"

#include <string>

#include "platform/rtl/string.h"
#include "wzeinfo/errors.h"

namespace wz {

void RaiseNullArgument(const char* argument, const char* function) {
  std::string name = function;
  // "bool WZSTAFF_GETSTAFFREC(int32_t, ...)": the word before the parenthesis.
  if (size_t paren = name.find('('); paren != std::string::npos) name.resize(paren);
  // Without a separator the name stays whole; "void* WZSTAFF_GETSTAFFQUERY" loses "void* ".
  if (size_t space = name.find_last_of(" *&"); space != std::string::npos) name.erase(0, space + 1);
  throw EArgumentNilException(FromUtf8(name) + u" の引数 " + FromUtf8(argument) + u" が NULL です");
}

}  // namespace wz
