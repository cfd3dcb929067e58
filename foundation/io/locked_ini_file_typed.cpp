// The typed readers and writers of TssIniFile and the section tree, all built on ReadString,
// WriteString and ReadSections as the platform's INI files build them.
#include <algorithm>
#include <vector>

#include "foundation/calendar/date_text.h"
#include "foundation/io/locked_ini_file.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_utils.h"
#include "wzeinfo/errors.h"

namespace wz {
namespace {

// The value converted by parse; the default for a missing or empty value and for text parse
// cannot convert.
template <class T, class Parse>
T ReadConverted(TssIniFile& ini, const String& section, const String& ident, T defaultValue, Parse parse) {
  const String text = ini.ReadString(section, ident, String());
  if (text.empty()) return defaultValue;
  try {
    return parse(text);
  } catch (const EConvertError&) {
    return defaultValue;
  }
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

}  // namespace

Extended TssIniFile::ReadFloat(const String& section, const String& ident, Extended defaultValue) {
  return ReadConverted(*this, section, ident, defaultValue, [](const String& t) { return StrToFloat(t); });
}
void TssIniFile::WriteFloat(const String& section, const String& ident, Extended value) {
  WriteString(section, ident, FloatToStr(value));
}

TDateTime TssIniFile::ReadDate(const String& section, const String& ident, TDateTime defaultValue) {
  return ReadConverted(*this, section, ident, defaultValue, [](const String& t) { return StrToDate(t); });
}
void TssIniFile::WriteDate(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, DateToStr(value));
}

TDateTime TssIniFile::ReadTime(const String& section, const String& ident, TDateTime defaultValue) {
  return ReadConverted(*this, section, ident, defaultValue, [](const String& t) { return StrToTime(t); });
}
void TssIniFile::WriteTime(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, TimeToStr(value));
}

TDateTime TssIniFile::ReadDateTime(const String& section, const String& ident, TDateTime defaultValue) {
  return ReadConverted(*this, section, ident, defaultValue, [](const String& t) { return StrToDateTime(t); });
}
void TssIniFile::WriteDateTime(const String& section, const String& ident, TDateTime value) {
  WriteString(section, ident, DateTimeToStr(value));
}

int32_t TssIniFile::ReadBinaryStream(const String& section, const String& ident, TStream& value) {
  const String text = ReadString(section, ident, String());
  if (text.empty()) return 0;
  // Two hex digits a byte; decoding stops at the first pair that is not hex, the rest stays zero.
  std::vector<uint8_t> bytes(text.size() / 2, 0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) break;
    bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  const int64_t start = value.Position();
  if (!bytes.empty()) value.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  // A memory stream is left at the start of what was read, ready to read it.
  if (dynamic_cast<TMemoryStream*>(&value) != nullptr) value.SetPosition(start);
  return static_cast<int32_t>(bytes.size());
}

void TssIniFile::WriteBinaryStream(const String& section, const String& ident, TStream& value) {
  const int64_t start = value.Position();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(0, value.Size() - start)));
  if (!bytes.empty()) value.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  if (dynamic_cast<TMemoryStream*>(&value) != nullptr) value.SetPosition(start);
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  String text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  WriteString(section, ident, text);
}

void TssIniFile::ReadSections(const String& section, TStringList& strings) {
  ReadSectionTree(section, strings, false, true);
}

void TssIniFile::ReadSubSections(const String& section, TStringList& strings, bool recurse) {
  ReadSectionTree(section, strings, true, recurse);
}

// Sections below section are those whose names begin with section + "\" (all sections for an
// empty section). Full names, or names relative to section; without recurse only the first level
// below it. Each name once, in file order.
void TssIniFile::ReadSectionTree(const String& section, TStringList& strings, bool relativeNames, bool recurse) {
  TStringList all;
  ReadSections(all);
  strings.Clear();
  const String prefix = section.empty() ? String() : section + u"\\";
  for (int i = 0; i < all.Count(); ++i) {
    const String& name = all[i];
    if (name.size() <= prefix.size() || CompareText(name.substr(0, prefix.size()), prefix) != 0) continue;
    String below = name.substr(prefix.size());
    if (!recurse) below = below.substr(0, below.find(u'\\'));
    if (below.empty()) continue;
    const String entry = relativeNames ? below : prefix + below;
    if (strings.IndexOf(entry) < 0) strings.Add(entry);
  }
}

}  // namespace wz
