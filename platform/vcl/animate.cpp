/*
 * Plays a clip by cutting its strip into one bitmap per frame and stepping through them on a
 * window timer. Changing the source goes through Reset, which closes the old clip, opens the new
 * one and resumes play if it was running. Play sets the range, and each WM_TIMER then runs Step,
 * which moves FCurrent and invalidates the control for PaintWindow. The timer belongs to the
 * window handle, so it is stopped and restarted with the window while FActive keeps the intent.
 */
#include "platform/vcl/animate.h"

#include <algorithm>

#include "platform/vcl/animation_resource.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/resources.h"
#include "platform/vcl/window_manager.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {
constexpr uintptr_t kFrameTimer = 1;
}  // namespace

TAnimate::TAnimate(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 100, 80);
  SetParentColor(true);
}

TAnimate::~TAnimate() { StopTimer(); }

void TAnimate::SetActive(bool v) {
  if (v)
    Play(FStartFrame, FStopFrame, Repetitions);
  else
    Stop();
}

void TAnimate::SetCommonAVI(TCommonAVI v) {
  FCommonAVI = v;
  if (v != TCommonAVI::aviNone) {
    FResHandle = nullptr;
    FResId = 0;
    FResName.clear();
  }
  if (!IsLoading()) Reset();
}

void TAnimate::SetResHandle(const TResourceModule* v) {
  FResHandle = v;
  if (v) FCommonAVI = TCommonAVI::aviNone;
  if (!IsLoading()) Reset();
}

void TAnimate::SetResId(int v) {
  FResId = v;
  FResName.clear();
  if (v) FCommonAVI = TCommonAVI::aviNone;
  if (!IsLoading()) Reset();
}

void TAnimate::SetResName(const String& v) {
  FResName = v;
  FResId = 0;
  if (!v.empty()) FCommonAVI = TCommonAVI::aviNone;
  if (!IsLoading()) Reset();
}

void TAnimate::SetStartFrame(int v) { FStartFrame = std::max(1, v); }
void TAnimate::SetStopFrame(int v) { FStopFrame = std::max(0, v); }

void TAnimate::Reset() {
  // Saved first because CloseClip clears FActive. The restart uses StartFrame, StopFrame and
  // Repetitions, not the arguments of an earlier Play.
  const bool wasActive = FActive;
  CloseClip();
  OpenClip();
  if (wasActive) SetActive(true);
}

void TAnimate::CloseClip() {
  Stop();
  FFrames.clear();
  FFrameWidth = FFrameHeight = 0;
  FCurrent = 0;
  Invalidate();
}

void TAnimate::OpenClip() {
  if (!FResHandle || (FResId == 0 && FResName.empty())) return;
  // A numbered resource is looked up by a name such as "#5".
  const String name = FResId ? u"#" + FromUtf8(std::to_string(FResId)) : FResName;
  const std::string* data = FResHandle->Find(RT_AVI, name);
  if (!data) return;
  TAnimationFrames clip = ReadAnimation(*data);
  TBitmap& strip = *clip.Strip;
  const TColor clear = strip.Canvas().Pixel(0, strip.Height() - 1);
  for (int i = 0; i < clip.FrameCount; ++i) {
    auto frame = std::make_unique<TBitmap>(clip.Width, clip.Height);
    frame->Canvas().CopyRect({0, 0, clip.Width, clip.Height}, strip.Canvas(),
                             {i * clip.Width, 0, (i + 1) * clip.Width, clip.Height});
    frame->TransparentColor = clear;
    FFrames.push_back(std::move(frame));
  }
  FFrameWidth = clip.Width;
  FFrameHeight = clip.Height;
  // A clip may state 0 milliseconds; the timer gets at least 1.
  FInterval = std::max(1, clip.Interval);
  FCurrent = 1;
  if (AutoSize) SetBounds(Left(), Top(), FFrameWidth, FFrameHeight);
  Invalidate();
}

void TAnimate::Play(int FromFrame, int ToFrame, int Count) {
  if (!Open()) {
    FActive = false;
    return;
  }
  const int last = FrameCount();
  FPlayFrom = std::clamp(FromFrame, 1, last);
  // With 10 frames, From 3 and To 0 play 3 to 10, while From 4 and To 2 play frame 4 alone.
  FPlayTo = ToFrame <= 0 ? last : std::clamp(ToFrame, FPlayFrom, last);
  FPlaysLeft = Count;
  FCurrent = FPlayFrom;
  FActive = true;
  StartTimer();
  Invalidate();
}

void TAnimate::Stop() {
  FActive = false;
  StopTimer();
}

void TAnimate::Seek(int Frame) {
  Stop();
  if (Open()) FCurrent = std::clamp(Frame, 1, FrameCount());
  Invalidate();
}

void TAnimate::Step() {
  if (!FActive) return;
  // Play(1, 3, 2) shows 1, 2, 3, 1, 2, 3 and stops with frame 3 still showing. A count of 0
  // matches neither test on FPlaysLeft and so repeats without end.
  if (FCurrent < FPlayTo) {
    ++FCurrent;
  } else if (FPlaysLeft == 1) {
    Stop();
  } else {
    if (FPlaysLeft > 1) --FPlaysLeft;
    FCurrent = FPlayFrom;
  }
  Invalidate();
}

void TAnimate::StartTimer() {
  if (!HandleAllocated()) return;  // CreateWnd starts it
  SetTimer(Handle(), kFrameTimer, uint32_t(FInterval));
  FTimer = true;
}

void TAnimate::StopTimer() {
  if (FTimer && HandleAllocated()) KillTimer(Handle(), kFrameTimer);
  FTimer = false;
}

void TAnimate::CreateWnd() {
  TWinControl::CreateWnd();
  if (FActive) StartTimer();
}

void TAnimate::DestroyWnd() {
  // Must come before the base call, while the handle still exists for KillTimer. FActive stays
  // set, so CreateWnd resumes the play.
  StopTimer();
  TWinControl::DestroyWnd();
}

void TAnimate::WndProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == kFrameTimer) {
    Step();
    return;
  }
  TWinControl::WndProc(Message);
}

void TAnimate::PaintWindow(TCanvas& Canvas) {
  const TRect r = ClientRect();
  Canvas.Brush = TBrush{Color(), TBrushStyle::bsSolid};
  // Sent between presetting the brush and filling, so a handler can change the brush that FillRect
  // uses.
  Perform(CN_CTLCOLORSTATIC, reinterpret_cast<uintptr_t>(&Canvas), 0);
  Canvas.FillRect(r);
  if (FCurrent < 1 || FCurrent > FrameCount()) return;
  TBitmap& frame = *FFrames[size_t(FCurrent - 1)];
  frame.Transparent = Transparent;
  // A frame wider than the control gets a negative offset and is cut on both sides.
  const int x = Center ? (r.Width() - FFrameWidth) / 2 : 0;
  const int y = Center ? (r.Height() - FFrameHeight) / 2 : 0;
  Canvas.Draw(x, y, frame);
}

}  // namespace wz
