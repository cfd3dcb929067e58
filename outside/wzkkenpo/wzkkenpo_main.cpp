// Stand-in for the health-insurance entry program: the same as the labour-insurance one on the
// block "WZMEMORY_ENTKKENPO".
#include <cstddef>

#include "outside/stand_in/stand_in_program.h"
#include "wzeinfo/entry_program_blocks.h"

using wz::TWZMemory_EntKKenpo;
using wz::standin::FieldKind;

// Fixes the block type for the table below, so a row gives just the member and its kind; a member
// missing from the block should stop the build.
#define WZ_FIELD(name, kind) WZ_BLOCK_FIELD(TWZMemory_EntKKenpo, name, kind)
#define WZ_TEXT(name) WZ_BLOCK_TEXT(TWZMemory_EntKKenpo, name)

// Holds no logic of its own: it describes the block as data and leaves the work to the shared
// runner, whose return value becomes the exit code.
int main(int argc, char** argv) {
  const std::vector<wz::standin::BlockField> fields = {
      WZ_TEXT(CLSS_NM),
      WZ_FIELD(KKENPOCUSTOM, FieldKind::Boolean),
      WZ_FIELD(KKENPOSEKOUDATE, FieldKind::Int32),
      WZ_FIELD(KKENPOTODOFUCD, FieldKind::Int32),
      WZ_FIELD(SECKKENPOCOPER, FieldKind::Currency),
      WZ_FIELD(SECKKENPOJYUPER, FieldKind::Currency),
      WZ_FIELD(SECKKENPOTOKCOPER, FieldKind::Currency),
      WZ_FIELD(SECKKENPOTOKJYUPER, FieldKind::Currency),
      WZ_FIELD(OLDKKENPOSEKOUDATE, FieldKind::Int32),
      WZ_FIELD(OLDKKENPOTODOFUCD, FieldKind::Int32),
      WZ_FIELD(OLDSECKKENPOCOPER, FieldKind::Currency),
      WZ_FIELD(OLDSECKKENPOJYUPER, FieldKind::Currency),
      WZ_FIELD(OLDSECKKENPOTOKCOPER, FieldKind::Currency),
      WZ_FIELD(OLDSECKKENPOTOKJYUPER, FieldKind::Currency),
      WZ_FIELD(KKENPOENTDIV, FieldKind::Boolean),
      WZ_TEXT(KKENPOL),
      WZ_TEXT(KKENPOR),
      WZ_TEXT(KKENPONO),
  };
  // Result is not a row of the table; its offset is passed separately. Size and offset come from
  // the struct, so they follow a change of its layout.
  return wz::standin::RunEntryProgram(argc, argv, wz::kEntKKenpoMemoryName, sizeof(TWZMemory_EntKKenpo),
                                      offsetof(TWZMemory_EntKKenpo, Result), fields);
}
