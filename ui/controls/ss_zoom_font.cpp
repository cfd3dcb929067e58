/*
 * Keeps the font zoom settings of a control and carries them to and from a form file. Writing goes
 * through WritePublished and DefineProperties; reading offers each name to the base class first,
 * then to the derived one, and false means that neither knows it. Fonts take two forms: named
 * sub-properties for the initial font, and a list of texts identified only by position for the
 * restore font. The helpers at the top turn font attributes into text and back.
 */
#include "ui/controls/ss_zoom_font.h"

#include <array>

#include "platform/rtl/number_text.h"
#include "platform/vcl/property_registrar.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

int gZoomNowWidth = 0;

// The restore font's properties in the order the form file lists their texts.
constexpr std::array<const char16_t*, 7> kRestoreFontProps = {u"CharSet", u"Color", u"Height", u"Name",
                                                              u"Pitch",   u"Size",  u"Style"};

// Searched by value when writing and by name when reading, so both directions share one spelling.
const std::pair<const char16_t*, uint8_t> kCharsetNames[] = {
    {u"ANSI_CHARSET", 0},          {u"DEFAULT_CHARSET", 1},   {u"SYMBOL_CHARSET", 2},    {u"MAC_CHARSET", 77},
    {u"SHIFTJIS_CHARSET", 128},    {u"HANGEUL_CHARSET", 129}, {u"JOHAB_CHARSET", 130},   {u"GB2312_CHARSET", 134},
    {u"CHINESEBIG5_CHARSET", 136}, {u"GREEK_CHARSET", 161},   {u"TURKISH_CHARSET", 162}, {u"HEBREW_CHARSET", 177},
    {u"ARABIC_CHARSET", 178},      {u"BALTIC_CHARSET", 186},  {u"RUSSIAN_CHARSET", 204}, {u"THAI_CHARSET", 222},
    {u"EASTEUROPE_CHARSET", 238},  {u"OEM_CHARSET", 255},
};
const std::vector<const char16_t*> kPitchNames = {u"fpDefault", u"fpVariable", u"fpFixed"};
// A name's position is its bit number: fsUnderline at index 2 stands for bit value 4. Reordering
// the list would change the meaning of stored styles.
const std::vector<const char16_t*> kStyleNames = {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};

String CharsetText(uint8_t Charset) {
  for (auto [name, value] : kCharsetNames)
    if (value == Charset) return name;
  // A charset without a name is written as its number, 200 as "200", which CharsetOfText accepts
  // again.
  return IntToStr(Charset);
}

uint8_t CharsetOfText(const String& Text) {
  for (auto [name, value] : kCharsetNames)
    if (SameIdent(name, Text)) return value;
  int32_t n = 0;
  // The number has to fit a byte: "255" passes, while "256" or "-1" ends in the exception.
  if (TryStrToInt(Text, n) && n >= 0 && n <= 255) return static_cast<uint8_t>(n);
  throw EReadError(u"Invalid property value " + Text);
}

// Bits 1 and 4 together give "[fsBold,fsUnderline]"; no bits give "[]".
String StyleText(TFontStyles Style) {
  String out = u"[";
  for (size_t i = 0; i < kStyleNames.size(); ++i) {
    if (!(Style & (1 << i))) continue;
    // Beyond the opening bracket something has been added already, so a comma is due.
    if (out.size() > 1) out += u',';
    out += kStyleNames[i];
  }
  return out + u"]";
}

// A font property's text as the platform's published-property text spells it.
String FontPropText(const TFont& Font, std::u16string_view Name) {
  if (SameIdent(Name, u"CharSet")) return CharsetText(Font.Charset());
  if (SameIdent(Name, u"Color")) return ColorToString(Font.Color());
  if (SameIdent(Name, u"Height")) return IntToStr(Font.Height());
  if (SameIdent(Name, u"Name")) return Font.Name();
  if (SameIdent(Name, u"Pitch")) return EnumName(kPitchNames, static_cast<int>(Font.Pitch()));
  if (SameIdent(Name, u"Size")) return IntToStr(Font.Size());
  // Reached by "Style" and by names not matched above.
  return StyleText(Font.Style());
}

