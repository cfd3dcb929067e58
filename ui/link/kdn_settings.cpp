/*
 * Reads and writes the screen settings in the program's INI file. Nothing is cached: each call
 * builds its own TIniFile, so a scale just written is there for the next Read.
 */
#include "ui/link/kdn_settings.h"

#include "platform/rtl/number_text.h"
#include "platform/vcl/property_registrar.h"
#include "platform/win/file_names.h"
#include "platform/win/module_path.h"
#include "platform/win/profile_ini_file.h"

namespace wz {

namespace {

constexpr const char16_t* kSection = u"Control";

TColor ReadColor(const TIniFile& ini, const String& key, const String& defaultName, TColor defaultColor) {
  // A missing key goes through the conversion too, as defaultName, so both defaults must mean the
  // same colour.
  try {
    return StringToColor(ini.ReadString(kSection, key, defaultName));
  } catch (const Exception&) {
    return defaultColor;  // a hand-edited name that is no colour leaves the screens usable
  }
}

}  // namespace

String TKdnSettings::FileName() { return ExtractFileDir(GetProgramFileName()) + u"\\KDN.INI"; }

TKdnSettings TKdnSettings::Read() {
  TIniFile ini(FileName());
  TKdnSettings s;
  s.Scale = ini.ReadInteger(kSection, u"Scale", kDefaultScale);
  s.FontName = ini.ReadString(kSection, u"FontName", s.FontName);
  s.FontColor = ReadColor(ini, u"FontColor", u"clWindowText", clWindowText);
  static constexpr TFontStyles kStyles[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  // The number in the key is the index into kStyles: FontStyle0=1 and FontStyle2=1 give bold and
  // underline. Zero, a negative value or a missing key leaves the style off.
  for (int i = 0; i < 4; ++i)
    if (ini.ReadInteger(kSection, u"FontStyle" + IntToStr(i), 0) > 0) s.FontStyle |= kStyles[i];
  return s;
}

TColor TKdnSettings::ReadTabColor() {
  return ReadColor(TIniFile(FileName()), u"TabColor", u"$00C2EEFE", kDefaultTabColor);
}

bool TKdnSettings::WriteScale(int Scale) { return TIniFile(FileName()).WriteInteger(kSection, u"Scale", Scale); }

}  // namespace wz
