/*
 * Answers questions about a program, such as its version, command and folder, from three sources:
 * the menu INI, a file of fixed-size records and the Uninstall registry keys. IsMenuNewer chooses
 * between the first two, and the .NET entry fills in when they give no usable answer. Register
 * lookups go through LocateRecord, which leaves the paths it finds in FSysinfoCmdLine and
 * FSysinfoChkname; each lookup that reaches a record overwrites them. An empty FProgramID stands
 * for the running program in Version and IsInstalled, and gives empty text or 0 for the command,
 * name, folder and icon.
 */
#include "foundation/environment/installed_programs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/system/common_folder.h"
#include "foundation/system/drives.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/rtl/number_text.h"
#include "platform/rtl/string_utils.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"
#include "platform/win/profile_ini_file.h"
#include "platform/win/registry.h"

namespace wz {

namespace {

constexpr char16_t kUninstallKey[] = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall";
constexpr size_t kRecordSize = sizeof(TKitIndexRec);
constexpr size_t kMaxRecords = 180;
// Two bytes for each of the kVersionChars characters, so the two constants must change together.
constexpr size_t kVersionFileBytes = 22;
constexpr size_t kVersionChars = 11;

// Pointers returned by VorSysInfo lead into this array, so they must not be kept across
// FreeDotNetSysArray.
std::unique_ptr<TVorDotNetSysArray> gDotNetSysArray;

bool WithProgramExtension(const String& name) {
  for (const char16_t* ext : {u".BAT", u".EXE", u".COM"})
    if (FileExists(name + ext)) return true;
  return false;
}

// The register's test: the file, or without an extension one of it + ".BAT", ".EXE", ".COM".
bool ProgramFileExists(const String& name, bool tryExtensions) {
  if (FileExists(name)) return true;
  // Extensions are tried just for a name that has none: "RUN" may match "RUN.EXE", but "RUN.DAT"
  // has to exist as written.
  return tryExtensions && ExtractFileExt(name).empty() && WithProgramExtension(name);
}

// The menu's test: a name with an extension exists, or one without has a program beside it.
bool MenuProgramExists(const String& name) {
  // Unlike ProgramFileExists, a file named exactly like the extensionless name does not count.
  return ExtractFileExt(name).empty() ? WithProgramExtension(name) : FileExists(name);
}

// Blanks at the ends and letter case are ignored, so " abc" is found when the list holds "ABC".
bool ListHolds(const TStringList& list, const String& id) {
  const String key = Trim(id);
  for (int i = 0; i < list.Count(); ++i)
    if (SameText(Trim(list[i]), key)) return true;
  return false;
}

// Reads the whole file; raises EInOutError when it can't.
std::string ReadBytes(const String& path, size_t limit) {
  const int fd = ::open(PathMapper::ToHost(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EInOutError(Format(u"I/O error %d", errno), errno);
  std::string bytes;
  char buf[4096];
  while (bytes.size() < limit) {
    // The request is capped at what is left of the limit, so the result never exceeds it.
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - bytes.size()));
    // A signal interrupted the read before any data came; this is not an error, so read again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before the close, which may overwrite errno.
      const int err = errno;
      ::close(fd);
      throw EInOutError(Format(u"I/O error %d", err), err);
    }
    // A file shorter than the limit is not an error here; the caller judges the size it gets.
    if (n == 0) break;
    bytes.append(buf, size_t(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

// --- .NET programs

String TVorDotNetSysInfo::ExecCmd() const { return Format(u"'%s' %s", Command, Param); }
String TVorDotNetSysInfo::InstDrv() const { return ExtractFileDrive(AppDir); }
bool TVorDotNetSysInfo::IsInstalled() const {
  return FileExists(IncludeTrailingPathDelimiter(AppDir) + u"VORSetup.ini");
}

TVorDotNetSysArray::TVorDotNetSysArray() {
  // The array has to own its items, because Add below receives released pointers that nothing else
  // would delete.
  SetIsOwner(true);
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!reg.OpenKeyReadOnly(kUninstallKey)) return;
  const std::vector<String> names = reg.GetKeyNames();
  for (const String& name : names) {
    TRegistry sub(KEY_READ);
    sub.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!sub.OpenKeyReadOnly(String(kUninstallKey) + u"\\" + name)) continue;
    // This value marks the suite's own programs; other Uninstall entries are passed over.
    if (!sub.ValueExists(u"VORVersionString")) continue;
    auto info = std::make_unique<TVorDotNetSysInfo>();
    info->ProgramID = name;
    // A missing value leaves the field empty, which TaaAppInfo reads as no answer.
    auto text = [&sub](const char16_t* value, String& field) {
      if (sub.ValueExists(value)) field = sub.ReadString(value);
    };
    text(u"DisplayName", info->AppName);
    text(u"VORVersionString", info->Version);
    text(u"InstallDirectory", info->AppDir);
    text(u"Command", info->Command);
    text(u"Parameter", info->Param);
    if (sub.ValueExists(u"DisplayIcon")) {
      const String icon = sub.ReadString(u"DisplayIcon");
      // "C:\APP\RUN.EXE,2" gives that path and index 2. Without a comma the whole text is the name
      // and the index stays 0.
      const size_t comma = icon.find(u',');
      info->IConName = icon.substr(0, comma);
      if (comma != String::npos) info->IConIndex = StrToIntDef(icon.substr(comma + 1), 0);
    }
    if (sub.ValueExists(u"IsHLT")) info->IsHLT = sub.ReadBool(u"IsHLT");
    Add(info.release());
  }
}

// Returns the first match or null. The array keeps the ownership.
TVorDotNetSysInfo* TVorDotNetSysArray::VorSysInfo(const String& programID) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(GetObject(i)->ProgramID, programID)) return GetObject(i);
  return nullptr;
}

TVorDotNetSysArray& GetDotNetSysArray() {
  // The registry is read once, so later changes to the Uninstall keys show up only after
  // FreeDotNetSysArray and a new call.
  if (!gDotNetSysArray) gDotNetSysArray = std::make_unique<TVorDotNetSysArray>();
  return *gDotNetSysArray;
}

void FreeDotNetSysArray() { gDotNetSysArray.reset(); }

// --- the program register

String KitIndexText(const char* field, size_t size) { return FromAnsi(std::string(field, ::strnlen(field, size))); }

std::vector<TKitIndexRec> ReadKitIndex(const String& path) {
  std::vector<TKitIndexRec> records;
  if (!FileExists(path)) return records;
  const std::string bytes = ReadBytes(path, kRecordSize * kMaxRecords);
  // The division drops an incomplete record at the end: 500 bytes give 3 records, and the last 20
  // bytes are ignored.
  records.resize(bytes.size() / kRecordSize);
  // The bytes can be copied straight in because the record consists of char arrays alone and its
  // size is asserted to be 160.
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * kRecordSize);
  return records;
}

