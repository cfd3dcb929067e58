// The older program register "kitindex.dat": fixed records of CP932 text fields.
#include "foundation/environment/installed_programs.h"
#include "fuzz_support.h"
#include "wzeinfo/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wz;
  fuzz::WriteInput(u"C:\\VOR\\COMMON\\kitindex.dat", data, size);
  // Only the library's own exceptions count as a refusal; any other type escapes and ends the run.
  try {
    for (const TKitIndexRec& rec : ReadKitIndex(u"C:\\VOR\\COMMON\\kitindex.dat")) {
      // Each field's size goes along because a field filled to its last byte has no terminator.
      KitIndexText(rec.ProgramID, sizeof rec.ProgramID);
      KitIndexText(rec.Name, sizeof rec.Name);
      KitIndexText(rec.ChkName, sizeof rec.ChkName);
      KitIndexText(rec.CmdLine, sizeof rec.CmdLine);
      KitIndexText(rec.Ver, sizeof rec.Ver);
    }
  } catch (const Exception&) {}
  return 0;
}
