/*
 * Runs an external entry program over a department record, using a named memory block as the
 * channel in both directions. The two public calls differ in the block type alone: it selects the
 * program, its files and the memory name through kProgram, and the field list through the ToBlock
 * and FromBlock overloads. Call must write the window position and the block before it starts the
 * program, and may read the block back only after the program has ended.
 */
#include "interface/entry_program_call.h"

#include <cstring>
#include <type_traits>

#include "foundation/io/locked_ini_file.h"
#include "foundation/io/shared_memory.h"
#include "foundation/system/external_cmd.h"
#include "interface/link/kdn_files.h"
#include "interface/record_fields.h"
#include "wzeinfo/entry_program_blocks.h"

namespace wz {
namespace {

// The department fields each block carries, named as in TKDNCLSS_Clss_Rec.
#define WZ_ENTROU_FIELDS(X)                                                                                           \
  X(WZ_CD)                                                                                                            \
  X(SECCUSTOM)                                                                                                        \
  X(KOYOUHOENTDIV) X(ROUHONOTODOUFU) X(ROUHONOSYOSYO) X(ROUHONOKANKATU) X(ROUHONOKIKAN) X(ROUHONOEDABAN) X(HOKENDATE) \
      X(KOYOUHONO1) X(KOYOUHONO2) X(KOYOUHONO3) X(KOYOUHOCALCWAY) X(KOYOUHOTASKDIV) X(ROUSAIHOENTDIV) X(ROUSAIHOPER)  \
          X(ROUSAIHONEWPER) X(ROUSAIHOKENDATE) X(GAISANHOKENRYO) X(CLSS_NM) X(KOYOUHOUSE200210) X(KOYOUHOREST)        \
              X(ISHIWATAKYOPER) X(KOYOUHOPERALL) X(KOYOUHOPERSTAFF)
// ToBlock and FromBlock both expand this list, so a name added here travels both ways. It must
// exist in the record and in the block, or the expansion does not compile.
#define WZ_ENTKKENPO_FIELDS(X)                                                                                    \
  X(WZ_CD)                                                                                                        \
  X(CLSS_NM)                                                                                                      \
  X(KKENPOCUSTOM) X(KKENPOSEKOUDATE) X(KKENPOTODOFUCD) X(SECKKENPOCOPER) X(SECKKENPOJYUPER) X(SECKKENPOTOKCOPER)  \
      X(SECKKENPOTOKJYUPER) X(OLDKKENPOSEKOUDATE) X(OLDKKENPOTODOFUCD) X(OLDSECKKENPOCOPER) X(OLDSECKKENPOJYUPER) \
          X(OLDSECKKENPOTOKCOPER) X(OLDSECKKENPOTOKJYUPER) X(KKENPOENTDIV) X(KKENPOL) X(KKENPOR) X(KKENPONO)

// A text up to its terminator, cut to the field and always terminated; other fields as they are.
template <size_t N, size_t M>
void CopyField(char16_t (&dst)[N], const char16_t (&src)[M]) {
  // The two lengths are deduced apart, so the record and the block may declare the same text with
  // different sizes.
  SetStrField(dst, StrField(src));
}
// Without the constraint two texts of equal size would match both overloads. The single T also
// demands the same type on both sides, so a mismatch stops the build instead of converting
// silently.
template <class T>
requires(!std::is_array_v<T>) void CopyField(T& dst, const T& src) { dst = src; }

// CallSide, KanyoCD, Mode and Result are not on the list; Call sets the first three itself.
void ToBlock(const TKDNCLSS_Clss_Rec& rec, TWZMemory_EntRou& block) {
#define WZ_TO(F) CopyField(block.F, rec.F);
  WZ_ENTROU_FIELDS(WZ_TO)
#undef WZ_TO
}
// Record fields off the list, WORK_WZ_UPDATE_FLG among them, keep their values.
void FromBlock(const TWZMemory_EntRou& block, TKDNCLSS_Clss_Rec& rec) {
#define WZ_FROM(F) CopyField(rec.F, block.F);
  WZ_ENTROU_FIELDS(WZ_FROM)
#undef WZ_FROM
}
void ToBlock(const TKDNCLSS_Clss_Rec& rec, TWZMemory_EntKKenpo& block) {
#define WZ_TO(F) CopyField(block.F, rec.F);
  WZ_ENTKKENPO_FIELDS(WZ_TO)
#undef WZ_TO
}
void FromBlock(const TWZMemory_EntKKenpo& block, TKDNCLSS_Clss_Rec& rec) {
#define WZ_FROM(F) CopyField(rec.F, block.F);
  WZ_ENTKKENPO_FIELDS(WZ_FROM)
#undef WZ_FROM
}

// What tells the two entry programs apart.
struct TEntryProgram {
  const char16_t* Caption;
  // Bare file names; Call puts the library's folder in front of them.
  const char16_t* PositionFile;
  const char16_t* Program;
  const char16_t* MemoryName;
};
// Any block type other than TWZMemory_EntRou gets the second entry, so a third program needs its
// own branch here.
template <class Block>
constexpr TEntryProgram kProgram =
    std::is_same_v<Block, TWZMemory_EntRou>
        ? TEntryProgram{u"労働保険情報", u"WzRouho_ss.ini", u"WzRouho.EXE", kEntRouMemoryName}
        : TEntryProgram{u"社会保険情報", u"WzKKenpo_ss.ini", u"WzKKenpo.EXE", kEntKKenpoMemoryName};

constexpr uint32_t kLockWaitMs = 1000;

}  // namespace

template <class Block>
uint16_t TFMWZInfo_CallExe::Call(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD,
                                 int32_t FormSize, TKDNCLSS_Clss_Rec& ClssRec) {
  const TEntryProgram& program = kProgram<Block>;
  FCaption = program.Caption;
  const String folder = GetModuleFolder();
  {
    // The entry program opens at the host's size and place.
    TssIniFile position(folder + u"\\" + program.PositionFile);
    position.WriteInteger(u"FORMBASE", u"Width", FormSize);
    position.WriteInteger(u"FORMBASE", u"Top", OwnerTop);
    position.WriteInteger(u"FORMBASE", u"Left", OwnerLeft);
    // The position must be in the file before the program starts. The inner scope also ends the
    // ini object, so it is not kept through the wait.
    position.UpdateFile();
  }
  TssExternalCmd extCMD;
  extCMD.SetExeName(folder + u"\\" + program.Program);

  Block block;
  // Result starts at 0, which is what the caller gets if the program never runs. With a CallSide
  // other than 2 the department fields go out as zeros.
  std::memset(&block, 0, sizeof block);
  block.CallSide = CallSide;
  block.KanyoCD = KanyoCD;
  block.Mode = 1;
  if (CallSide == 2) {
    ToBlock(ClssRec, block);
    // Mode 2 needs both conditions: CallSide 2 with a set flag sends 2, while CallSide 1 with the
    // same flag still sends 1.
    if (ClssRec.WORK_WZ_UPDATE_FLG != 0) block.Mode = 2;
  }
  // This object lives to the end of Call, so the block exists for as long as the program runs.
  TssSharedMemory memory(program.MemoryName, static_cast<int32_t>(sizeof block));
  memory.Lock(kLockWaitMs);
  std::memcpy(memory.Address(), &block, sizeof block);  // raises when the lock was not had
  // The lock must be given back before the start: a program waiting for it would never end while
  // this side waits for the program.
  memory.UnLock();

  // A program that cannot be started reports through the command's own message; the block then
  // comes back as it went.
  extCMD.SetWait(true);
  extCMD.Execute();

  memory.Lock(kLockWaitMs);
  std::memcpy(&block, memory.Address(), sizeof block);
  memory.UnLock();
  // The same condition as on the way out: for another CallSide the block was never filled from the
  // record, and copying it back would wipe the department's values.
  if (CallSide == 2) FromBlock(block, ClssRec);
  return block.Result;
}

uint16_t TFMWZInfo_CallExe::CallEntRouho(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD,
                                         int32_t FormSize, TKDNCLSS_Clss_Rec& ClssRec) {
  return Call<TWZMemory_EntRou>(OwnerTop, OwnerLeft, CallSide, KanyoCD, FormSize, ClssRec);
}

uint16_t TFMWZInfo_CallExe::CallEntKKenpo(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD,
                                          int32_t FormSize, TKDNCLSS_Clss_Rec& ClssRec) {
  return Call<TWZMemory_EntKKenpo>(OwnerTop, OwnerLeft, CallSide, KanyoCD, FormSize, ClssRec);
}

}  // namespace wz
