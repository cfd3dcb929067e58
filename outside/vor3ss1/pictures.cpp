/*
 * Draws marks and animation frames as arrays of colours and turns them into BMP bytes. A mark
 * tests the centre of each pixel against a formula; an animation composes small pictures into a
 * frame and the frames into one wide strip. Drawing goes through Set, which drops pixels outside
 * the picture, so a shape may hang over an edge. Bmp comes last, when the pixels are final.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace vor3ss1 {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xD81B1B, kBlue = 0x1E4FC8;
constexpr uint32_t kFace = 0xF0F0F0, kFolder = 0xF2C94C, kFolderEdge = 0xA07818, kGrey = 0x808080;

// Low byte first, as BMP needs, whatever the byte order of the host.
void PutU16(std::string& d, uint32_t v) {
  d.push_back(static_cast<char>(v & 0xFF));
  d.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string& d, uint32_t v) {
  PutU16(d, v & 0xFFFF);
  PutU16(d, v >> 16);
}

// The heart curve (x² + y² − 1)³ − x²y³ ≤ 0, y upwards, in a box of ±1.3.
bool InHeart(double x, double y) {
  double a = x * x + y * y - 1;
  return a * a * a - x * x * y * y * y <= 0;
}

// Marks a pixel when the centre of the pixel, mapped to ±1.3 with y upwards, is inside.
template <class Inside>
Picture Shape(int side, uint32_t color, Inside inside) {
  Picture p(side, side, kWhite);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // With side 16 the first column gives u = (0.5 / 16 * 2 - 1) * 1.3 = -1.21875, and the first
      // row gives v = +1.21875.
      double u = ((x + 0.5) / side * 2 - 1) * 1.3, v = (1 - (y + 0.5) / side * 2) * 1.3;
      if (inside(u, v)) p.Set(x, y, color);
    }
  return p;
}

Picture Folder() {
  Picture p(44, 34, kFace);
  p.Fill(0, 4, 18, 10, kFolder);
  p.Fill(0, 8, 44, 34, kFolder);
  p.Frame(0, 8, 44, 34, kFolderEdge);
  return p;
}

Picture Bin() {
  Picture p(36, 40, kFace);
  p.Fill(0, 0, 36, 5, kGrey);
  p.Fill(4, 5, 32, 40, 0xC8C8C8);
  p.Frame(4, 5, 32, 40, kGrey);
  // Three bars, starting at x = 11, 18 and 25.
  for (int x = 11; x < 30; x += 7) p.Fill(x, 10, x + 2, 35, kGrey);
  return p;
}

// A sheet of paper with text lines, scaled to width w (its height is 4/3 of it).
Picture Sheet(int w) {
  // Rounded down: width 18 gives height 24, width 8 gives 10.
  int h = w * 4 / 3;
  Picture p(w, h, kWhite);
  p.Frame(0, 0, w, h, kBlack);
  // The bound keeps lines off the bottom frame: height 24 has lines at 4, 8, 12, 16 and 20, height
  // 10 only at 4.
  for (int y = 4; y + 2 < h; y += 4) p.Fill(3, y, w - 3, y + 1, kBlue);
  return p;
}

constexpr int kFrames = 24, kFrameWidth = 272, kFrameHeight = 60, kInterval = 60;

// Frame i shows the background with a sheet flying on an arc from (x0, y0) to (x1, y1).
template <class Background>
std::string Animation(Background background, int x0, int x1, bool shrink) {
  Picture strip(kFrames * kFrameWidth, kFrameHeight, kFace);
  for (int i = 0; i < kFrames; ++i) {
    Picture frame(kFrameWidth, kFrameHeight, kFace);
    background(frame);
    // Divided by kFrames - 1 so that the last frame reaches t = 1 and the sheet arrives exactly at
    // x1.
    double t = static_cast<double>(i) / (kFrames - 1);
    int w = shrink ? 18 - static_cast<int>(t * 10) : 18;
    int x = x0 + static_cast<int>((x1 - x0) * t);
    // An 18 wide sheet starts at y = 30 - 0 - 9 = 21 and peaks in frames 11 and 12 at 30 - 23 - 9
    // = -2, where Set cuts off its top two rows.
    int y = 30 - static_cast<int>(24 * std::sin(t * 3.14159265358979)) - w / 2;
    frame.Paste(Sheet(w), x, y);
    strip.Paste(frame, i * kFrameWidth, 0);
  }
  std::string data = "WZAV";
  PutU16(data, kFrames);
  PutU16(data, kFrameWidth);
  PutU16(data, kFrameHeight);
  PutU16(data, kInterval);
  return data + strip.Bmp();
}

}  // namespace

Picture::Picture(int width, int height, uint32_t background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void Picture::Set(int x, int y, uint32_t color) {
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

void Picture::Fill(int x1, int y1, int x2, int y2, uint32_t color) {
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) Set(x, y, color);
}

void Picture::Frame(int x1, int y1, int x2, int y2, uint32_t color) {
  Fill(x1, y1, x2, y1 + 1, color);
  Fill(x1, y2 - 1, x2, y2, color);
  Fill(x1, y1, x1 + 1, y2, color);
  Fill(x2 - 1, y1, x2, y2, color);
}

void Picture::Paste(const Picture& source, int x, int y) {
  for (int sy = 0; sy < source.height_; ++sy)
    for (int sx = 0; sx < source.width_; ++sx)
      Set(x + sx, y + sy, source.pixels_[static_cast<size_t>(sy) * source.width_ + sx]);
}

std::string Picture::Bmp() const {
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16.
  uint32_t stride = (static_cast<uint32_t>(width_) * 3 + 3) / 4 * 4;
  uint32_t image = stride * height_;
  std::string d = "BM";
  // The pixels start after 14 bytes of file header and 40 of info header.
  PutU32(d, 54 + image);
  PutU32(d, 0);
  PutU32(d, 54);
  PutU32(d, 40);
  PutU32(d, width_);
  PutU32(d, height_);
  PutU16(d, 1);
  PutU16(d, 24);
  PutU32(d, 0);
  PutU32(d, image);
  PutU32(d, 2835);
  PutU32(d, 2835);
  PutU32(d, 0);
  PutU32(d, 0);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      uint32_t c = pixels_[static_cast<size_t>(y) * width_ + x];
      // The low byte of a colour is blue, so the bytes go out as blue, green, red.
      d.push_back(static_cast<char>(c & 0xFF));
      d.push_back(static_cast<char>((c >> 8) & 0xFF));
      d.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
    d.append(stride - width_ * 3, '\0');
  }
  return d;
}

Picture Heart(int side) {
  return Shape(side, kRed, [](double x, double y) { return InHeart(x, y * 1.1 - 0.1); });
}

// An upside-down heart, shrunk into the upper part, on a stem that flares at its foot.
Picture Spade(int side) {
  return Shape(side, kBlack, [](double x, double y) {
    // The minus sign below turns the heart over; its tip lands at y = 0.495 + 0.755 = 1.25, just
    // inside the box. The stem's half width grows from 0.1 at y = -0.8 to 0.505 at its foot.
    constexpr double scale = 0.755, centre = 0.495;
    bool stem = y < -0.2 && y > -1.25 && std::abs(x) < 0.1 + std::max(0.0, -0.8 - y) * 0.9;
    return InHeart(x / scale, -(y - centre) / scale) || stem;
  });
}

// A drill bit: a blue diamond with a white groove.
Picture Doril(int side) {
  return Shape(side, kBlue, [](double x, double y) {
    // The second test cuts a slanted groove that ends at d = 0.8, which leaves a blue rim around
    // it.
    double d = std::abs(x) + std::abs(y) * 0.7;
    return d < 1.0 && !(std::abs(x + y * 0.3) < 0.08 && d < 0.8);
  });
}

std::string CopyAnimation() {
  Picture folder = Folder();
  return Animation(
      [&](Picture& f) {
        f.Paste(folder, 16, 20);
        f.Paste(folder, 212, 20);
      },
      40, 224, false);
}

std::string DeleteAnimation() {
  Picture folder = Folder(), bin = Bin();
  return Animation(
      [&](Picture& f) {
        f.Paste(folder, 16, 20);
        f.Paste(bin, 220, 16);
      },
      40, 230, true);
}

}  // namespace vor3ss1
