#include "foundation/io/locked_ini_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/number_text.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/string_utils.h"
#include "platform/rtl/sys_error.h"
#include "platform/win/file_names.h"
#include "platform/win/file_replace.h"
#include "platform/win/os_profile.h"
#include "platform/win/path_mapper.h"

namespace wz {
namespace {

const char16_t* const kInUse = u"他のプロセスで利用されています";
const char16_t* const kReadFailed = u"設定ファイルの読み込み中に例外発生";
constexpr int kIniErrorCode = 9000;

// What the ANSI code page keeps of a text.
String AsAnsi(const String& s) { return FromAnsi(ToAnsi(s)); }

bool IsHeader(const String& trimmed) {
  return trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']';
}

String Unquote(const String& v) {
  if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"') return v.substr(1, v.size() - 2);
  if (v.size() >= 2 && v.front() == u'\'' && v.back() == u'\'') return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

void TssIniRec::SetIdent(const String& value) { FIdent = AsAnsi(Trim(value)); }
void TssIniRec::SetValue(const String& value) { FValue = AsAnsi(Trim(value)); }
void TssIniRec::SetComment(const String& value) { FComment = AsAnsi(value); }

TssIniSection::TssIniSection() { FIniRecList.SetIsOwner(true); }
void TssIniSection::SetSection(const String& value) { FSection = AsAnsi(Trim(value)); }

TssIniFile::TssIniFile(const String& iniFileName, bool oldStyle) : FOldStyle(oldStyle) {
  FSectionList.SetIsOwner(true);
  FFileName = iniFileName;
  if (oldStyle && ExtractFilePath(iniFileName).empty()) {
    FFileName = OsProfile::Get().WindowsDirectory + u"\\" + iniFileName;
  }
  Ini_Lock = std::make_unique<TssFileLock>(FFileName);
  if (Ini_Lock->isOccupied()) throw EssIniError(kInUse, kIniErrorCode);
}

TssIniFile::~TssIniFile() {
  try {
    UpdateFile();
  } catch (...) {
    // A caller that must know calls UpdateFile or Unlock itself.
  }
}

TssIniSection* TssIniFile::Section(int index) const { return static_cast<TssIniSection*>(FSectionList.GetItem(index)); }

void TssIniFile::LoadIfNeeded() {
  if (!FShouldRead) return;
  FShouldRead = false;
  const std::string host = PathMapper::ToHost(FFileName);
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // a missing file reads as empty
    throw EFOpenError(u"Cannot open file \"" + FFileName + u"\". " + SysErrorMessage(WinErrorFromErrno(errno)));
  }
  AnsiString bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      throw EFOpenError(u"Cannot open file \"" + FFileName + u"\". " + SysErrorMessage(WinErrorFromErrno(err)));
    }
    if (n == 0) break;
    bytes.append(buf, size_t(n));
  }
  ::close(fd);
  FSectionList.Clear();
  try {
    Parse(bytes);
  } catch (...) {
    throw EssIniError(kReadFailed, kIniErrorCode);
  }
}

void TssIniFile::Parse(const AnsiString& bytes) {
  const std::vector<String> lines = SplitLines(FromAnsi(bytes));
  TssIniSection* current = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    const String line = Trim(lines[i]);
    if (IsHeader(line)) {
      // "[]" starts a nameless section; its header is not written back.
      current = new TssIniSection();
      current->SetSection(line.substr(1, line.size() - 2));
      FSectionList.Add(current);
      continue;
    }
    if (!current) {
      current = new TssIniSection();
      FSectionList.Add(current);
    }
    auto* rec = new TssIniRec();
    size_t eq = line.find(u'=');
    if (line.empty()) {
      // blank line
    } else if (line[0] == u';' || eq == String::npos) {
      rec->SetComment(line);
    } else {
      rec->SetIdent(line.substr(0, eq));
      rec->SetValue(line.substr(eq + 1));
    }
    current->IniRecList().Add(rec);
  }
}

TssIniSection* TssIniFile::FindSection(const String& section, int* index) {
  const String name = Trim(section);
  for (int i = 0; i < FSectionList.Count(); ++i) {
    TssIniSection* s = Section(i);
    if (AnsiSameText(s->Section(), name)) {
      if (index) *index = i;
      return s;
    }
  }
  return nullptr;
}

TssIniRec* TssIniFile::FindEntry(TssIniSection& section, const String& ident, int* index) {
  const String name = Trim(ident);
  TssList& recs = section.IniRecList();
  int i = 0;
  for (TObject* o = recs.First(); o; o = recs.Next(), ++i) {
    auto* r = static_cast<TssIniRec*>(o);
    if (r->IsEntry() && AnsiSameText(r->Ident(), name)) {
      if (index) *index = i;
      return r;
    }
  }
  return nullptr;
}

String TssIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  LoadIfNeeded();
  TssIniSection* s = FindSection(section);
  TssIniRec* r = s ? FindEntry(*s, ident) : nullptr;
  return r ? Unquote(r->Value()) : defaultValue;
}

void TssIniFile::WriteString(const String& section, const String& ident, const String& value) {
  LoadIfNeeded();
  TssIniSection* s = FindSection(section);
  if (!s) {
    s = new TssIniSection();
    s->SetSection(section);
    // A nameless section has no header line, so it can only stand at the top of the file.
    if (s->Section().empty())
      FSectionList.Insert(0, s);
    else
      FSectionList.Add(s);
  }
  if (TssIniRec* r = FindEntry(*s, ident)) {
    r->SetValue(value);
  } else {
    auto* rec = new TssIniRec();
    rec->SetIdent(ident);
    rec->SetValue(value);
    s->IniRecList().Add(rec);
  }
  // The last line moves up past the blank lines before it, so a new entry stays with its section.
  TssList& recs = s->IniRecList();
  const int last = recs.Count() - 1;
  for (int i = last - 1; i >= 0; --i) {
    TssIniRec* r = s->Rec(i);
    if (r->IsEntry() || r->IsComment()) {
      if (i + 1 != last) {
        TObject* moved = recs.Extract(s->Rec(last));
        recs.Insert(i + 1, moved);
      }
      break;
    }
  }
  FIsEditing = true;
}

