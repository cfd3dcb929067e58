// Stand-in for the labour-insurance entry program: it takes the department's values from the
// block "WZMEMORY_ENTROU", changes what its answer file asks for, writes the block back with the
// answer and ends.
#include <cstddef>

#include "outside/stand_in/stand_in_program.h"
#include "wzeinfo/entry_program_blocks.h"

using wz::TWZMemory_EntRou;
using wz::standin::FieldKind;

// Both macros tie the rows to this program's block; pointing them at another struct would describe
// the wrong memory to the runner.
#define WZ_FIELD(name, kind) WZ_BLOCK_FIELD(TWZMemory_EntRou, name, kind)
#define WZ_TEXT(name) WZ_BLOCK_TEXT(TWZMemory_EntRou, name)

int main(int argc, char** argv) {
  // Each row pairs a member with the kind under which the runner is to treat it, so a member whose
  // type changes in the block needs its row changed too. Flags that are Boolean elsewhere may be
  // Int32 here, as SECCUSTOM is, so kinds cannot be copied from a similar table.
  const std::vector<wz::standin::BlockField> fields = {
      WZ_FIELD(SECCUSTOM, FieldKind::Int32),
      WZ_FIELD(KOYOUHOENTDIV, FieldKind::Int32),
      WZ_TEXT(ROUHONOTODOUFU),
      WZ_TEXT(ROUHONOSYOSYO),
      WZ_TEXT(ROUHONOKANKATU),
      WZ_TEXT(ROUHONOKIKAN),
      WZ_TEXT(ROUHONOEDABAN),
      WZ_FIELD(HOKENDATE, FieldKind::Int32),
      WZ_TEXT(KOYOUHONO1),
      WZ_TEXT(KOYOUHONO2),
      WZ_TEXT(KOYOUHONO3),
      WZ_FIELD(KOYOUHOCALCWAY, FieldKind::Int32),
      WZ_FIELD(KOYOUHOTASKDIV, FieldKind::Int32),
      WZ_FIELD(ROUSAIHOENTDIV, FieldKind::Int32),
      WZ_FIELD(ROUSAIHOPER, FieldKind::Currency),
      WZ_FIELD(ROUSAIHONEWPER, FieldKind::Currency),
      WZ_FIELD(ROUSAIHOKENDATE, FieldKind::Int32),
      WZ_FIELD(GAISANHOKENRYO, FieldKind::Currency),
      WZ_TEXT(CLSS_NM),
      WZ_FIELD(KOYOUHOUSE200210, FieldKind::Int32),
      WZ_FIELD(KOYOUHOREST, FieldKind::Int32),
      WZ_FIELD(ISHIWATAKYOPER, FieldKind::Currency),
      WZ_FIELD(KOYOUHOPERALL, FieldKind::Currency),
      WZ_FIELD(KOYOUHOPERSTAFF, FieldKind::Currency),
  };
  // Name, size, Result offset and table must all belong to the same block, as the runner receives
  // no type that could tie them together.
  return wz::standin::RunEntryProgram(argc, argv, wz::kEntRouMemoryName, sizeof(TWZMemory_EntRou),
                                      offsetof(TWZMemory_EntRou, Result), fields);
}
