// The office-management library's JSON text of the logged-in person, read for the personal-number
// rights it grants.
#include "fuzz_support.h"
#include "records/personal_number/pno_rights.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  // The library hands UTF-16 text over: as UTF-8 bytes and as code units (lone surrogates too).
  const String utf8 = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  if (PNoRightsOfLoginTantoInf(utf8) & ~pnrAll) fuzz::Stuck("a right that does not exist");
  if (PNoRightsOfLoginTantoInf(fuzz::AsUtf16(data, size)) & ~pnrAll) fuzz::Stuck("a right that does not exist");
  return 0;
}
