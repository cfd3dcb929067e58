/*
 * Answers questions about the machine and its installed programs from INI files beside the host
 * program, from the installed-program data and from the shared data folder. The care-desk
 * functions first turn an edition kind into a program ID, then ask whether that program is
 * installed, and then look at its version, settings or folder. A missing file, program or setting
 * gives false or an empty text. The terminal-server flag is the one answer kept between calls; the
 * others are worked out anew.
 */
#include <optional>

#include "foundation/environment/installed_programs.h"
#include "foundation/environment/office_management_link.h"
#include "foundation/environment/product_context.h"
#include "foundation/io/locked_ini_file.h"
#include "foundation/strings/char_width.h"
#include "platform/rtl/format.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/module_path.h"
#include "platform/win/os_profile.h"
#include "platform/win/profile_ini_file.h"

namespace wz {

namespace {

constexpr size_t kMaxComputerNameLength = 15;

// Empty means not read yet, which a plain bool could not tell from a flag read as false.
std::optional<bool> gTerminalServerMode;

// A file in the folder of the host program's executable.
String BesideHostProgram(const char16_t* name) { return ExtractFilePath(GetProgramFileName()) + name; }

// The suite program that carries the office's support service for an edition kind.
String CareDeskProgramID(uint8_t kind) {
  if (kind == 0 || kind == 14) return u"VORDQR21";
  // Kind 11 covers two products, told apart by the INI file on each call. Kinds without a support
  // program get an empty ID, which callers take as "not available".
  if (kind == 11) return IsSoleProprietorEdition(11) ? u"OTLV21" : u"URAB21";
  return String();
}

// The computer's name as Windows gives it, at most 15 characters.
String ComputerName() { return OsProfile::Get().ComputerName.substr(0, kMaxComputerNameLength); }

}  // namespace

void ResetTerminalServerMode() { gTerminalServerMode.reset(); }

// The range test comes first so that other kinds cost no file access. Case does not matter in the
// INI value, and a missing entry counts as no.
bool IsSoleProprietorEdition(uint8_t kind) {
  if (kind < 11 || kind > 13) return false;
  const TIniFile ini(BesideHostProgram(u"WzProgID.inf"));
  return UpperCase(ini.ReadString(u"System", u"ProgramID", String())) == u"OTLVWZ";
}

bool IsTerminalServerMode() {
  if (!gTerminalServerMode) {
    const TIniFile ini(BesideHostProgram(u"Wz4SvCnf.ini"));
    gTerminalServerMode = ini.ReadString(u"Control", u"MetaFrame", String()) == u"1";
  }
  return *gTerminalServerMode;
}

String GetClientComputerName() {
  // A terminal session's client name comes from the terminal-services library, which this
  // platform does not have: the answer is then empty, as without the library.
  if (IsTerminalServerMode()) return String();
  return ComputerName();
}

String GetNameFirstPart(const String& s) { return CopyByWidth(s, 1, 10); }
// The count is the width of the whole text, more than can remain after column 10, so the end is
// not cut.
String GetNameSecondPart(const String& s) { return CopyByWidth(s, 11, StrWidth(s)); }

bool IsJimusyoPC() {
  const String id = CareDeskProgramID(GetEditionKind());
  if (id.empty()) return false;
  TaaAppInfo app;
  app.SetProgramID(id);
  if (!app.IsInstalled()) return false;
  const String conf = app.AppDir() + u"\\lufa\\bin\\LuFaConf.ini";
  if (!FileExists(conf)) return false;
  return TIniFile(conf).ReadString(u"Settings", u"IsJimusyo", String()) == u"1";
}

// An installed program is not enough: kinds other than 0 and 1 have no executable here and give an
// empty path.
String GetCareDeskExePath(const String& programID, uint8_t kind) {
  if (programID != u"VORDQR21" && programID != u"URAB21" && programID != u"OTLV21") return String();
  TaaAppInfo app;
  app.SetProgramID(programID);
  if (!app.IsInstalled()) return String();
  const char16_t* program = kind == 0 ? u"KORUBA\\KORUSIN.exe" : kind == 1 ? u"KORUBA\\KORUBA.exe" : nullptr;
  if (!program) return String();
  return IncludeTrailingPathDelimiter(app.AppDir()) + program;
}

bool IsCareDeskAvailable(uint8_t editionKind, int32_t officeCode, bool skipOfficeTest) {
  const String id = CareDeskProgramID(editionKind);
  if (id.empty()) return false;
  TaaAppInfo app;
  app.SetProgramID(id);
  if (!app.IsInstalled()) return false;
  const TaaVersion& v = app.Version();
  // The version must be 2017/06 or later. The month counts in 2017 alone: 2017/05 fails, 2018/01
  // passes.
  if (v.VersionYYYY() < 2017 || (v.VersionYYYY() == 2017 && v.VersionMM() < 6)) return false;
  // Office code 99999 is the placeholder that TaaVorSys puts into the office file, so it does not
  // count as a real office.
  return skipOfficeTest || (officeCode != 9999 && officeCode != 99999);
}

bool IsJtpStart() {
  const String dir = GetDataDir();
  if (!FileExists(dir + u"JTPSTART")) return false;
  std::unique_ptr<TssIniFile> ini = OpenLockedIni(u"JTPSTART", dir, 30, 200);
  String flag;
  try {
    flag = ReadLockedIni(*ini, u"JTPSTART", u"JTPFLG");
  } catch (...) {
    // The lock is released before the exception goes on, so that a failed read does not hold up
    // other processes.
    CloseLockedIni(std::move(ini));
    throw;
  }
  CloseLockedIni(std::move(ini));
  return flag == u"1";
}

// Pads to at least three digits: 7 gives "WZDT007.QDB", 1234 gives "WZDT1234.QDB".
String GetCompanyDBFileName(int16_t companyNo) { return Format(u"WZDT%.3d.QDB", companyNo); }

}  // namespace wz