// The way back from FontPropText, without the style: a name with no branch leaves the font
// unchanged.
void SetFontPropText(TFont& Font, std::u16string_view Name, const String& Text) {
  if (SameIdent(Name, u"CharSet")) return Font.SetCharset(CharsetOfText(Text));
  if (SameIdent(Name, u"Color")) return Font.SetColor(StringToColor(Text));
  if (SameIdent(Name, u"Height")) return Font.SetHeight(StrToInt(Text));
  if (SameIdent(Name, u"Name")) return Font.SetName(Text);
  if (SameIdent(Name, u"Pitch")) return Font.SetPitch(static_cast<TFontPitch>(EnumValue(kPitchNames, Text)));
  if (SameIdent(Name, u"Size")) return Font.SetSize(StrToInt(Text));
}

// A font as its owner's part of a form file holds it: "Prefix.Charset", ... (Size follows Height).
void WriteFont(TPropertyWriter& Writer, const String& Prefix, const TFont& Font) {
  Writer.Write(Prefix + u".Charset", TPropValue::OfIdent(CharsetText(Font.Charset())));
  Writer.Write(Prefix + u".Color", PropValueOfColor(Font.Color()));
  Writer.Write(Prefix + u".Height", TPropValue::OfInt(Font.Height()));
  Writer.Write(Prefix + u".Name", TPropValue::OfText(Font.Name()));
  std::vector<String> styles;
  for (size_t i = 0; i < kStyleNames.size(); ++i)
    if (Font.Style() & (1 << i)) styles.push_back(kStyleNames[i]);
  Writer.Write(Prefix + u".Style", TPropValue::OfSet(styles));
}

