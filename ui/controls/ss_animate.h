#pragma once
#include "platform/vcl/animate.h"

namespace wz {

// The resource number of a shell animation in the suite's resource modules; 0 for aviNone.
int CommonAviResourceId(TCommonAVI Value);

// The animation control of the in-house library. From Windows Vista on the shell's animations
// are taken from the suite's own resources: the library's own module first, then "VOR3SS1.DLL"
// of the common bin folder (loaded once per process); where neither has the clip, the platform's
// CommonAVI is used.
class TssAnimate : public TAnimate {
  WZ_CLASS(TssAnimate, TAnimate)
public:
  explicit TssAnimate(TComponent* AOwner);

  TCommonAVI CommonAVI() const { return FCommonAVI; }
  void SetCommonAVI(TCommonAVI Value);
  // Module and resource as one change: the control opens the clip once, after both are set.
  void SetResHandleId(const TResourceModule* Handle, int Id);
  void SetResHandleName(const TResourceModule* Handle, const String& Name);

  void WndProc(TMessage& Message) override;

  // Frees the resource library this unit loaded; the library's shut-down calls it.
  static void FreeResourceLibrary();

protected:
  void CreateWnd() override;

private:
  void SetBackground(TCanvas& Canvas) const;

  TCommonAVI FCommonAVI = TCommonAVI::aviNone;
};

}  // namespace wz
