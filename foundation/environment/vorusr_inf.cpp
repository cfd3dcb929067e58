/*
 * Reads and writes the office information file: one or two fixed-length records of Shift-JIS text,
 * scrambled with a one-byte key. Constructing an object sets the folder and reads at once, filling
 * the fields; Write builds new records from the fields, scrambles them and replaces the file. Both
 * directions share one field table and fetch the key anew, so a file must be read with the key it
 * was written with. A missing file or folder leaves blank fields, while a file that is too short
 * raises.
 */
#include "foundation/environment/vorusr_inf.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/strings/ansi_bytes.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/drives.h"
#include "foundation/system/file_attributes.h"
#include "foundation/system/file_control.h"
#include "foundation/system/file_info.h"
#include "foundation/system/special_symbols.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/number_text.h"
#include "platform/win/file_names.h"
#include "platform/win/file_replace.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"
#include "platform/win/registry.h"

namespace wz {

namespace {

// Used when the registry holds no usable key.
constexpr uint8_t kDefaultKey = 0x55;
constexpr char16_t kBroken[] = u"読み込みできません。事務所情報ファイルが壊れている可能性があります。";
constexpr char kZenSpace[] = "\x81\x40";

// Position and length in bytes, not characters, within one record.
struct Field {
  int Offset;
  int Length;
};
// The fields of the first record follow each other without gaps, from 0 to 128: the name at 5 with
// 32 bytes ends where the phone number starts, at 37. Changing one length shifts the fields behind
// it and breaks existing files. The 30-character name counts from the start of the second record.
constexpr Field kJimsyoCode{0, 5}, kJimsyoName16{5, 32}, kAccessPointTel{37, 17}, kBossName{54, 16}, kTelGRW{70, 17},
    kTelNUF{87, 17}, kSupplyCode{104, 3}, kZaimuCode{107, 2}, kTelASYNC{109, 17}, kAccessPointCode{126, 2},
    kJimsyoName30{0, 60};

// XOR with the same key undoes itself, so reading and writing share this function.
void Scramble(TaaVorusrInf::Record& rec, uint8_t key) {
  for (char& c : rec) c = char(uint8_t(c) ^ key);
}

AnsiString Bytes(const TaaVorusrInf::Record& rec, Field f) { return AnsiString(rec.data() + f.Offset, f.Length); }

// Without a zero byte, find gives npos and the whole field is kept.
AnsiString UpToZero(const AnsiString& s) { return s.substr(0, s.find('\0')); }

// Blanks count as zeros, so "  123" gives 123 and an empty field 0. Any other character that is
// not a digit makes the whole code 0.
uint32_t CodeOf(const TaaVorusrInf::Record& rec, Field f) {
  AnsiString digits = Bytes(rec, f);
  for (char& c : digits)
    if (c == ' ') c = '0';
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return uint32_t(StrToInt64Def(FromAnsi(digits), 0));
}

String NameOf(const TaaVorusrInf::Record& rec, Field f) {
  return FromAnsi(ConvertSpecialSymbols(UpToZero(Bytes(rec, f))));
}

// At most `length` bytes, never ending inside a double-byte character.
AnsiString CutToBytes(const AnsiString& s, int length) {
  if (int(s.size()) <= length) return s;
  return CopyAnsiByBytes(s, 1, length);
}

// Does not check the length: callers cut the bytes to the field first, or they would run into the
// next one. Shorter bytes leave the rest of the field as it was filled.
void Put(TaaVorusrInf::Record& rec, Field f, const AnsiString& bytes) {
  std::copy(bytes.begin(), bytes.end(), rec.begin() + f.Offset);
}

// 42 in a five-digit field becomes "00042"; a number with too many digits keeps its leading ones.
void PutCode(TaaVorusrInf::Record& rec, Field f, uint32_t value) {
  std::string text = std::to_string(value);
  if (int(text.size()) < f.Length) text.insert(0, size_t(f.Length) - text.size(), '0');
  Put(rec, f, text.substr(0, size_t(f.Length)));
}

// Shift-JIS text cut to the field, the rest filled with full-width spaces; a single byte left at
// the end stays a blank.
void PutName(TaaVorusrInf::Record& rec, Field f, const String& name) {
  // When the cut drops half a character, a 32-byte field holds 31 bytes. No full-width space fits
  // then, and the last byte keeps the blank the record was filled with.
  AnsiString bytes = CutToBytes(ToAnsi(name), f.Length);
  while (int(bytes.size()) + 2 <= f.Length) bytes += kZenSpace;
  Put(rec, f, bytes);
}

void PutTel(TaaVorusrInf::Record& rec, Field f, const String& tel) { Put(rec, f, CutToBytes(ToAnsi(tel), f.Length)); }

String Repeat(std::u16string_view s, int n) {
  String out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

// Takes the low byte of the registry value. A missing key, a missing value or a registry error
// gives the default.
uint8_t VorusrInfKey() {
  try {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(u"\\Software\\VOR\\Common\\VorUsr2") && reg.ValueExists(u"Key"))
      return uint8_t(reg.ReadInteger(u"Key") & 0xFF);
  } catch (const Exception&) {
    // A value of the wrong type counts as missing.
  }
  return kDefaultKey;
}

String TaaVorusrInf::FileNameIn(const String& folder) { return IncludeTrailingPathDelimiter(folder) + u"VORUSR2.INF"; }

TaaVorusrInf::TaaVorusrInf(const String& fileDir) {
  SetOutputDir(fileDir);
  Read(FileNameIn(FOutputDir));
}

// Reads a file of any name, such as the kept copy, but Write goes to VORUSR2.INF in the same
// folder.
TaaVorusrInf::TaaVorusrInf(FromFileName, const String& fileName) {
  SetOutputDir(ExtractFilePath(fileName));
  Read(fileName);
}

void TaaVorusrInf::SetOutputDir(const String& value) {
  String dir = value;
  if (dir.empty()) {
    dir = GetCommonFolder()->DataFolder();
  } else {
    // A path without a drive gets the system drive, as the drive checks in Read and Write take the
    // first character as the drive letter. With system drive C, "\DATA\" becomes "C:\DATA".
    if (dir.size() <= 2 || dir[1] != u':') dir = GetSystemDriveLetter() + u":" + dir;
    // Three characters are a drive root such as "C:\", which must keep its backslash.
    if (dir.size() != 3 && dir.back() == u'\\') dir.pop_back();
  }
  FOutputDir = dir;
}

// Blanks fill each field's full width: 16 full-width spaces are the 32 bytes of the short name.
void TaaVorusrInf::Clear() {
  FJimsyoCode = FZaimuCode = FSupplyCode = FAccessPointCode = 0;
  FJimsyoName16 = Repeat(u"　", 16);
  FJimsyoName30 = Repeat(u"　", 30);
  FBossName = Repeat(u"　", 8);
  FAccessPointTel = FAccessPointTel_GRW = FAccessPointTel_NUF = FAccessPointTel_ASYNC = String(17, u' ');
}

void TaaVorusrInf::Read(const String& fileName) {
  Clear();
  Fbufusr2.fill(' ');
  Fbufusr2_2.fill(' ');
  flg_Is256 = false;
  // From here to the file test, a missing or unreadable place ends quietly with the cleared
  // fields.
  if (FOutputDir.empty()) return;
  TssFileControl control;
  if (!control.DrvCheck(FOutputDir[0], TssFileControl::kDrvRead)) return;
  if (!DirectoryExists(FOutputDir) || !FileExists(fileName)) return;

  std::ifstream in(PathMapper::ToHost(fileName), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Exception(kBroken);
  // The length alone tells whether there is a second record; a partial one is ignored.
  flg_Is256 = bytes.size() >= 2 * kRecordSize;
  // A file that cannot be opened yields no bytes and also ends here.
  if (bytes.size() < size_t(kRecordSize)) throw Exception(kBroken);
  std::copy_n(bytes.begin(), kRecordSize, Fbufusr2.begin());
  if (flg_Is256) std::copy_n(bytes.begin() + kRecordSize, kRecordSize, Fbufusr2_2.begin());
  const uint8_t key = VorusrInfKey();
  Scramble(Fbufusr2, key);
  if (flg_Is256) Scramble(Fbufusr2_2, key);

  FJimsyoCode = CodeOf(Fbufusr2, kJimsyoCode);
  FZaimuCode = CodeOf(Fbufusr2, kZaimuCode);
  FSupplyCode = CodeOf(Fbufusr2, kSupplyCode);
  FAccessPointCode = CodeOf(Fbufusr2, kAccessPointCode);
  FJimsyoName16 = NameOf(Fbufusr2, kJimsyoName16);
  // Without a second record the long name is empty, not blank-filled as Clear left it.
  FJimsyoName30 = flg_Is256 ? NameOf(Fbufusr2_2, kJimsyoName30) : String();
  FBossName = NameOf(Fbufusr2, kBossName);
  FAccessPointTel = FromAnsi(UpToZero(Bytes(Fbufusr2, kAccessPointTel)));
  FAccessPointTel_GRW = FromAnsi(UpToZero(Bytes(Fbufusr2, kTelGRW)));
  FAccessPointTel_NUF = FromAnsi(UpToZero(Bytes(Fbufusr2, kTelNUF)));
  FAccessPointTel_ASYNC = FromAnsi(UpToZero(Bytes(Fbufusr2, kTelASYNC)));
}

bool TaaVorusrInf::Write(bool force256) {
  if (FOutputDir.empty()) return false;
  TssFileControl control;
  if (!control.DrvCheck(FOutputDir[0], TssFileControl::kDrvWrite)) return false;
  if (!DirectoryExists(FOutputDir) && !ForceDirectories(FOutputDir)) return false;
  const String fileName = FileNameIn(FOutputDir);
  // A new file starts empty, because the attribute step below needs an existing one.
  if (!FileExists(fileName) && !ReplaceFileContents(PathMapper::ToHost(fileName), std::string())) return false;

  // A second record that was read is kept even when not asked for, so the long name survives a
  // Write(false).
  const bool second = force256 || flg_Is256;
  Record rec1, rec2;
  // Blanks must go in before the fields, since short phone numbers leave the rest of their field
  // untouched.
  rec1.fill(' ');
  rec2.fill(' ');
  PutCode(rec1, kJimsyoCode, FJimsyoCode);
  PutCode(rec1, kZaimuCode, FZaimuCode);
  PutCode(rec1, kSupplyCode, FSupplyCode);
  PutCode(rec1, kAccessPointCode, FAccessPointCode);
  PutName(rec1, kJimsyoName16, FJimsyoName16);
  PutName(rec1, kBossName, FBossName);
  PutTel(rec1, kAccessPointTel, FAccessPointTel);
  PutTel(rec1, kTelGRW, FAccessPointTel_GRW);
  PutTel(rec1, kTelNUF, FAccessPointTel_NUF);
  PutTel(rec1, kTelASYNC, FAccessPointTel_ASYNC);
  if (second) PutName(rec2, kJimsyoName30, FJimsyoName30);
  const uint8_t key = VorusrInfKey();
  Scramble(rec1, key);
  Scramble(rec2, key);

  TssFileInfo info;
  info.SetFileName(fileName);
  if (!info.IsOK()) return false;
  const int32_t saved = info.Attribute();
  // A read-only or hidden file could refuse the replacement. The saved attributes return
  // afterwards whether or not the writing succeeded.
  info.AttributeMinus(int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  std::string bytes(rec1.begin(), rec1.end());
  if (second) bytes.append(rec2.begin(), rec2.end());
  // Both records go out in one replacement, so the file is not left with a new first and an old
  // second record.
  const bool written = ReplaceFileContents(PathMapper::ToHost(fileName), bytes);
  SetFileAttributesOf(fileName, uint32_t(saved));
  return written;
}

}  // namespace wz
