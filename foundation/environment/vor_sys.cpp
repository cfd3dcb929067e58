/*
 * Gives access to the office information file in the common data folder and to facts about
 * installed programs. Each getter checks that the file exists and then builds a fresh
 * TaaVorusrInf, so a change on disk shows at the next call and several getters mean several reads.
 * JtpRenameVorusr2 is the one method that changes files: it swaps the real office for the
 * placeholder and back, using a copy beside the file.
 */
#include "foundation/environment/vor_sys.h"

#include <fstream>
#include <iterator>

#include "foundation/environment/installed_programs.h"
#include "foundation/environment/vorusr_inf.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/file_attributes.h"
#include "foundation/system/file_info.h"
#include "platform/win/file_replace.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

// Counts both the ASCII and the full-width space; an empty text is blank too.
bool HasOnlyBlanks(const String& s) {
  for (Char c : s)
    if (c != u' ' && c != u'　') return false;
  return true;
}

// -1 stands for "no file"; a file shorter than one record raises from the TaaVorusrInf
// constructor.
int32_t OfficeCodeOf(const String& fileName) {
  if (!FileExists(fileName)) return -1;
  return int32_t(TaaVorusrInf(TaaVorusrInf::FromFileName{}, fileName).JimsyoCode());
}

// The source is read completely before the target is touched, so a failed read leaves the target
// as it was.
bool CopyOver(const String& source, const String& target) {
  std::ifstream in(PathMapper::ToHost(source), std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return ReplaceFileContents(PathMapper::ToHost(target), bytes);
}

}  // namespace

TaaVorSys::TaaVorSys(TObject*) {
  FVorUsr2_Dir = GetCommonFolder()->DataFolder();
  FVorUsr2_path = FVorUsr2_Dir + u"\\vorusr2.inf";
}

bool TaaVorSys::HasFile() const { return FileExists(FVorUsr2_path); }

// -1 keeps a missing file apart from 0, which a code field with unreadable digits gives.
int32_t TaaVorSys::JimsyoCode() const { return HasFile() ? int32_t(TaaVorusrInf(FVorUsr2_Dir).JimsyoCode()) : -1; }
int32_t TaaVorSys::ZaimuCode() const { return HasFile() ? int32_t(TaaVorusrInf(FVorUsr2_Dir).ZaimuCode()) : -1; }
int32_t TaaVorSys::SupplyCode() const { return HasFile() ? int32_t(TaaVorusrInf(FVorUsr2_Dir).SupplyCode()) : -1; }
int32_t TaaVorSys::AccessPointCode() const {
  return HasFile() ? int32_t(TaaVorusrInf(FVorUsr2_Dir).AccessPointCode()) : -1;
}

String TaaVorSys::JimsyoName() const {
  if (!HasFile()) return String();
  TaaVorusrInf inf(FVorUsr2_Dir);
  // The long name lies in the second record, which may exist and still be blank; the short name
  // then serves.
  if (inf.Is256() && !HasOnlyBlanks(inf.JimsyoName30())) return inf.JimsyoName30();
  // Pads the short name to the 60 bytes of the long field, counted in Shift-JIS: 32 bytes take 14
  // full-width spaces. An odd length ends one byte short and gets a single blank.
  AnsiString bytes = ToAnsi(inf.JimsyoName16());
  while (bytes.size() + 2 <= 60) bytes += "\x81\x40";
  if (bytes.size() < 60) bytes += ' ';
  return FromAnsi(bytes);
}

String TaaVorSys::JimsyoName16() const { return HasFile() ? TaaVorusrInf(FVorUsr2_Dir).JimsyoName16() : String(); }
String TaaVorSys::BossName() const { return HasFile() ? TaaVorusrInf(FVorUsr2_Dir).BossName() : String(); }
String TaaVorSys::AccessPointTel() const { return HasFile() ? TaaVorusrInf(FVorUsr2_Dir).AccessPointTel() : String(); }
String TaaVorSys::AccessPointTel_GRW() const {
  return HasFile() ? TaaVorusrInf(FVorUsr2_Dir).AccessPointTel_GRW() : String();
}
String TaaVorSys::AccessPointTel_NUF() const {
  return HasFile() ? TaaVorusrInf(FVorUsr2_Dir).AccessPointTel_NUF() : String();
}
String TaaVorSys::AccessPointTel_ASYNC() const {
  return HasFile() ? TaaVorusrInf(FVorUsr2_Dir).AccessPointTel_ASYNC() : String();
}
bool TaaVorSys::IsJimsyoName30() const { return HasFile() && TaaVorusrInf(FVorUsr2_Dir).Is256(); }

// Code 123 gives "00123".
String TaaVorSys::JimsyoCodeStr() const {
  const int32_t code = JimsyoCode();
  if (code < 0) return String(5, u' ');
  String digits = AsciiToString(std::to_string(code));
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), u'0');
  return digits;
}

std::unique_ptr<TaaVersion> TaaVorSys::GetYourVersion(const String& programID) const {
  TaaAppInfo app;
  app.SetProgramID(programID);
  auto version = std::make_unique<TaaVersion>();
  // The version is copied because app, which holds the original, ends with this call.
  version->Assign(app.Version());
  return version;
}

String TaaVorSys::GetYourExeName(const String& programID) const {
  TaaAppInfo app;
  app.SetProgramID(programID);
  return app.CmdLine();
}

bool TaaVorSys::IsInstalledYourSystem(const String& programID) const {
  TaaAppInfo app;
  app.SetProgramID(programID);
  return app.IsInstalled();
}

// Trace for office 12345: mode 0 copies it to "vorusr2.$MM", writes 99999 into the file and
// returns 99999; mode 1 copies it back and returns 12345. The copy stays on disk afterwards, and
// the next mode 0 overwrites it.
int32_t TaaVorSys::JtpRenameVorusr2(int mode) {
  const String p = FVorUsr2_Dir + u"\\vorusr2.inf";
  const String b = FVorUsr2_Dir + u"\\vorusr2.$MM";
  TssFileInfo info;
  info.SetFileName(p);
  if (!info.IsOK()) return -1;
  const uint32_t saved = uint32_t(info.Attribute());
  info.AttributeMinus(int32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  // Puts the saved attributes back on each way out, exceptions included. It holds a reference to
  // p, which is declared earlier and so outlives it.
  struct Restore {
    const String& path;
    uint32_t attributes;
    ~Restore() { SetFileAttributesOf(path, attributes); }
  } restore{p, saved};

  if (mode == 0) {
    const int32_t real = OfficeCodeOf(p);
    const int32_t kept = OfficeCodeOf(b);
    // The placeholder is already in place, so copying now would overwrite the kept real office
    // with it. A missing copy gives -1 and also ends here.
    if (real == kPlaceholderOffice && kept != kPlaceholderOffice) return kPlaceholderOffice;
    // The copy must succeed before the file is changed; otherwise the real office would be lost.
    if (!CopyOver(p, b)) return -1;
    // Reads the whole file so that just the office code changes; the other fields are written back
    // from what was read.
    TaaVorusrInf inf(TaaVorusrInf::FromFileName{}, p);
    inf.SetJimsyoCode(uint32_t(kPlaceholderOffice));
    inf.Write(false);
    return kPlaceholderOffice;
  }
  if (mode == 1) {
    // Without a kept copy this fails and the current file stays as it is.
    if (!CopyOver(b, p)) return -1;
    return OfficeCodeOf(p);
  }
  return -1;
}

}  // namespace wz
