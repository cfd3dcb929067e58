#include "interface/programs/entry_program_call.h"

#include <any>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "foundation/io/locked_ini_file.h"
#include "foundation/io/shared_memory.h"
#include "foundation/system/external_cmd.h"
#include "platform/data/database_attachments.h"
#include "interface/link/kdn_files.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/window_manager.h"
#include "records/base/record_fields.h"
#include "wzeinfo/entry_program_blocks.h"

namespace wz {
namespace {

// The wait form's resource, as the form reader reads it.
constexpr const char kFormResource[] = R"(object FMWZInfo_CallExe: TFMWZInfo_CallExe
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  Caption = '労働保険情報'
  ClientHeight = 73
  ClientWidth = 192
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  OnActivate = FormActivate
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  PixelsPerInch = 96
end
)";

void RegisterFormResource() {
  static const bool once = [] {
    using F = TFMWZInfo_CallExe;
    const std::pair<const char16_t*, void (F::*)(TObject*)> handlers[] = {
        {u"FormCreate", &F::FormCreate},
        {u"FormShow", &F::FormShow},
        {u"FormActivate", &F::FormActivate},
        {u"FormDestroy", &F::FormDestroy},
    };
    for (const auto& [name, handler] : handlers)
      RegisterMethod(F::StaticClass(), name, [handler](TComponent* root) {
        auto* form = static_cast<F*>(root);
        return std::any(TNotifyEvent([form, handler](TObject* Sender) { (form->*handler)(Sender); }));
      });
    TResourceModule::Library().Add(RT_RCDATA, u"TFMWZINFO_CALLEXE", kFormResource);
    return true;
  }();
  (void)once;
}

// Frees what one call holds, however the call ends.
template <class T>
struct FreeOnExit {
  std::unique_ptr<T>& Held;
  ~FreeOnExit() { Held.reset(); }
};

// The department fields each block carries, named as in TKDNCLSS_Clss_Rec.
#define WZ_ENTROU_FIELDS(X)                                                                                    \
  X(WZ_CD)                                                                                                     \
  X(SECCUSTOM)                                                                                                 \
  X(KOYOUHOENTDIV)                                                                                             \
  X(ROUHONOTODOUFU)                                                                                            \
  X(ROUHONOSYOSYO) X(ROUHONOKANKATU) X(ROUHONOKIKAN) X(ROUHONOEDABAN) X(HOKENDATE) X(KOYOUHONO1) X(KOYOUHONO2) \
      X(KOYOUHONO3) X(KOYOUHOCALCWAY) X(KOYOUHOTASKDIV) X(ROUSAIHOENTDIV) X(ROUSAIHOPER) X(ROUSAIHONEWPER)     \
          X(ROUSAIHOKENDATE) X(GAISANHOKENRYO) X(CLSS_NM) X(KOYOUHOUSE200210) X(KOYOUHOREST) X(ISHIWATAKYOPER) \
              X(KOYOUHOPERALL) X(KOYOUHOPERSTAFF)
#define WZ_ENTKKENPO_FIELDS(X)                                                                                      \
  X(WZ_CD)                                                                                                          \
  X(CLSS_NM)                                                                                                        \
  X(KKENPOCUSTOM)                                                                                                   \
  X(KKENPOSEKOUDATE)                                                                                                \
  X(KKENPOTODOFUCD) X(SECKKENPOCOPER) X(SECKKENPOJYUPER) X(SECKKENPOTOKCOPER) X(SECKKENPOTOKJYUPER)                 \
      X(OLDKKENPOSEKOUDATE) X(OLDKKENPOTODOFUCD) X(OLDSECKKENPOCOPER) X(OLDSECKKENPOJYUPER) X(OLDSECKKENPOTOKCOPER) \
          X(OLDSECKKENPOTOKJYUPER) X(KKENPOENTDIV) X(KKENPOL) X(KKENPOR) X(KKENPONO)

// A text up to its terminator, cut to the field and always terminated; other fields as they are.
template <size_t N, size_t M>
void CopyField(char16_t (&dst)[N], const char16_t (&src)[M]) {
  SetStrField(dst, StrField(src));
}
template <class T>
requires(!std::is_array_v<T>) void CopyField(T& dst, const T& src) { dst = src; }

void ToBlock(const TKDNCLSS_Clss_Rec& rec, TWZMemory_EntRou& block) {
#define WZ_TO(F) CopyField(block.F, rec.F);
  WZ_ENTROU_FIELDS(WZ_TO)
#undef WZ_TO
}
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
  const char16_t* PositionFile;
  const char16_t* Program;
  const char16_t* MemoryName;
};
template <class Block>
constexpr TEntryProgram kProgram =
    std::is_same_v<Block, TWZMemory_EntRou>
        ? TEntryProgram{u"労働保険情報", u"WzRouho_ss.ini", u"WzRouho.EXE", kEntRouMemoryName}
        : TEntryProgram{u"社会保険情報", u"WzKKenpo_ss.ini", u"WzKKenpo.EXE", kEntKKenpoMemoryName};