// False means an unknown sub-property, which the caller passes on as not read; a known one with an
// unusable value throws instead.
bool ReadFont(TFont& Font, std::u16string_view Prop, const TPropValue& Value) {
  if (SameIdent(Prop, u"Charset")) {
    // Accepts both forms of a charset, the plain number and the identifier that WriteFont
    // produces.
    Font.SetCharset(Value.kind == TPropValue::Kind::Integer ? static_cast<uint8_t>(Value.Integer)
                                                            : CharsetOfText(Value.AsText()));
  } else if (SameIdent(Prop, u"Color")) {
    Font.SetColor(ColorOfPropValue(Value));
  } else if (SameIdent(Prop, u"Height")) {
    Font.SetHeight(static_cast<int>(Value.AsInteger()));
  } else if (SameIdent(Prop, u"Size")) {
    Font.SetSize(static_cast<int>(Value.AsInteger()));
  } else if (SameIdent(Prop, u"Name")) {
    Font.SetName(Value.AsText());
  } else if (SameIdent(Prop, u"Style")) {
    if (Value.kind != TPropValue::Kind::Set) throw EReadError(u"Invalid property value");
    // Collected from zero, so the set replaces the whole style and an empty set clears it.
    TFontStyles bits = 0;
    for (const String& m : Value.Members) bits |= static_cast<TFontStyles>(1 << EnumValue(kStyleNames, m));
    Font.SetStyle(bits);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int ZoomNowWidth() { return gZoomNowWidth; }
void SetZoomNowWidth(int Width) { gZoomNowWidth = Width; }

void TssZoomFont::SetZoom(bool Value) {
  if (FZoom != Value) FZoom = Value;
}
void TssZoomFont::SetMaxLength(int Value) {
  if (FMaxLength != Value) FMaxLength = Value;
}
void TssZoomFont::SetFontSize(int Value) {
  if (FFontSize != Value) FFontSize = Value;
}

void TssZoomFont::WritePublished(TPropertyWriter& Writer) const {
  // Only True is written; a missing entry leaves the initial False in place.
  if (FZoom) Writer.Write(u"Zoom", TPropValue::OfIdent(u"True"));
  // A virtual question: TssAutoZoomFont answers true, so its two numbers are written even with
  // Zoom off.
  if (IsMaxLengthStored()) {
    Writer.Write(u"MaxLength", TPropValue::OfInt(FMaxLength));
    Writer.Write(u"FontSize", TPropValue::OfInt(FFontSize));
  }
}

bool TssZoomFont::ReadProperty(const String& Name, const TPropValue& Value) {
  if (SameIdent(Name, u"Zoom")) {
    // Goes through the virtual setter, so that reading Zoom as True into a TssAutoZoomFont also
    // switches AutoZoom off.
    SetZoom(Value.AsBoolean());
  } else if (SameIdent(Name, u"MaxLength")) {
    SetMaxLength(static_cast<int>(Value.AsInteger()));
  } else if (SameIdent(Name, u"FontSize")) {
    SetFontSize(static_cast<int>(Value.AsInteger()));
  } else {
    return false;
  }
  return true;
}

void TssAutoZoomFont::SetZoom(bool Value) {
  TssZoomFont::SetZoom(Value);
  // Switching Zoom off leaves AutoZoom alone: both may be off, but not both on.
  if (Value) FAutoZoom = false;
}

void TssAutoZoomFont::SetAutoZoom(bool Value) {
  // Leaving early keeps the exclusion intact: if AutoZoom is already on, FZoom was cleared when it
  // was switched on.
  if (FAutoZoom == Value) return;
  FAutoZoom = Value;
  if (Value) FZoom = false;
}

void TssAutoZoomFont::WritePublished(TPropertyWriter& Writer) const {
  TssZoomFont::WritePublished(Writer);
  // At most one of Zoom and AutoZoom is written as True, so the order in which they are read back
  // does not matter.
  if (FAutoZoom) Writer.Write(u"AutoZoom", TPropValue::OfIdent(u"True"));
  WriteFont(Writer, u"AutoZoomInitFont", FAutoZoomInitFont);
}

// "RestoreFont" is always written.
void TssAutoZoomFont::DefineProperties(TPropertyWriter& Writer) const {
  // The texts carry no names, so a reader depends on the order of kRestoreFontProps; a changed
  // order would put old texts into the wrong properties.
  std::vector<String> texts;
  for (const char16_t* prop : kRestoreFontProps) texts.push_back(FontPropText(FRestoreFont, prop));
  Writer.Write(u"RestoreFont", TPropValue::OfSet(std::move(texts)));
}

bool TssAutoZoomFont::ReadProperty(const String& Name, const TPropValue& Value) {
  if (TssZoomFont::ReadProperty(Name, Value)) return true;
  if (SameIdent(Name, u"AutoZoom")) {
    SetAutoZoom(Value.AsBoolean());
    return true;
  }
  constexpr std::u16string_view kInit = u"AutoZoomInitFont.";
  // At least one character has to follow the dot. "AutoZoomInitFont.Height" hands "Height" to
  // ReadFont.
  if (Name.size() > kInit.size() && SameIdent(std::u16string_view(Name).substr(0, kInit.size()), kInit))
    return ReadFont(FAutoZoomInitFont, std::u16string_view(Name).substr(kInit.size()), Value);
  if (!SameIdent(Name, u"RestoreFont")) return false;
  if (Value.kind != TPropValue::Kind::Set) throw EReadError(u"Invalid property value");
  // Height is applied before Size, so the size given last wins; the style is not taken back.
  for (size_t i = 0; i < kRestoreFontProps.size() && i < Value.Members.size(); ++i) {
    const String& text = Value.Members[i];
    // A skipped text still uses up its position, so the ones after it keep their properties. The
    // font's current value stays, as it does for texts missing at the end of a short list.
    if (text.empty() || SameIdent(kRestoreFontProps[i], u"Style")) continue;
    SetFontPropText(FRestoreFont, kRestoreFontProps[i], text);
  }
  // Set even if all the texts were empty, but not if one of them threw on the way.
  FisRestoreFontLoaded = true;
  return true;
}

}  // namespace wz
