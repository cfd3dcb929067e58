#include "platform/win/profile_ini_file.h"

#include <fstream>
#include <iterator>

#include "platform/rtl/number_text.h"
#include "platform/rtl/text_encoding.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

bool IsBlank(Char c) { return c == u' ' || c == u'\t'; }

String Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return String(s.substr(b, e - b));
}

Char Fold(Char c) {
  if (c >= u'a' && c <= u'z') return static_cast<Char>(c - 32);
  if (c >= u'ａ' && c <= u'ｚ') return static_cast<Char>(c - 0x20);
  return c;
}

bool SameName(const String& a, const String& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

String Unquote(String v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

TIniFile::TIniFile(String fileName) : FFileName(std::move(fileName)) {}

std::vector<TIniFile::Section> TIniFile::Load() const {
  std::vector<Section> sections;
  std::ifstream in(PathMapper::ToHost(FFileName), std::ios::binary);
  if (!in) return sections;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return sections;
  String text = DecodeTextBytes(bytes);

  Section* current = nullptr;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of(u"\r\n", pos);
    if (end == String::npos) end = text.size();
    String line = Trim(std::u16string_view(text).substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == u'\r') ++pos;
    if (pos < text.size() && text[pos] == u'\n') ++pos;

    if (line.empty() || line[0] == u';') continue;
    if (line[0] == u'[') {
      size_t close = line.find(u']');
      sections.push_back(
          {Trim(std::u16string_view(line).substr(1, close == String::npos ? String::npos : close - 1)), {}});
      current = &sections.back();
      continue;
    }
    size_t eq = line.find(u'=');
    if (!current || eq == String::npos) continue;
    current->Entries.push_back(
        {Trim(std::u16string_view(line).substr(0, eq)), Unquote(Trim(std::u16string_view(line).substr(eq + 1)))});
  }
  return sections;
}

const TIniFile::Section* TIniFile::Find(const std::vector<Section>& sections, const String& name) {
  for (const Section& s : sections)
    if (SameName(s.Name, name)) return &s;
  return nullptr;
}

const TIniFile::Entry* TIniFile::Find(const Section& section, const String& key) {
  for (const Entry& e : section.Entries)
    if (SameName(e.Key, key)) return &e;
  return nullptr;
}

String TIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) const {
  std::vector<Section> all = Load();
  if (const Section* s = Find(all, section))
    if (const Entry* e = Find(*s, ident)) return e->Value;
  return defaultValue;
}

int32_t TIniFile::ReadInteger(const String& section, const String& ident, int32_t defaultValue) const {
  return StrToIntDef(ReadString(section, ident, u""), defaultValue);
}

bool TIniFile::SectionExists(const String& section) const {
  std::vector<Section> all = Load();
  return Find(all, section) != nullptr;
}

bool TIniFile::ValueExists(const String& section, const String& ident) const {
  std::vector<Section> all = Load();
  const Section* s = Find(all, section);
  return s && Find(*s, ident);
}

std::vector<String> TIniFile::ReadSections() const {
  std::vector<String> names;
  for (const Section& s : Load()) names.push_back(s.Name);
  return names;
}

std::vector<String> TIniFile::ReadSection(const String& section) const {
  std::vector<String> keys;
  std::vector<Section> all = Load();
  if (const Section* s = Find(all, section))
    for (const Entry& e : s->Entries) keys.push_back(e.Key);
  return keys;
}

std::vector<String> TIniFile::ReadSectionValues(const String& section) const {
  std::vector<String> lines;
  std::vector<Section> all = Load();
  if (const Section* s = Find(all, section))
    for (const Entry& e : s->Entries) lines.push_back(e.Key + u"=" + Find(*s, e.Key)->Value);
  return lines;
}

}  // namespace wz
