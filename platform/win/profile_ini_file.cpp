/*
 * Readers and writers take two separate paths through the same text. Readers call Load, which
 * parses the whole file into sections of keys and values, and search the result with the two Find
 * overloads. Writers call ReadRaw, which keeps the lines as text, then Locate to pick the line to
 * change, and Store to encode and replace the file. Both paths must split, trim and compare alike,
 * or a writer would change a line that readers do not use. The object holds just the file name and
 * caches nothing.
 */
#include "platform/win/profile_ini_file.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/rtl/number_text.h"
#include "platform/rtl/text_encoding.h"
#include "platform/win/file_replace.h"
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

// Folds ASCII and full-width Latin letters to upper case, so U+FF41 becomes U+FF21. All other
// characters, Greek and accented letters among them, must match exactly.
Char Fold(Char c) {
  if (c >= u'a' && c <= u'z') return static_cast<Char>(c - 32);
  if (c >= u'ａ' && c <= u'ｚ') return static_cast<Char>(c - 0x20);
  return c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

String Unquote(String v) {
  // The length test keeps a lone quote from counting as both ends. One pair is removed, and quotes
  // that do not match stay.
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Writing works on the raw lines, so that whatever a writer does not touch stays as it was.
enum class Encoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct RawFile {
  Encoding encoding = Encoding::Ansi;
  std::vector<String> lines;  // without their line ends
};

RawFile ReadRaw(const std::string& hostPath) {
  RawFile raw;
  std::ifstream in(hostPath, std::ios::binary);
  // A file that can't be opened gives no lines and the Ansi encoding, which is how a first write
  // creates a new file.
  if (!in) return raw;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.starts_with("\xEF\xBB\xBF"))
    raw.encoding = Encoding::Utf8;
  else if (bytes.starts_with("\xFF\xFE"))
    raw.encoding = Encoding::Utf16LE;
  else if (bytes.starts_with("\xFE\xFF"))
    raw.encoding = Encoding::Utf16BE;
  String text = DecodeTextBytes(bytes);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of(u"\r\n", pos);
    if (end == String::npos) end = text.size();
    raw.lines.push_back(text.substr(pos, end - pos));
    pos = end;
    // CR LF counts as one line end, and so does a lone CR or LF. Blank lines are kept:
    // "a\r\n\r\nb" gives "a", "" and "b".
    if (pos < text.size() && text[pos] == u'\r') ++pos;
    if (pos < text.size() && text[pos] == u'\n') ++pos;
  }
  return raw;
}

std::string Encode(const RawFile& raw) {
  String text;
  // Each line is closed with CR LF, the last one too, whatever end it had when read.
  for (const String& line : raw.lines) text += line + u"\r\n";
  switch (raw.encoding) {
    case Encoding::Ansi: return ToAnsi(text);
    case Encoding::Utf8: return "\xEF\xBB\xBF" + ToUtf8(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
      bool big = raw.encoding == Encoding::Utf16BE;
      std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
      for (Char c : text) {
        // 0x3042 splits into lo 0x42 and hi 0x30, written as 42 30 in little-endian and 30 42 in
        // big-endian order.
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        bytes += big ? hi : lo;
        bytes += big ? lo : hi;
      }
      return bytes;
    }
  }
  return {};
}

// The section name of a "[...]" line, nullopt for any other line.
std::optional<String> SectionOf(const String& line) {
  String t = Trim(line);
  if (t.empty() || t[0] != u'[') return std::nullopt;
  size_t close = t.find(u']');
  // For "[ab]" the bracket is at 3, so 2 characters are taken from position 1. Without a "]" the
  // rest of the line is the name; text after the "]" is ignored.
  return Trim(std::u16string_view(t).substr(1, close == String::npos ? String::npos : close - 1));
}

// The key of a "key=value" line (comments hold none), nullopt for any other line.
std::optional<String> KeyOf(const String& line) {
  String t = Trim(line);
  if (t.empty() || t[0] == u';') return std::nullopt;
  // The first "=" splits the line, so "a=b=c" has the key "a".
  size_t eq = t.find(u'=');
  if (eq == String::npos) return std::nullopt;
  return Trim(std::u16string_view(t).substr(0, eq));
}

struct Place {
  size_t header = String::npos;  // the section's line, npos when the file has no such section
  size_t key = String::npos;     // the first matching key's line
  size_t afterLastKey = 0;       // where a new key of the section goes
};

Place Locate(const RawFile& raw, const String& section, const String& ident) {
  Place place;
  for (size_t i = 0; i < raw.lines.size(); ++i) {
    std::optional<String> name = SectionOf(raw.lines[i]);
    if (!name || !SameName(*name, section)) continue;
    place.header = i;
    // A section without keys gets its first one just below the header. Keys move this on, blank
    // lines and comments do not: with the header at 0, "a=1" at 1 and a blank line at 2, a new key
    // goes to 2, above the blank.
    place.afterLastKey = i + 1;
    for (size_t j = i + 1; j < raw.lines.size() && !SectionOf(raw.lines[j]); ++j) {
      std::optional<String> key = KeyOf(raw.lines[j]);
      if (!key) continue;
      place.afterLastKey = j + 1;
      if (SameName(*key, ident)) {
        place.key = j;
        break;
      }
    }
    break;  // the first section of the name is the one the readers use
  }
  return place;
}

bool Store(const String& fileName, const RawFile& raw) {
  return ReplaceFileContents(PathMapper::ToHost(fileName), Encode(raw));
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
      // The push_back above may move the sections, so the pointer is taken anew for each header;
      // adding entries does not move them.
      current = &sections.back();
      continue;
    }
    size_t eq = line.find(u'=');
    // Keys above the first header belong to no section and are dropped.
    if (!current || eq == String::npos) continue;
    // Trim comes before Unquote, so blanks inside the quotes survive.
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
  // The vector must outlive the pointers that Find returns into it; the value is copied out on
  // return.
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
  // The value is looked up by key again, so a repeated key shows its first value each time, as
  // ReadString would: "a=1" and "a=2" give "a=1" twice.
  if (const Section* s = Find(all, section))
    for (const Entry& e : s->Entries) lines.push_back(e.Key + u"=" + Find(*s, e.Key)->Value);
  return lines;
}

bool TIniFile::WriteString(const String& section, const String& ident, const String& value) {
  RawFile raw = ReadRaw(PathMapper::ToHost(FFileName));
  Place place = Locate(raw, section, ident);
  // The whole line is rebuilt, so a replaced "Key = 1" takes the caller's spelling of the key and
  // loses the spaces around "=".
  String line = ident + u"=" + value;
  if (place.key != String::npos)
    raw.lines[place.key] = line;
  else if (place.header != String::npos)
    raw.lines.insert(raw.lines.begin() + static_cast<std::ptrdiff_t>(place.afterLastKey), line);
  else {
    raw.lines.push_back(u"[" + section + u"]");
    raw.lines.push_back(line);
  }
  return Store(FFileName, raw);
}

bool TIniFile::WriteInteger(const String& section, const String& ident, int32_t value) {
  return WriteString(section, ident, AsciiToString(std::to_string(value)));
}

bool TIniFile::DeleteKey(const String& section, const String& ident) {
  RawFile raw = ReadRaw(PathMapper::ToHost(FFileName));
  Place place = Locate(raw, section, ident);
  if (place.key == String::npos) return true;
  // A later duplicate then becomes the one that is read: deleting "a" from "a=1" and "a=2" leaves
  // 2.
  raw.lines.erase(raw.lines.begin() + static_cast<std::ptrdiff_t>(place.key));
  return Store(FFileName, raw);
}

}  // namespace wz
