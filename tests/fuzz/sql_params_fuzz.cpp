// The ":name" parameter parser over any SQL text (UTF-16, NUL and lone surrogates included).
#include "fuzz_support.h"
#include "platform/data/params.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  try {
    ParsedSql parsed = ParseSqlParams(fuzz::AsUtf16(data, size));
    size_t marks = 0;
    for (Char c : parsed.Text) marks += c == u'?';
    if (marks < parsed.Places.size()) fuzz::Stuck("more places than marks");
  } catch (const Exception&) {}
  return 0;
}
