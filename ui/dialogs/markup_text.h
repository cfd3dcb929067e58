#pragma once
#include "platform/rtl/string_list.h"
#include "platform/vcl/graphics_objects.h"
#include "platform/vcl/image.h"

namespace wz {

// Value scaled to the remembered form width of the suite's forms (Value × width div 800) when
// that width is one the forms zoom to (640, 800, 1024, 1280, 1400, 1440, 1600); else unchanged.
int ScaleByFormWidth(int Value);
int ScaleByFormWidth(int Value, int FormWidth);

// Draws message text into the image, one character at a time, on a 1600 × 1200 picture filled
// with BackColor, in a copy of Font (none: the picture's font). Codes (case-sensitive, lasting
// across line breaks): "$B" blue, "$G" green, "$H" gray, "$I" the given font's colour, "$L" black,
// "$R" red, "$$" a "$"; "%B"/"%b" bold, "%I"/"%i" italic, "%U"/"%u" underline, "%S"/"%s"
// strike-out (upper case on, lower case off), "%%" a "%". Another letter after "$" or "%" drops
// the sign; a sign as the last character ends the text. CR, LF or CR LF break the line, each break
// adding the height of a space and 5 pixels (scaled). The image is then sized to the text plus
// the margin on each side, and shown; a nil image is ignored.
void DrawMarkupText(TImage* Image, const String& Text, TColor BackColor, const TFont* Font, int Margin);
// The lines' text, each line followed by CR LF; nothing for a nil list.
void DrawMarkupLines(TImage* Image, const TStringList* Lines, TColor BackColor, const TFont* Font, int Margin);

}  // namespace wz
