#pragma once
#include <memory>

#include "foundation/containers/ss_list.h"
#include "foundation/io/file_lock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/string_list.h"
#include "wzeinfo/errors.h"

namespace wz {

// One line of a section: an entry (Ident not empty), a comment (Comment not empty) or a blank
// line. Texts are held as the file's ANSI code page can hold them.
class TssIniRec : public TObject {
  WZ_CLASS(TssIniRec, TObject)
public:
  const String& Ident() const { return FIdent; }
  void SetIdent(const String& value);  // trimmed
  const String& Value() const { return FValue; }
  void SetValue(const String& value);  // trimmed
  const String& Comment() const { return FComment; }
  void SetComment(const String& value);
  bool IsEntry() const { return !FIdent.empty(); }
  bool IsComment() const { return FIdent.empty() && !FComment.empty(); }

private:
  String FIdent, FValue, FComment;
};

// A section and its lines; the nameless section holds the lines before the first header.
class TssIniSection : public TObject {
  WZ_CLASS(TssIniSection, TObject)
public:
  TssIniSection();
  const String& Section() const { return FSection; }
  void SetSection(const String& value);  // trimmed
  TssList& IniRecList() { return FIniRecList; }
  TssIniRec* Rec(int index) const { return static_cast<TssIniRec*>(FIniRecList.GetItem(index)); }

private:
  String FSection;
  TssList FIniRecList;
};

// The suite's INI file: read whole into memory with its comments and blank lines, answered from
// memory, written back whole (CP932, CR LF) when changed; guarded across programs by TssFileLock.
class TssIniFile : public TObject {
  WZ_CLASS(TssIniFile, TObject)
public:
  // Raises EssIniError 9000 when a writer keeps the file in use beyond the lock's tries.
  TssIniFile(const String& iniFileName, bool oldStyle = false);
  ~TssIniFile() override;  // writes a changed file back; errors are not reported from here
  TssIniFile(const TssIniFile&) = delete;
  TssIniFile& operator=(const TssIniFile&) = delete;

  String ReadString(const String& section, const String& ident, const String& defaultValue);
  void WriteString(const String& section, const String& ident, const String& value);
  int32_t ReadInteger(const String& section, const String& ident, int32_t defaultValue);
  void WriteInteger(const String& section, const String& ident, int32_t value);
  bool ReadBool(const String& section, const String& ident, bool defaultValue);
  void WriteBool(const String& section, const String& ident, bool value);
  // Floats, dates and times as the platform writes them as text; the default for a missing or
  // empty value and for text that does not convert.
  Extended ReadFloat(const String& section, const String& ident, Extended defaultValue);
  void WriteFloat(const String& section, const String& ident, Extended value);
  TDateTime ReadDate(const String& section, const String& ident, TDateTime defaultValue);
  void WriteDate(const String& section, const String& ident, TDateTime value);
  TDateTime ReadTime(const String& section, const String& ident, TDateTime defaultValue);
  void WriteTime(const String& section, const String& ident, TDateTime value);
  TDateTime ReadDateTime(const String& section, const String& ident, TDateTime defaultValue);
  void WriteDateTime(const String& section, const String& ident, TDateTime value);
  // Bytes as two hex digits each: read into the stream at its position (the number of bytes
  // read), written from its position to its end.
  int32_t ReadBinaryStream(const String& section, const String& ident, TStream& value);
  void WriteBinaryStream(const String& section, const String& ident, TStream& value);
  void ReadSection(const String& section, TStringList& strings);
  void ReadSections(TStringList& strings);
  // Sections below section ("section\..."): full names at every depth, or the names relative to
  // section, of the first level unless recurse.
  void ReadSections(const String& section, TStringList& strings);
  void ReadSubSections(const String& section, TStringList& strings, bool recurse = false);
  void ReadSectionValues(const String& section, TStringList& strings);
  void EraseSection(const String& section);
  void DeleteKey(const String& section, const String& ident);
  // Writes the whole file when it was changed; a failed write raises and keeps the change.
  void UpdateFile();

  bool IsLocked();
  bool Lock();
  void Unlock();  // writes the changes, then releases the lock
  bool SectionExists(const String& section);
  bool EntryExists(const String& section, const String& ident);
  bool ValueExists(const String& section, const String& ident);

  const String& FileName() const { return FFileName; }
  bool OldStyle() const { return FOldStyle; }
  void SetOldStyle(bool value) { FOldStyle = value; }
  int32_t RetryCount() const { return Ini_Lock->RetryCount(); }
  void SetRetryCount(int32_t value) { Ini_Lock->SetRetryCount(value); }
  int32_t WaitingTime() const { return Ini_Lock->WaitingTime(); }
  void SetWaitingTime(int32_t value) { Ini_Lock->SetWaitingTime(value); }
  bool IsEditing() const { return FIsEditing; }

private:
  void LoadIfNeeded();
  void Parse(const AnsiString& bytes);
  AnsiString BuildText();
  TssIniSection* FindSection(const String& section, int* index = nullptr);
  static TssIniRec* FindEntry(TssIniSection& section, const String& ident, int* index = nullptr);
  TssIniSection* Section(int index) const;
  void ReadSectionTree(const String& section, TStringList& strings, bool relativeNames, bool recurse);

  bool FShouldRead = true;
  bool FIsEditing = false;
  std::unique_ptr<TssFileLock> Ini_Lock;
  TssList FSectionList;
  String FFileName;
  bool FOldStyle = false;
};

}  // namespace wz
