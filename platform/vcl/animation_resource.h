#pragma once
#include <memory>
#include <string>

#include "platform/vcl/bitmap.h"

namespace wz {

// An animation resource (type RT_AVI) holds the frames the animation control plays, in place of
// a video file. Numbers are little-endian:
//   bytes 0-3   "WZAV"
//   uint16      frame count N (at least 1)
//   uint16      frame width W, uint16 frame height H, in pixels
//   uint16      milliseconds per frame
//   then one BMP file of N*W x H pixels, the frames side by side: frame i is columns i*W .. i*W+W-1.
// The bottom-left pixel's colour is the transparent one, as the animation control takes it.
struct TAnimationFrames {
  int FrameCount = 0;
  int Width = 0;
  int Height = 0;
  int Interval = 0;  // milliseconds
  std::unique_ptr<TBitmap> Strip;
};

// Raises EReadError "Animation is not valid" for data of another form or of the wrong size.
TAnimationFrames ReadAnimation(const std::string& Data);

}  // namespace wz
