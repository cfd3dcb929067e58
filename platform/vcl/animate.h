#pragma once
#include <memory>
#include <vector>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/win_control.h"

namespace wz {

class TResourceModule;

// The shell's own animations, by the platform's names.
enum class TCommonAVI {
  aviNone,
  aviFindFolder,
  aviFindFile,
  aviFindComputer,
  aviCopyFiles,
  aviCopyFile,
  aviRecycleFile,
  aviEmptyRecycle,
  aviDeleteFile,
};

// The platform's animation control: plays the frames of an animation resource (RT_AVI, the frame
// strips of animation_resource.h) of a resource module, by number (ResId) or name (ResName), on
// a window timer while Active. Frames count from 1. Pixels of the clip's transparent colour show
// the background brush, which the control asks for with CN_CTLCOLORSTATIC (WParam: the canvas,
// its brush preset to Color) before each paint. The shell's animations (CommonAVI) do not exist
// on this system: naming one opens no clip, and the control stays empty.
class TAnimate : public TWinControl {
  WZ_CLASS(TAnimate, TWinControl)
public:
  explicit TAnimate(TComponent* AOwner);
  ~TAnimate() override;

  bool Active() const { return FActive; }
  // Starts playing from StartFrame to StopFrame (Repetitions times, 0 for ever), or stops; a
  // control without a clip stays inactive.
  void SetActive(bool v);
  TCommonAVI CommonAVI() const { return FCommonAVI; }
  void SetCommonAVI(TCommonAVI v);
  // The module the resource is taken from; nullptr: none. Not owned.
  const TResourceModule* ResHandle() const { return FResHandle; }
  void SetResHandle(const TResourceModule* v);
  int ResId() const { return FResId; }
  void SetResId(int v);  // also clears ResName
  const String& ResName() const { return FResName; }
  void SetResName(const String& v);  // also clears ResId
  int StartFrame() const { return FStartFrame; }
  void SetStartFrame(int v);
  int StopFrame() const { return FStopFrame; }
  void SetStopFrame(int v);
  int Repetitions = 0;
  bool Center = true;       // the frame centred in the control, else at its top left
  bool Transparent = true;  // the clip's transparent colour shows the background
  // When a clip opens, the control takes the frame's size.
  bool AutoSize = true;

  bool Open() const { return !FFrames.empty(); }
  int FrameCount() const { return int(FFrames.size()); }
  int FrameWidth() const { return FFrameWidth; }
  int FrameHeight() const { return FFrameHeight; }
  int FrameInterval() const { return FInterval; }  // milliseconds
  int CurrentFrame() const { return FCurrent; }    // 0 without a clip
  // Plays the frames From..To Count times (0: for ever).
  void Play(int FromFrame, int ToFrame, int Count);
  void Stop();
  // Shows one frame and stops.
  void Seek(int Frame);
  // Closes and opens the clip again from the current settings.
  void Reset();

  void WndProc(TMessage& Message) override;

protected:
  void PaintWindow(TCanvas& Canvas) override;
  void CreateWnd() override;
  void DestroyWnd() override;

private:
  void OpenClip();
  void CloseClip();
  void StartTimer();
  void StopTimer();
  void Step();

  bool FActive = false;
  TCommonAVI FCommonAVI = TCommonAVI::aviNone;
  const TResourceModule* FResHandle = nullptr;
  int FResId = 0;
  String FResName;
  int FStartFrame = 1;
  int FStopFrame = 0;  // 0: the last frame
  std::vector<std::unique_ptr<TBitmap>> FFrames;
  int FFrameWidth = 0, FFrameHeight = 0;
  int FInterval = 100;
  int FCurrent = 0;
  int FPlayFrom = 0, FPlayTo = 0, FPlaysLeft = 0;  // the running play
  bool FTimer = false;
};

}  // namespace wz
