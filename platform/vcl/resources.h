#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/rtl/string.h"

namespace wz {

class TBitmap;

// Resource types, the Windows numbers.
inline constexpr int RT_CURSOR = 1;
inline constexpr int RT_BITMAP = 2;
inline constexpr int RT_ICON = 3;
inline constexpr int RT_STRING = 6;
inline constexpr int RT_RCDATA = 10;
inline constexpr int RT_AVI = 256;  // the animation control's "AVI" type

// The resources of one module (the library, or one outside stand-in): data by type and name
// (names without case; a number n is the name "#n"), and the string table by number.
class TResourceModule {
public:
  // The library's own table.
  static TResourceModule& Library();

  void Add(int Type, const String& Name, std::string Data);
  void AddString(int Id, const String& Text);
  // nullptr when the module has no such resource.
  const std::string* Find(int Type, const String& Name) const;
  // An RCDATA or other text resource decoded from UTF-8 (form files), or nullptr.
  const String* FindText(int Type, const String& Name);
  // The string-table entry, empty when missing (as LoadString answers 0 characters).
  String LoadString(int Id) const;
  // A bitmap resource (a BMP file of 1, 4, 8 or 24 bits, palette kept); raises EResNotFound
  // "Resource X not found" when missing and EInvalidGraphic-like EReadError for a bad image.
  std::unique_ptr<TBitmap> LoadBitmap(const String& Name) const;

private:
  static String Key(int Type, const String& Name);
  std::map<String, std::string> FData;
  std::map<String, String> FTexts;
  std::map<int, String> FStrings;
};

// Reads a BMP image (BITMAPINFOHEADER, uncompressed, 1/4/8/24/32 bits) into the bitmap.
void LoadBmp(const std::string& Data, TBitmap& Bitmap);
// The bitmap as a 24-bit BMP image that LoadBmp reads back, for resources built in code.
std::string SaveBmp24(TBitmap& Bitmap);

}  // namespace wz