// --- TaaAppInfo

TaaAppInfo::TaaAppInfo(TObject*) {}

String TaaAppInfo::Tovra_path() const { return GetCommonFolder()->SharedFolder() + u"\\tovra.ini"; }
String TaaAppInfo::Sysinfo_path() const { return GetCommonFolder()->DataFolder() + u"\\kitindex.dat"; }

String TaaAppInfo::ReadMenuIni(const String& section, const String& ident) {
  return TIniFile(Tovra_path()).ReadString(section, ident, String());
}

// Fills both path fields from one record without saying whether the files exist; the callers test
// that afterwards. The command stays empty if it has no drive and the check file was not found.
void TaaAppInfo::LocateRecord(const TKitIndexRec& rec) {
  String cmd = Trim(KitIndexText(rec.CmdLine, sizeof rec.CmdLine));
  FSysinfoCmdLine.clear();
  FSysinfoChkname = Trim(KitIndexText(rec.ChkName, sizeof rec.ChkName));
  // One leading mark is removed, then one backslash after it: "*\RUN.EXE" becomes "RUN.EXE".
  if (!cmd.empty() && (cmd[0] == u'*' || cmd[0] == u'+' || cmd[0] == u'\\')) {
    cmd.erase(0, 1);
    if (!cmd.empty() && cmd[0] == u'\\') cmd.erase(0, 1);
  }
  // The check file is written without its drive: find the fixed drive that holds it.
  TssDriveWalk walk;
  walk.SetOnFoundDrive([this, &walk](TssDrive& drv) {
    const String path = drv.DriveString() + FSysinfoChkname;
    if (FileExists(path)) {
      // From here the field holds a full path, so the walk must stop: another pass would put a
      // second drive in front of it.
      FSysinfoChkname = path;
      walk.Stop();
    }
  });
  walk.Execute();
  // A command with its own drive is taken as it is, even when the check file was not found.
  if (cmd.size() >= 2 && cmd[1] == u':') {
    FSysinfoCmdLine = cmd;
  } else if (walk.StopFlag()) {
    // With the check file at "C:\APP\CHK.DAT", the command "RUN.EXE" becomes "C:\APP\RUN.EXE".
    FSysinfoCmdLine = ExtractFileDir(FSysinfoChkname) + u"\\" + cmd;
  }
}

