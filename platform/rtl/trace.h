#pragma once
// Diagnostics for a host's developer: with WZ_TRACE=1 in the environment, a call that answers False
// or -1 and swallows the reason writes that reason to standard error, one line each. Nothing is
// written without it.
#include <string_view>

namespace wz {

bool TraceOn();
// Writes "wzeinfo: <why>" when TraceOn().
void TraceWhy(std::string_view why);
// Inside a catch block: writes "wzeinfo: <what>: <the exception's text>" when TraceOn().
void TraceCaught(std::string_view what);

}  // namespace wz
