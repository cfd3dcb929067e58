/*
 * Chooses where an animation control gets its clip and keeps its background in step with the
 * active style. SetCommonAVI turns a shell animation into a resource number, looks for it in two
 * modules and hands the hit to SetResHandleId, falling back on the inherited animation when no
 * clip opens. The controls share one lazily loaded resource library whose loading and freeing are
 * guarded by a lock. The pointers handed out are plain ones used outside that lock, so the library
 * may be freed only after their last use.
 */
#include "ui/controls/ss_animate.h"

#include <memory>
#include <mutex>

#include "foundation/system/dll.h"
#include "foundation/system/os_version.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/resource_library.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/style_service.h"

namespace wz {

namespace {

std::mutex gLibraryLock;
std::unique_ptr<TResourceLibrary> gLibrary;  // "VOR3SS1.DLL" once loaded

const TResourceModule* ResourceLibrary() {
  std::lock_guard<std::mutex> guard(gLibraryLock);
  // A load that yields nothing leaves gLibrary empty, so the next request tries again.
  if (!gLibrary) gLibrary = TResourceLibrary::FromModule(LoadDllFromBinFolder(u"VOR3SS1.DLL"));
  return gLibrary ? &gLibrary->Resources() : nullptr;
}

}  // namespace

int CommonAviResourceId(TCommonAVI Value) {
  switch (Value) {
    case TCommonAVI::aviFindFolder: return 150;
    case TCommonAVI::aviFindFile: return 151;
    case TCommonAVI::aviFindComputer: return 152;
    case TCommonAVI::aviCopyFiles: return 160;
    case TCommonAVI::aviCopyFile: return 161;
    case TCommonAVI::aviRecycleFile: return 162;
    case TCommonAVI::aviEmptyRecycle: return 163;
    case TCommonAVI::aviDeleteFile: return 164;
    case TCommonAVI::aviNone: break;
  }
  return 0;
}

void TssAnimate::FreeResourceLibrary() {
  std::lock_guard<std::mutex> guard(gLibraryLock);
  gLibrary.reset();
}

TssAnimate::TssAnimate(TComponent* AOwner) : TAnimate(AOwner) {}

void TssAnimate::SetCommonAVI(TCommonAVI Value) {
  FCommonAVI = Value;
  if (TssOSVer().MajorVersion() < 6) {
    TAnimate::SetCommonAVI(Value);
    return;
  }
  if (Value == TCommonAVI::aviNone) {
    SetResHandleId(nullptr, 0);
    return;
  }
  try {
    const int id = CommonAviResourceId(Value);
    // The resource is looked up by its number written as text: aviCopyFile gives 161 and so
    // "#161".
    const String name = u"#" + FromUtf8(std::to_string(id));
    const TResourceModule* module = &TResourceModule::Library();
    if (!module->Find(RT_AVI, name)) module = ResourceLibrary();
    if (module && module->Find(RT_AVI, name)) {
      SetResHandleId(module, id);
      // A clip that is found but doesn't open falls through to the inherited call below.
      if (Open()) return;
    }
  } catch (const Exception&) {
    // A clip that can't be read is as good as none.
  }
  TAnimate::SetCommonAVI(Value);
}

void TssAnimate::SetResHandleId(const TResourceModule* Handle, int Id) {
  const bool loading = IsLoading();
  // The loading state keeps the first setter from opening the new module with the old resource. A
  // control that was loading before the call stays so and skips the Reset.
  SetComponentState(csLoading, true);
  SetResHandle(Handle);
  SetResId(Id);
  SetComponentState(csLoading, loading);
  if (!loading) Reset();
}

void TssAnimate::SetResHandleName(const TResourceModule* Handle, const String& Name) {
  const bool loading = IsLoading();
  SetComponentState(csLoading, true);
  SetResHandle(Handle);
  SetResName(Name);
  SetComponentState(csLoading, loading);
  if (!loading) Reset();
}

void TssAnimate::SetBackground(TCanvas& Canvas) const {
  const bool styled = TStyleManager::IsCustomStyleActive() && (StyleElements() & seClient);
  Canvas.Brush = TBrush{styled ? TColor(TStyleManager::GetSystemColor(COLOR_BTNFACE)) : Color(), TBrushStyle::bsSolid};
}

void TssAnimate::CreateWnd() {
  TAnimate::CreateWnd();
  Invalidate();  // the first paint asks for the brush of the style now in force
}

void TssAnimate::WndProc(TMessage& Message) {
  // WParam is taken as a TCanvas here, not as a device context, and gets its brush before the
  // inherited handler runs.
  if (Message.Msg == CN_CTLCOLORSTATIC && Message.WParam) SetBackground(*reinterpret_cast<TCanvas*>(Message.WParam));
  TAnimate::WndProc(Message);
}

}  // namespace wz
