/*
 * Translates colours between their numeric value, their form-file value and plain text, using one
 * table of names for both directions. The text functions build on the property value functions, so
 * both accept and produce the same names.
 */
#include "platform/vcl/property_registrar.h"

#include <utility>

#include "platform/rtl/number_text.h"

namespace wz {

namespace {

const std::pair<const char16_t*, TColor> kColorNames[] = {
    {u"clBlack", clBlack},
    {u"clMaroon", clMaroon},
    {u"clGreen", clGreen},
    {u"clNavy", clNavy},
    {u"clGray", clGray},
    {u"clSilver", clSilver},
    {u"clRed", clRed},
    {u"clLime", clLime},
    {u"clYellow", clYellow},
    {u"clBlue", clBlue},
    {u"clWhite", clWhite},
    {u"clNone", clNone},
    {u"clDefault", clDefault},
    {u"clBtnFace", clBtnFace},
    {u"clWindow", clWindow},
    {u"clWindowText", clWindowText},
    {u"clBtnText", clBtnText},
    {u"clBtnShadow", clBtnShadow},
    {u"clBtnHighlight", clBtnHighlight},
    {u"clHighlight", clHighlight},
    {u"clHighlightText", clHighlightText},
    {u"clGrayText", clGrayText},
    {u"clInfoBk", clInfoBk},
    {u"clInfoText", clInfoText},
};

}  // namespace

// The table is searched from the top and the first entry with this value gives the name.
TPropValue PropValueOfColor(TColor Color) {
  for (auto [n, color] : kColorNames)
    if (color == Color) return TPropValue::OfIdent(n);
  return TPropValue::OfInt(Color);
}

TColor ColorOfPropValue(const TPropValue& Value) {
  if (Value.kind == TPropValue::Kind::Integer) return static_cast<TColor>(Value.Integer);
  // Names match without case, so "CLRED" finds clRed. A Float or a set has no text and raises at
  // the first comparison.
  for (auto [n, color] : kColorNames)
    if (SameIdent(n, Value.AsText())) return color;
  throw EReadError(u"Invalid property value " + Value.AsText());
}

String ColorToString(TColor Color) {
  TPropValue v = PropValueOfColor(Color);
  return v.kind == TPropValue::Kind::Ident ? v.Text : IntToStr(Color);
}

TColor StringToColor(const String& Text) {
  int32_t n = 0;
  // A number is tried first, so the decimal text ColorToString gives for an unnamed colour reads
  // back; other text must be a name.
  if (TryStrToInt(Text, n)) return n;
  return ColorOfPropValue(TPropValue::OfIdent(Text));
}

}  // namespace wz