bool TaaAppInfo::FindRegisterRecord(const std::vector<TKitIndexRec>& records, TKitIndexRec& record,
                                    const String& programID) {
  const String id = Trim(programID);
  // Several records may carry the same ID; one whose files are missing is passed over and the
  // search goes on.
  for (const TKitIndexRec& rec : records) {
    if (!SameText(Trim(KitIndexText(rec.ProgramID, sizeof rec.ProgramID)), id)) continue;
    LocateRecord(rec);
    if (FileExists(FSysinfoChkname) && ProgramFileExists(FSysinfoCmdLine, true)) {
      record = rec;
      return true;
    }
    // Otherwise the command of a rejected record would stay visible through SysinfoCmdLine.
    FSysinfoCmdLine.clear();
  }
  std::memset(&record, 0, sizeof record);
  return false;
}

// Item names are compared with regard to case. A missing register gives empty text even for
// "install", where an unknown program gives "False".
String TaaAppInfo::ReadRegisterItem(const String& programID, const String& item) {
  const String path = Sysinfo_path();
  if (!FileExists(path)) return String();
  if (programID.empty()) return item == u"install" ? u"True" : String();
  TKitIndexRec rec;
  // This call must come before the items below, since it also sets the two path fields that
  // "chkname", "cmdline" and "AppDir" return.
  if (!FindRegisterRecord(ReadKitIndex(path), rec, programID)) return item == u"install" ? u"False" : String();
  if (item == u"ver") return KitIndexText(rec.Ver, sizeof rec.Ver);
  if (item == u"chkname") return FSysinfoChkname;
  if (item == u"cmdline") return FSysinfoCmdLine;
  if (item == u"name") return KitIndexText(rec.Name, sizeof rec.Name);
  if (item == u"AppDir") return ExtractFileDir(FSysinfoCmdLine);
  if (item == u"install") return u"True";
  return String();
}

bool TaaAppInfo::IsMenuNewer(const String& programID) {
  const TaaVersion menu = TaaVersion::CreateFromVersionString(ReadMenuIni(programID, u"Version"));
  const TaaVersion reg = TaaVersion::CreateFromVersionString(ReadRegisterItem(programID, u"ver"));
  // On equal versions the menu wins.
  return menu.Compare(reg) >= 0;
}

TVorDotNetSysInfo* TaaAppInfo::DotNetEntry() const {
  return FProgramID.empty() ? nullptr : GetDotNetSysArray().VorSysInfo(FProgramID);
}

// The result refers to FVersion, which the next call overwrites; copy it to keep it.
const TaaVersion& TaaAppInfo::Version() {
  if (FProgramID.empty()) {
    FVersion.Assign(MyVersion());
    return FVersion;
  }
  FVersion.SetVersionString(ReadMenuIni(FProgramID, u"Version"));
  if (IsMenuNewer(FProgramID)) {
    FVersion.SetDispVersionString(ReadMenuIni(FProgramID, u"DispVersion"));
  } else {
    FVersion.SetVersionString(ReadRegisterItem(FProgramID, u"ver"));
    // The register has no display version, so one left from an earlier call must go.
    FVersion.SetDispVersionString(String());
  }
  if (!FVersion.IsGoodVersion()) {
    if (const TVorDotNetSysInfo* dn = DotNetEntry()) {
      FVersion.SetVersionString(dn->Version);
      FVersion.SetDispVersionString(dn->Version);
    }
  }
  return FVersion;
}

String TaaAppInfo::MenuCmdLine() {
  // ExeNameXP takes precedence over ExeName, and ParamXP is used just with it: "RUN.EXE" and "/S"
  // give "RUN.EXE /S".
  const String xp = ReadMenuIni(FProgramID, u"ExeNameXP");
  if (xp.empty()) return ReadMenuIni(FProgramID, u"ExeName");
  const String param = ReadMenuIni(FProgramID, u"ParamXP");
  return param.empty() ? xp : xp + u" " + param;
}

String TaaAppInfo::CmdLine() {
  if (FProgramID.empty()) return String();
  String s = IsMenuNewer(FProgramID) ? MenuCmdLine() : ReadRegisterItem(FProgramID, u"cmdline");
  if (s.empty())
    if (const TVorDotNetSysInfo* dn = DotNetEntry()) s = dn->ExecCmd();
  return s;
}

String TaaAppInfo::AppName() {
  if (FProgramID.empty()) return String();
  String s = IsMenuNewer(FProgramID) ? ReadMenuIni(FProgramID, u"Title") : ReadRegisterItem(FProgramID, u"name");
  if (s.empty())
    if (const TVorDotNetSysInfo* dn = DotNetEntry()) s = dn->AppName;
  return s;
}

