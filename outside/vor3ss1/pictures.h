#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vor3ss1 {

// A picture of 24-bit colours ($00RRGGBB) drawn pixel by pixel.
class Picture {
public:
  Picture(int width, int height, uint32_t background);
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Set(int x, int y, uint32_t color);
  void Fill(int x1, int y1, int x2, int y2, uint32_t color);  // right and bottom excluded
  void Frame(int x1, int y1, int x2, int y2, uint32_t color);
  // Copies another picture with its top-left corner at (x, y).
  void Paste(const Picture& source, int x, int y);
  // A BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, 24 bits, bottom-up rows.
  std::string Bmp() const;

private:
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

// The message-bar marks in a square of the given side.
Picture Heart(int side);
Picture Spade(int side);
Picture Doril(int side);

// The animation resources: frames side by side, with the header the window layer reads.
std::string CopyAnimation();
std::string DeleteAnimation();

}  // namespace vor3ss1
