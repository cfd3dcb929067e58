/*
 * Selects the compiled-in scripts of one kind and sorts them by plain character order, so "10.sql"
 * precedes "9.sql"; an unmatched kind gives an empty list.
 */
#include "outside/wz2dbupd/src/embedded_scripts.h"

#include <algorithm>
#include <string_view>

namespace wz::dbupd {

std::vector<const TEmbeddedScript*> ScriptsOfKind(std::string_view kind) {
  std::vector<const TEmbeddedScript*> result;
  for (const auto& script : EmbeddedScripts()) {
    if (kind == script.Kind) result.push_back(&script);
  }
  std::sort(result.begin(), result.end(), [](const TEmbeddedScript* a, const TEmbeddedScript* b) {
    return std::string_view(a->Name) < std::string_view(b->Name);
  });
  return result;
}

}  // namespace wz::dbupd
