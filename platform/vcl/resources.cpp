/*
 * Keeps resource bytes, texts and strings in maps and converts between BMP images and TBitmap. Raw
 * data and decoded text use the same key; FindText fills the text map from the data on first use.
 * LoadBitmap finds the bytes and hands them to LoadBmp, which validates the headers and sizes
 * before it touches a pixel, and SaveBmp24 writes a layout that LoadBmp accepts.
 */
#include "platform/vcl/resources.h"

#include <cstring>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/button_glyph_bitmaps.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// Folds only a to z; names that differ in the case of other letters stay distinct.
String Upper(const String& s) {
  String out = s;
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

// Little-endian: 36 00 00 00 in hex reads as 54. Each char passes through uint8_t because a signed
// char of 0x80 or more would spread ones over the higher bytes.
uint32_t U32(const std::string& d, size_t at) {
  if (at + 4 > d.size()) throw EReadError(u"Bitmap image is not valid");
  return static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8 | static_cast<uint8_t>(d[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24;
}

uint16_t U16(const std::string& d, size_t at) {
  if (at + 2 > d.size()) throw EReadError(u"Bitmap image is not valid");
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8);
}

}  // namespace

TResourceModule& TResourceModule::Library() {
  static TResourceModule module = [] {
    TResourceModule built;
    AddButtonGlyphBitmaps(built);
    return built;
  }();
  return module;
}

// Type 2 and the name "ok" give "2:OK". The type is digits up to the first colon, so a colon
// inside a name cannot make two keys collide.
String TResourceModule::Key(int Type, const String& Name) {
  return AsciiToString(std::to_string(Type)) + u":" + Upper(Name);
}

void TResourceModule::Add(int Type, const String& Name, std::string Data) {
  String key = Key(Type, Name);
  // Drops the decoded copy, or FindText would go on answering the old text. A pointer FindText
  // gave out for this key ends here.
  FTexts.erase(key);
  FData[key] = std::move(Data);
}

void TResourceModule::AddString(int Id, const String& Text) { FStrings[Id] = Text; }

const std::string* TResourceModule::Find(int Type, const String& Name) const {
  auto it = FData.find(Key(Type, Name));
  return it == FData.end() ? nullptr : &it->second;
}

const String* TResourceModule::FindText(int Type, const String& Name) {
  String key = Key(Type, Name);
  if (auto t = FTexts.find(key); t != FTexts.end()) return &t->second;
  const std::string* data = Find(Type, Name);
  if (!data) return nullptr;
  // The pointer leads into the map, where adding other entries does not move it.
  return &(FTexts[key] = FromUtf8(*data));
}

String TResourceModule::LoadString(int Id) const {
  auto it = FStrings.find(Id);
  return it == FStrings.end() ? String() : it->second;
}

std::unique_ptr<TBitmap> TResourceModule::LoadBitmap(const String& Name) const {
  const std::string* data = Find(RT_BITMAP, Name);
  if (!data) throw EResNotFound(u"Resource " + Name + u" not found");
  // Owned before decoding starts, so the bitmap is freed if LoadBmp throws.
  auto bitmap = std::make_unique<TBitmap>();
  LoadBmp(*data, *bitmap);
  return bitmap;
}

void LoadBmp(const std::string& d, TBitmap& Bitmap) {
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') throw EReadError(u"Bitmap image is not valid");
  uint32_t offset = U32(d, 10), header = U32(d, 14);
  int width = static_cast<int32_t>(U32(d, 18)), height = static_cast<int32_t>(U32(d, 22));
  int bits = U16(d, 28);
  uint32_t compression = U32(d, 30), used = U32(d, 46);
  // A positive height means the last picture row is stored first: with height 10, stored row 0
  // goes to y 9.
  bool bottomUp = height > 0;
  if (height < -16384) throw EReadError(u"Bitmap image is not valid");  // before it is negated
  height = height < 0 ? -height : height;
  if (width <= 0 || width > 16384 || height > 16384 || compression != 0 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
    throw EReadError(u"Bitmap image is not valid");
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    // A count of 0 stands for the full table, 16 entries at 4 bits. The table follows the header,
    // whose stated size may exceed 40.
    size_t entries = used ? used : (size_t{1} << bits);
    if (entries > (size_t{1} << bits)) throw EReadError(u"Bitmap image is not valid");
    for (size_t i = 0; i < entries; ++i) {
      size_t at = 14 + header + i * 4;
      if (at + 4 > d.size()) throw EReadError(u"Bitmap image is not valid");
      uint8_t b = d[at], g = d[at + 1], r = d[at + 2];
      palette.push_back(static_cast<uint32_t>(RGB(r, g, b)));
    }
  }
  // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, which round up to 4 words, or 16
  // bytes.
  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // The pixel loop reads without checks of its own, so this bound must come before it.
  if (offset + stride * height > d.size()) throw EReadError(u"Bitmap image is not valid");
  Bitmap.SetSize(width, height);
  TCanvas& canvas = Bitmap.Canvas();
  for (int row = 0; row < height; ++row) {
    const unsigned char* line = reinterpret_cast<const unsigned char*>(d.data()) + offset + stride * row;
    int y = bottomUp ? height - 1 - row : row;
    for (int x = 0; x < width; ++x) {
      uint32_t color = 0;
      if (bits == 24 || bits == 32) {
        const unsigned char* p = line + x * (bits / 8);
        color = static_cast<uint32_t>(RGB(p[2], p[1], p[0]));
      } else {
        int index = 0;
        if (bits == 8) index = line[x];
        // The left pixel sits in the high bits: 0x3A gives 3, then 10. At 1 bit, x 10 is bit 5 of
        // byte 1.
        if (bits == 4) index = (x % 2) ? (line[x / 2] & 0x0F) : (line[x / 2] >> 4);
        if (bits == 1) index = (line[x / 8] >> (7 - x % 8)) & 1;
        // A short palette is allowed, and an index past its end draws black.
        color = index < static_cast<int>(palette.size()) ? palette[index] : 0;
      }
      canvas.SetPixel(x, y, static_cast<TColor>(color));
    }
  }
  Bitmap.Palette = palette;
  Bitmap.SetPixelFormat(bits == 1    ? TPixelFormat::pf1bit
                        : bits == 4  ? TPixelFormat::pf4bit
                        : bits == 8  ? TPixelFormat::pf8bit
                        : bits == 24 ? TPixelFormat::pf24bit
                                     : TPixelFormat::pf32bit);
}

std::string SaveBmp24(TBitmap& Bitmap) {
  const int width = Bitmap.Width(), height = Bitmap.Height();
  const uint32_t stride = ((static_cast<uint32_t>(width) * 24 + 31) / 32) * 4, offset = 14 + 40;
  std::string d = "BM";
  auto put = [&d](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The whole file's size: 2 by 2 pixels have a stride of 8, so 54 + 16 = 70.
  put(offset + stride * height, 4);
  put(0, 4);
  put(offset, 4);
  put(40, 4);
  put(width, 4);
  put(height, 4);  // bottom-up
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(stride * height, 4);
  put(3780, 4);
  put(3780, 4);
  put(0, 4);
  put(0, 4);
  TCanvas& canvas = Bitmap.Canvas();
  for (int y = height - 1; y >= 0; --y) {
    // Zero-filled to the full stride, so the padding after the last pixel is already there.
    std::string line(stride, '\0');
    for (int x = 0; x < width; ++x) {
      uint32_t c = static_cast<uint32_t>(canvas.Pixel(x, y));
      // A TColor holds blue in bits 16 to 23 and red in the lowest byte, while BMP stores blue
      // first.
      line[x * 3] = static_cast<char>(c >> 16 & 0xFF);
      line[x * 3 + 1] = static_cast<char>(c >> 8 & 0xFF);
      line[x * 3 + 2] = static_cast<char>(c & 0xFF);
    }
    d += line;
  }
  return d;
}

}  // namespace wz
