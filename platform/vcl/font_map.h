#pragma once
#include <pango/pango.h>

#include "platform/rtl/string.h"
#include "platform/vcl/graphics_objects.h"

namespace wz {

// The fonts of the window layer: a private fontconfig configuration that holds the IPA fonts the
// project installs and nothing else, so that text measures and renders the same on every
// machine. Windows face names map to IPA families through one table; unknown names take the
// proportional gothic. Raises EResNotFound when the IPA fonts are not installed.
class TFontMap {
public:
  static TFontMap& Instance();
  ~TFontMap();
  TFontMap(const TFontMap&) = delete;
  TFontMap& operator=(const TFontMap&) = delete;

  // "ＭＳ ゴシック" -> "IPAGothic", "ＭＳ Ｐゴシック" / "MS UI Gothic" -> "IPAPGothic", ...
  static const char* FamilyOf(const String& FaceName);
  // A new description of the font (the caller frees it): family, pixel size, weight and slant.
  PangoFontDescription* Describe(const TFont& Font) const;
  // A Pango context on the private fonts with the rendering options of the layer (no
  // anti-aliasing, full hinting, metrics hinted to whole pixels). The caller unrefs it.
  PangoContext* NewContext() const;
  // One context shared by every canvas of the user-interface thread.
  PangoContext* SharedContext();

private:
  TFontMap();
  PangoFontMap* FMap = nullptr;
  PangoContext* FShared = nullptr;
};

}  // namespace wz