String TaaAppInfo::AppDir() {
  if (FProgramID.empty()) return String();
  String s;
  if (IsMenuNewer(FProgramID)) {
    s = ReadMenuIni(FProgramID, u"AppDir");
    // A .NET program is left out because CmdLine may return its command in quotes, which would end
    // up in the folder name. Its entry supplies the folder below.
    if (s.empty() && !IsDotNetApp()) s = ExtractFileDir(CmdLine());
  } else {
    s = ReadRegisterItem(FProgramID, u"AppDir");
  }
  if (s.empty())
    if (const TVorDotNetSysInfo* dn = DotNetEntry()) s = dn->AppDir;
  return s;
}

String TaaAppInfo::IConName() {
  if (FProgramID.empty()) return String();
  // The register records have no icon field, so the menu is asked without comparing versions.
  String s = ReadMenuIni(FProgramID, u"IConName");
  if (s.empty())
    if (const TVorDotNetSysInfo* dn = DotNetEntry()) s = dn->IConName;
  return s;
}

int32_t TaaAppInfo::IConIndex() {
  if (FProgramID.empty()) return 0;
  const String s = ReadMenuIni(FProgramID, u"IConIndex");
  // Any text in the menu settles the answer: one that is not a number gives 0, not the index of
  // the .NET entry.
  if (!s.empty()) return StrToIntDef(s, 0);
  const TVorDotNetSysInfo* dn = DotNetEntry();
  return dn ? dn->IConIndex : 0;
}

bool TaaAppInfo::IsInstalled() {
  if (FProgramID.empty()) return true;
  if (IsMenuNewer(FProgramID)) {
    // Its parameters are stored apart in ParamXP, so this value can be tested as a file name
    // without cutting.
    String exe = ReadMenuIni(FProgramID, u"ExeNameXP");
    if (exe.empty()) {
      const String cmd = CmdLine();
      exe = cmd.substr(0, cmd.find(u' '));
    }
    // A missing menu program is not the final answer; the .NET entry is still asked below.
    if (!exe.empty() && MenuProgramExists(exe)) return true;
  } else if (ReadRegisterItem(FProgramID, u"install") == u"True") {
    return true;
  }
  const TVorDotNetSysInfo* dn = DotNetEntry();
  return dn && dn->IsInstalled();
}

bool TaaAppInfo::IsDotNetApp() { return DotNetEntry() != nullptr; }

String TaaAppInfo::DotNetAppCommand() {
  const TVorDotNetSysInfo* dn = DotNetEntry();
  return dn ? dn->Command : String();
}

String TaaAppInfo::DotNetAppParam() {
  const TVorDotNetSysInfo* dn = DotNetEntry();
  return dn ? dn->Param : String();
}

const TaaVersion& TaaAppInfo::MyVersion() {
  // Cleared first, so that without the file the caller gets an empty version and not the one read
  // before.
  FMyVersion.Clear();
  const String path = IncludeTrailingPathDelimiter(PathMapper::CurrentFolder()) + u"_version.vor";
  if (!FileExists(path)) return FMyVersion;
  const std::string bytes = ReadBytes(path, kVersionFileBytes);
  if (bytes.size() < kVersionFileBytes) throw EInOutError(u"Read beyond end of file", 100);
  // Eleven UTF-16 characters, "YYYYMM" and the release text, up to a zero character.
  String text;
  for (size_t i = 0; i < kVersionChars; ++i) {
    // The low byte comes first: 0x32 0x00 gives "2". The casts keep bytes from 0x80 up from
    // turning negative and spoiling the other half.
    const Char c = Char(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    if (c == 0) break;
    text.push_back(c);
  }
  FMyVersion.SetVersion(text);
  return FMyVersion;
}

// Collects the menu sections, then the register, then the .NET programs. An ID found again is
// skipped, so the first spelling and position stay.
TStringList TaaAppInfo::GetProgramIDs() {
  TStringList ids;
  const TIniFile menu(Tovra_path());
  for (const String& section : menu.ReadSections())
    if (!menu.ReadString(section, u"Title", String()).empty() && !ListHolds(ids, section)) ids.Add(section);
  for (const TKitIndexRec& rec : ReadKitIndex(Sysinfo_path())) {
    LocateRecord(rec);
    // The command has to exist as written; no extension is tried here, unlike in
    // FindRegisterRecord.
    if (!FileExists(FSysinfoChkname) || !ProgramFileExists(FSysinfoCmdLine, false)) continue;
    const String id = KitIndexText(rec.ProgramID, sizeof rec.ProgramID);
    if (!ListHolds(ids, id)) ids.Add(id);
  }
  // LocateRecord left the command of the last record here, which belongs to no lookup by ID.
  FSysinfoCmdLine.clear();
  TVorDotNetSysArray& dotNet = GetDotNetSysArray();
  for (int i = 0; i < dotNet.Count(); ++i) {
    const String& id = dotNet.GetObject(i)->ProgramID;
    if (!id.empty() && !ListHolds(ids, id)) ids.Add(id);
  }
  return ids;
}

}  // namespace wz
