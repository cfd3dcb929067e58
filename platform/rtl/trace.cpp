/*
 * Writes one-line diagnostics to standard error while WZ_TRACE is exactly "1"; TraceCaught turns
 * the current exception into text and hands it to TraceWhy.
 */
#include "platform/rtl/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace wz {

// Read on every call: a host may switch it on while it runs.
bool TraceOn() {
  const char* v = std::getenv("WZ_TRACE");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

void TraceWhy(std::string_view why) {
  if (!TraceOn()) return;
  const std::string line = "wzeinfo: " + std::string(why) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void TraceCaught(std::string_view what) {
  if (!TraceOn()) return;
  std::string reason = "an unknown exception";
  try {
    // Rethrowing lets the handlers below sort the exception by type. With none current, the
    // default text stays.
    if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {}
  TraceWhy(std::string(what) + ": " + reason);
}

}  // namespace wz