int32_t TssIniFile::ReadInteger(const String& section, const String& ident, int32_t defaultValue) {
  String text = ReadString(section, ident, String());
  if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) text = u"$" + text.substr(2);
  return StrToIntDef(text, defaultValue);
}

void TssIniFile::WriteInteger(const String& section, const String& ident, int32_t value) {
  WriteString(section, ident, IntToStr(value));
}

bool TssIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TssIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

void TssIniFile::ReadSection(const String& section, TStringList& strings) {
  LoadIfNeeded();
  strings.Clear();
  TssIniSection* s = FindSection(section);
  if (!s) return;
  for (int i = 0; i < s->IniRecList().Count(); ++i)
    if (s->Rec(i)->IsEntry()) strings.Add(s->Rec(i)->Ident());
}

void TssIniFile::ReadSections(TStringList& strings) {
  LoadIfNeeded();
  strings.Clear();
  for (int i = 0; i < FSectionList.Count(); ++i)
    if (!Section(i)->Section().empty()) strings.Add(Section(i)->Section());
}

void TssIniFile::ReadSectionValues(const String& section, TStringList& strings) {
  LoadIfNeeded();
  strings.Clear();
  TssIniSection* s = FindSection(section);
  if (!s) return;
  for (int i = 0; i < s->IniRecList().Count(); ++i) {
    TssIniRec* r = s->Rec(i);
    if (!r->IsEntry() || r->Value().empty()) continue;
    String v = r->Value();
    if (FOldStyle && v.size() >= 2 && v.front() == u'"' && v.back() == u'"') v = v.substr(1, v.size() - 2);
    strings.Add(r->Ident() + u"=" + v);
  }
}

void TssIniFile::EraseSection(const String& section) {
  LoadIfNeeded();
  int index = 0;
  TssIniSection* erased = FindSection(section, &index);
  if (!erased) return;
  TssIniSection* holder;
  if (index == 0) {
    holder = new TssIniSection();
    FSectionList.Insert(0, holder);
    ++index;
  } else {
    holder = Section(index - 1);
  }
  TssList& recs = erased->IniRecList();
  for (int i = 0; i < recs.Count();) {
    TssIniRec* r = erased->Rec(i);
    if (r->IsComment()) {
      recs.Extract(r);
      holder->IniRecList().Add(r);
    } else {
      ++i;
    }
  }
  FSectionList.Delete(index);
  if (holder->Section().empty() && holder->IniRecList().Count() == 0) FSectionList.Remove(holder);
  FIsEditing = true;
}

void TssIniFile::DeleteKey(const String& section, const String& ident) {
  LoadIfNeeded();
  TssIniSection* s = FindSection(section);
  int index = 0;
  if (!s || !FindEntry(*s, ident, &index)) return;
  s->IniRecList().Delete(index);
  FIsEditing = true;
}

AnsiString TssIniFile::BuildText() {
  // Lines first, then one buffer of the computed size.
  std::vector<AnsiString> lines;
  size_t total = 0;
  auto add = [&](AnsiString line) {
    total += line.size() + 2;
    lines.push_back(std::move(line));
  };
  for (int i = 0; i < FSectionList.Count(); ++i) {
    TssIniSection* s = Section(i);
    if (!s->Section().empty()) add("[" + ToAnsi(s->Section()) + "]");
    TssList& recs = s->IniRecList();
    for (TObject* o = recs.First(); o; o = recs.Next()) {
      auto* r = static_cast<TssIniRec*>(o);
      if (r->IsEntry())
        add(ToAnsi(r->Ident()) + "=" + ToAnsi(r->Value()));
      else
        add(ToAnsi(r->Comment()));
    }
  }
  AnsiString text;
  text.reserve(total);
  for (const AnsiString& l : lines) {
    text += l;
    text += "\r\n";
  }
  return text;
}

void TssIniFile::UpdateFile() {
  if (!FIsEditing) return;
  int err = 0;
  if (!ReplaceFileContents(PathMapper::ToHost(FFileName), BuildText(), &err))
    throw EFCreateError(u"Cannot create file \"" + FFileName + u"\". " + SysErrorMessage(WinErrorFromErrno(err)));
  FIsEditing = false;
}

bool TssIniFile::IsLocked() { return Ini_Lock->IsLocked(); }

bool TssIniFile::Lock() {
  if (!Ini_Lock->Lock()) return false;
  FShouldRead = true;
  return true;
}

void TssIniFile::Unlock() {
  UpdateFile();
  Ini_Lock->UnLock();
}

bool TssIniFile::SectionExists(const String& section) {
  TStringList names;
  ReadSections(names);
  const String name = Trim(section);
  for (int i = 0; i < names.Count(); ++i)
    if (AnsiSameText(names[i], name)) return true;
  return false;
}

bool TssIniFile::EntryExists(const String& section, const String& ident) {
  TStringList names;
  ReadSection(section, names);
  const String name = Trim(ident);
  for (int i = 0; i < names.Count(); ++i)
    if (AnsiSameText(names[i], name)) return true;
  return false;
}

bool TssIniFile::ValueExists(const String& section, const String& ident) {
  return !ReadString(section, ident, String()).empty();
}

}  // namespace wz
