#pragma once

namespace wz {

class TResourceModule;

// The glyph sheets of the in-house push buttons ("SSBBOK", "SSBBCANCEL", ...), added to the
// library's resources when they are first asked for.
void AddButtonGlyphBitmaps(TResourceModule& Module);

}  // namespace wz
