#pragma once
#include "platform/rtl/string.h"
#include "platform/vcl/graphics_objects.h"

namespace wz {

// The screen settings of the link system: section "Control" of "KDN.INI" in the running program's
// folder, read and written through the profile functions (no lock).
//   Scale=1024            the zoom: screens designed 800 wide are laid out this wide
//   FontName=ＭＳ ゴシック  FontColor=clWindowText   (a colour name or number)
//   FontStyle0..FontStyle3 above 0: bold, italic, underline, strike-out
//   TabColor=$00C2EEFE    page and tab controls
struct TKdnSettings {
  static constexpr int kDefaultScale = 800;
  static constexpr TColor kDefaultTabColor = static_cast<TColor>(0x00C2EEFE);

  // The program's folder without its trailing backslash, a backslash, "KDN.INI".
  static String FileName();
  // Missing keys take their defaults; a colour that can't be converted keeps its default.
  static TKdnSettings Read();
  static TColor ReadTabColor();
  // False when the file can't be written.
  static bool WriteScale(int Scale);

  int Scale = kDefaultScale;
  String FontName = u"ＭＳ ゴシック";
  TColor FontColor = clWindowText;
  TFontStyles FontStyle = 0;
};

}  // namespace wz
