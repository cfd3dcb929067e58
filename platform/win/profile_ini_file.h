#pragma once
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// The platform's INI file as the Windows profile functions read it: every call reads the file
// anew, without a lock; section and key names match without regard to case and the first match
// wins; names and values are trimmed and a value in matching quotes loses them. Lines beginning
// with ";" and lines without "=" hold no key. The file is CP932 unless it starts with a UTF-16LE
// or UTF-8 byte-order mark. A file that is missing or can't be read reads as empty.
class TIniFile {
public:
  explicit TIniFile(String fileName);

  const String& FileName() const { return FFileName; }

  String ReadString(const String& section, const String& ident, const String& defaultValue) const;
  // Decimal or hex ("$1F", "0x1F") text; anything else gives the default.
  int32_t ReadInteger(const String& section, const String& ident, int32_t defaultValue) const;
  bool SectionExists(const String& section) const;
  bool ValueExists(const String& section, const String& ident) const;
  // Section names in file order.
  std::vector<String> ReadSections() const;
  // Key names of the section in file order.
  std::vector<String> ReadSection(const String& section) const;
  // "key=value" per key of the section, the value read as ReadString reads it.
  std::vector<String> ReadSectionValues(const String& section) const;

  // Writers with WritePrivateProfileString's rules, each rewriting the file at once without a lock
  // (two writers of one file: the last one wins): the first matching key's line is replaced; a
  // new key goes after the section's last key; a new section is appended at the end. Other lines,
  // comments among them, stay as they are, and so does the file's encoding (CP932 for a new
  // file). False, with the file unchanged, when it can't be replaced (a missing folder, no right).
  bool WriteString(const String& section, const String& ident, const String& value);
  bool WriteInteger(const String& section, const String& ident, int32_t value);
  // Removes the first matching key of the section; true when there is none.
  bool DeleteKey(const String& section, const String& ident);
  // Every write is on disk already; kept for the callers that flush.
  void UpdateFile() {}

private:
  struct Entry {
    String Key, Value;
  };
  struct Section {
    String Name;
    std::vector<Entry> Entries;
  };
  std::vector<Section> Load() const;
  static const Section* Find(const std::vector<Section>& sections, const String& name);
  static const Entry* Find(const Section& section, const String& key);

  String FFileName;
};

}  // namespace wz