constexpr uint32_t kLockWaitMs = 1000;

}  // namespace

TFMWZInfo_CallExe::TFMWZInfo_CallExe(TComponent* AOwner) : TForm(AOwner) {
  // The launcher's wait pumps messages through the application object, which a host that has
  // shown no modal form yet may not have made: without it the host's windows would stand still.
  Application();
  RegisterFormResource();
  ReadComponentRes(this);
  AfterConstruction();
}

TFMWZInfo_CallExe::~TFMWZInfo_CallExe() { DoDestroy(); }

void TFMWZInfo_CallExe::FormCreate(TObject*) { SetCaption(String()); }

void TFMWZInfo_CallExe::FormShow(TObject*) { SetBounds(-300, -300, Width(), Height()); }

void TFMWZInfo_CallExe::FormActivate(TObject*) {
  // Once only: the modal loop activates the form again after showing it. The handler is kept
  // alive in a local until it returns.
  const TNotifyEvent running = std::move(OnActivate);
  OnActivate = nullptr;
  extCMD->SetWait(true);
  DatabaseAttachments::TryLetGo();  // the program attaches the company's files itself
  extCMD->Execute();  // a program that cannot start has shown the launcher's message
  SetForegroundWindow(Handle());
  PostMessage(Handle(), WM_CLOSE, 0, 0);
}

void TFMWZInfo_CallExe::FormDestroy(TObject*) {}

template <class Block>
uint16_t TFMWZInfo_CallExe::Call(int32_t OwnerTop, int32_t OwnerLeft, int32_t CallSide, int32_t KanyoCD,
                                 int32_t FormSize, TKDNCLSS_Clss_Rec& ClssRec) {
  const TEntryProgram& program = kProgram<Block>;
  SetCaption(program.Caption);
  const String folder = GetSettingsFolder();
  {
    // The entry program opens at the host's size and place.
    TssIniFile position(folder + u"\\" + program.PositionFile);
    position.WriteInteger(u"FORMBASE", u"Width", FormSize);
    position.WriteInteger(u"FORMBASE", u"Top", OwnerTop);
    position.WriteInteger(u"FORMBASE", u"Left", OwnerLeft);
    position.UpdateFile();
  }
  extCMD = std::make_unique<TssExternalCmd>();
  const FreeOnExit<TssExternalCmd> freeCommand{extCMD};
  extCMD->SetExeName(folder + u"\\" + program.Program);

  Block block;
  std::memset(&block, 0, sizeof block);
  block.CallSide = CallSide;
  block.KanyoCD = KanyoCD;
  block.Mode = 1;
  if (CallSide == 2) {
    ToBlock(ClssRec, block);
    if (ClssRec.WORK_WZ_UPDATE_FLG != 0) block.Mode = 2;
  }
  std::unique_ptr<TssSharedMemory>& memory =
      std::is_same_v<Block, TWZMemory_EntRou> ? FShareMem_EntRou : FShareMem_EntKKenpo;
  memory = std::make_unique<TssSharedMemory>(program.MemoryName, static_cast<int32_t>(sizeof block));
  const FreeOnExit<TssSharedMemory> freeMemory{memory};
  memory->Lock(kLockWaitMs);
  std::memcpy(memory->Address(), &block, sizeof block);  // raises when the lock was not had
  memory->UnLock();

  // The form's activation runs the program; the block stays open meanwhile, so that the program
  // finds it by name.
  ShowModal();

  memory->Lock(kLockWaitMs);
  std::memcpy(&block, memory->Address(), sizeof block);
  memory->UnLock();
  memory.reset();
  extCMD.reset();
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
