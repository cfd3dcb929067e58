/*
 * Checks the header of an animation resource, has LoadBmp decode the rest and confirms that the
 * strip's size fits the header.
 */
#include "platform/vcl/animation_resource.h"

#include "platform/vcl/resources.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

constexpr size_t kHeaderSize = 12;

int U16At(const std::string& d, size_t at) {
  // The bytes 2C 01 give 300. The casts keep bytes above 7F from turning negative.
  return static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8;
}

[[noreturn]] void Invalid() { throw EReadError(u"Animation is not valid"); }

}  // namespace

TAnimationFrames ReadAnimation(const std::string& Data) {
  if (Data.size() < kHeaderSize || Data.compare(0, 4, "WZAV") != 0) Invalid();
  TAnimationFrames frames;
  frames.FrameCount = U16At(Data, 4);
  frames.Width = U16At(Data, 6);
  frames.Height = U16At(Data, 8);
  frames.Interval = U16At(Data, 10);
  if (frames.FrameCount < 1 || frames.Width < 1 || frames.Height < 1) Invalid();
  frames.Strip = std::make_unique<TBitmap>();
  try {
    LoadBmp(Data.substr(kHeaderSize), *frames.Strip);
  } catch (const EReadError&) {
    Invalid();
  }
  // Multiplied in 64 bits, because 65535 frames of width 65535 would overflow int.
  if (frames.Strip->Width() != int64_t{frames.FrameCount} * frames.Width || frames.Strip->Height() != frames.Height)
    Invalid();
  return frames;
}

}  // namespace wz
