/*
 * Starts programs and opens documents, either through Execute or through the two shell calls. Both
 * routes turn the names into a module and a command line, search PATH for a bare module name,
 * start the process, set its priority and may then wait in AfterStart. Execute also follows
 * shortcuts, and its names are put back by RestoreProperties; ShellCall puts them back with a
 * scope guard. Failures to start go through Error, which stores the code, calls DoError and
 * returns false. The Sv_ fields hold the caller's names during a call, so one object can't run two
 * calls at once.
 */
#include "foundation/system/external_cmd.h"

#include <sys/resource.h>

#include "foundation/system/os_version.h"
#include "foundation/system/process_start.h"
#include "platform/data/database_hands_off.h"
#include "platform/rtl/process_messages.h"
#include "platform/rtl/sys_error.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/library_loader.h"
#include "platform/win/message_box.h"
#include "platform/win/os_profile.h"
#include "platform/win/path_mapper.h"
#include "platform/win/profile_ini_file.h"
#include "platform/win/registry.h"

namespace wz {

namespace {

constexpr uint32_t kErrNoName = 161;
constexpr uint32_t kErrInvalidParameter = 87;
// A missing browser is reported as the platform's path-not-found.
constexpr uint32_t kErrBrowserMissing = ERROR_PATH_NOT_FOUND;
constexpr uint32_t kErrFileNotFound = ERROR_FILE_NOT_FOUND;
// ShellCall reports this for an existing document without a program, where Execute reports
// kErrInvalidParameter for a parameter file.
constexpr uint32_t kShellNoAssociation = 31;
constexpr uint32_t kShellZero = 33;

// An empty function means that the default resolver is used. Being a local static, it is built on
// first use, whatever the order of static initialisation.
TShortcutResolver& Resolver() {
  static TShortcutResolver resolver;
  return resolver;
}

// Folds ASCII letters only, which is enough for extensions; other characters stay as they are.
String Upper(std::u16string_view s) {
  String out(s);
  for (Char& c : out)
    if (c >= u'a' && c <= u'z') c = Char(c - 32);
  return out;
}

String Lower(std::u16string_view s) {
  String out(s);
  for (Char& c : out)
    if (c >= u'A' && c <= u'Z') c = Char(c + 32);
  return out;
}

// Text that already begins with a quote is left alone, so quoting twice does no harm, and empty
// text stays empty. Unquote needs a quote at both ends and returns a lone quote unchanged.
String Quote(const String& s) { return s.empty() || s.front() == u'"' ? s : u"\"" + s + u"\""; }
String Unquote(const String& s) {
  return s.size() >= 2 && s.front() == u'"' && s.back() == u'"' ? s.substr(1, s.size() - 2) : s;
}

// Looks for the extension anywhere in the name, so the closing quote of "C:\a.lnk" does not hide
// it.
bool IsShortcut(const String& name) { return Upper(name).find(u".LNK") != String::npos; }
bool IsProgram(const String& name) {
  const String u = Upper(name);
  for (const char16_t* ext : {u".EXE", u".COM", u".BAT", u".PIF"})
    if (u.find(ext) != String::npos) return true;
  return false;
}

// OpenWith.exe is the Windows chooser for a program and not a viewer, so an association with it
// counts as none.
bool IsUsable(const String& program) {
  return !program.empty() && !SamePathText(ExtractFileName(Unquote(program)), u"OpenWith.exe");
}

// A missing key and a read error look the same to callers: both give an empty string.
String ReadMachineString(const String& key, const String& name) {
  try {
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(key)) return reg.ReadString(name);
  } catch (const Exception&) {
    // Read errors count as an empty value.
  }
  return String();
}

String AppPath(const String& exe) {
  // The empty value name reads the key's default value, which holds the program's path. It may be
  // quoted, so callers unquote it before testing the file.
  return ReadMachineString(u"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + exe, String());
}

bool DefaultResolver(const String& shortcut, TShellOptions& options) {
  // Only a missing file makes this false. Missing entries become empty strings and the call still
  // succeeds.
  if (!FileExists(shortcut)) return false;
  TIniFile ini(shortcut);
  options.FileName = ini.ReadString(u"Shortcut", u"Target", String());
  options.WorkPath = ini.ReadString(u"Shortcut", u"WorkingDirectory", String());
  options.Option = ini.ReadString(u"Shortcut", u"Arguments", String());
  return true;
}

// The program that opens a document that exists, as the shell finds it.
String FindExecutable(const String& document) {
  if (!FileExists(document)) return String();
  return AssociatedProgram(document);
}

void ApplyPriority(pid_t pid, TssPriority priority) {
  // A higher nice value means a lower priority, so 19 yields most to other processes. Normal
  // returns early and leaves the value that the process inherited.
  int nice = 0;
  switch (priority) {
    case TssPriority::prIdle: nice = 19; break;
    case TssPriority::prHigh: nice = -5; break;
    case TssPriority::prRealTime: nice = -15; break;
    case TssPriority::prNormal: return;
  }
  ::setpriority(PRIO_PROCESS, id_t(pid), nice);  // a raise the host refuses leaves the normal class
}

}  // namespace

void SetShortcutResolver(TShortcutResolver resolver) { Resolver() = std::move(resolver); }

bool ResolveShortcut(const String& shortcut, TShellOptions& options) {
  // Starts from empty fields, so whatever the resolver does not fill is empty and not left from an
  // earlier use.
  options = TShellOptions();
  return Resolver() ? Resolver()(shortcut, options) : DefaultResolver(shortcut, options);
}

String AssociatedProgram(const String& fileName) {
  const String ext = ExtractFileExt(fileName);
  if (ext.empty()) return String();
  String program = ReadMachineString(u"\\Software\\VOR\\Common\\FileAssociations", ext);
  // Drops arguments after a quoted program: for "C:\v\view.exe" "%1" the first quote followed by a
  // space is at index 14, and 15 characters remain, closing quote included. An entry without such
  // a pair is kept whole.
  const size_t cut = program.find(u"\" ");
  if (cut != String::npos) program.resize(cut + 1);
  return program;
}

String SearchPath(const String& name) {
  if (name.empty() || HasFolderPart(name) || name.find(u':') != String::npos) return name;
  const String path = OsProfile::GetEnv(u"PATH");
  size_t start = 0;
  // Splits PATH at semicolons; the last entry needs none. With C:\a\;;D:\b the folders tried are
  // C:\a and D:\b. Empty entries are skipped, as they would otherwise turn into a path that begins
  // with a backslash.
  while (start <= path.size()) {
    size_t end = path.find(u';', start);
    if (end == String::npos) end = path.size();
    String entry = path.substr(start, end - start);
    if (!entry.empty() && entry.back() == u'\\') entry.pop_back();
    if (!entry.empty() && FileExists(entry + u"\\" + name)) return entry + u"\\" + name;
    start = end + 1;
  }
  // The bare name tells callers that nothing was found; they test for a folder part or colon
  // before starting anything.
  return name;
}

TssExternalCmd::TssExternalCmd(TObject*) {}

void TssExternalCmd::SaveProperties() {
  Sv_ExeName = FExeName;
  Sv_ParamFile = FParamFile;
  Sv_Param = FParam;
}

// FLNK_OP tells which name was a shortcut: 1 for FExeName, 2 for FParamFile, 0 for none. With 0
// nothing was replaced, so nothing is put back. Otherwise the shortcut's name returns and the
// other name, which may hold its target, is cleared.
void TssExternalCmd::RestoreProperties() {
  if (FLNK_OP == 1) {
    FExeName = Sv_ExeName;
    FParamFile.clear();
  } else if (FLNK_OP == 2) {
    FExeName.clear();
    FParamFile = Sv_ParamFile;
  }
  if (FLNK_OP != 0) FParam = Sv_Param;
}

bool TssExternalCmd::Error(uint32_t code) {
  // The code is stored first so that the handler can read it from ErrCode.
  FErrCode = code;
  DoError();
  return false;
}

void TssExternalCmd::DoError() {
  // Comes first so that the handler and the message see the caller's names and not the shortcut's
  // target. A handler replaces the message box whether or not FisDspErrDlg is set.
  RestoreProperties();
  if (FOnError) {
    FOnError(this);
    return;
  }
  if (!FisDspErrDlg) return;
  String text;
  // The browser case is tested first because a document name is set then too and would pick a less
  // exact message.
  if (FIENotFoundError)
    text = u"Internet Explorer が登録されていません\r処理を中止します";
  else if (FExeName.empty() && FParamFile.empty())
    text = u"起動するファイル名を指定してください";
  else if (!FExeName.empty())
    text = FExeName + u"の起動に失敗しました\r処理を中止します";
  else
    text = FParamFile + u"を表示できません\r処理を中止します";
  DatabaseHandsOff handsOff;
  MessageBoxW(0, text, u"エラー", MB_SYSTEMMODAL | MB_ICONWARNING);
}

// Picks a viewer by extension. IsProcessing stays false when the caller should find the program
// itself, as for a PDF with a usable association. Without one, a PDF goes to the first of two
// viewers found through the registry, and text files go to Notepad. Web documents go to the
// associated program or else to Internet Explorer.
TssExtensionProcessing TssExternalCmd::ChooseViewer(const String& document, const String& param, bool shellCall) {
  TssExtensionProcessing result;
  if (!FEnableFileAssocProc || !TssOSVer().isAboveWin8()) return result;
  const String x = Lower(ExtractFileExt(Unquote(document)));
  const String assoc = AssociatedProgram(Unquote(document));
  const TOsProfile os = OsProfile::Get();
  String viewer;
  if (x == u".pdf") {
    if (IsUsable(assoc)) return result;
    const String sky = Unquote(ReadMachineString(u"\\SOFTWARE\\SkyCom\\SkyPDF Viewer", u"InstallPath"));
    if (!sky.empty() && FileExists(sky + u"\\SPViewer.exe")) {
      viewer = sky + u"\\SPViewer.exe";
    } else {
      const String acrobat = AppPath(u"AcroRd32.exe");
      if (!acrobat.empty() && FileExists(Unquote(acrobat))) viewer = acrobat;
    }
  } else if (x == u".txt" || x == u".csv") {
    viewer = IsUsable(assoc) ? assoc : os.WindowsDirectory + u"\\notepad.exe";
  } else if (x == u".htm" || x == u".html" || (shellCall && (x == u".aspx" || x == u".ashx" || x == u".url"))) {
    const String name = ExtractFileName(Unquote(assoc));
    // Counts as the launcher only when it lies in the system folder; a program of the same name
    // elsewhere is accepted as a viewer.
    const bool launcher =
        SamePathText(name, u"LaunchWinApp.exe") &&
        SamePathText(ExcludeTrailingPathDelimiter(ExtractFilePath(Unquote(assoc))), os.SystemDirectory);
    const bool frame = x != u".htm" && x != u".html" && SamePathText(name, u"ieframe.dll");
    if (IsUsable(assoc) && !launcher && !frame) {
      viewer = assoc;
    } else {
      viewer = AppPath(u"IEXPLORE.EXE");
      // The result still says "not processed", so callers must test this flag as well. Both turn
      // it into kErrBrowserMissing.
      if (viewer.empty()) FIENotFoundError = true;
    }
  }
  if (viewer.empty()) return result;
  result.IsProcessing = true;
  result.ModuleName = viewer;
  // The document comes before the parameters: C:\a.txt with /p gives "C:\a.txt" /p.
  result.Param = Quote(document) + (param.empty() ? String() : u" " + param);
  return result;
}

bool TssExternalCmd::ResolveShortcuts() {
  TShellOptions opts;
  // FExeName has precedence, so a shortcut in FParamFile is only followed when FExeName is not
  // one.
  int mark = 0;
  if (!FExeName.empty() && IsShortcut(FExeName))
    mark = 1;
  else if (IsShortcut(FParamFile))
    mark = 2;
  if (mark == 0) return false;
  // The result is not tested. An unreadable shortcut yields an empty target, which clears both
  // names, and Execute then ends in its last branch with kErrInvalidParameter.
  ResolveShortcut(SearchPath(Unquote(mark == 1 ? FExeName : FParamFile)), opts);
  if (IsProgram(opts.FileName)) {
    FExeName = opts.FileName;
  } else {
    FExeName.clear();
    FParamFile = opts.FileName;
  }
  FDefDir = opts.WorkPath;
  // The shortcut's arguments replace the caller's only when there are some, whereas its working
  // folder is taken over even when empty.
  if (!opts.Option.empty()) FParam = opts.Option;
  FLNK_OP = mark;
  return true;
}

bool TssExternalCmd::AfterStart(pid_t pid) {
  // A full wait takes precedence over the idle timeout and is the only path that fills FExitCode;
  // on the others it stays 0.
  if (FWait) {
    FExitCode = WaitForProcessExit(pid, 100, [] { ProcessMessages(); });
    return true;
  }
  if (FdwWaitTime != 0) {
    const uint32_t answer = WaitForProcessIdle(pid, FdwWaitTime);
    ReleaseProcess(pid);
    // The process is running by now, so this makes the call false and sets FErrCode without
    // calling DoError.
    if (answer != 0) {
      FErrCode = answer;
      return false;
    }
    return true;
  }
  ReleaseProcess(pid);
  return true;
}

bool TssExternalCmd::Execute() {
  FErrCode = FExitCode = 0;
  // Must be 0 before the first Error call, or RestoreProperties would act on the shortcut of an
  // earlier run.
  FLNK_OP = 0;
  SaveProperties();
  FIENotFoundError = false;
  FDoExecute = true;
  if (FExeName.empty() && FParamFile.empty()) return Error(kErrNoName);
  if ((FOptions & ecMaximize) && (FOptions & ecMinimize)) return Error(kErrInvalidParameter);
  ResolveShortcuts();

  String module, cmdLine;
  // Decides what to start. A program runs directly: C:\t.exe with /q gives the command line
  // "C:\t.exe" /q. Any other FExeName goes to the chosen viewer, then to the associated program.
  // FParamFile only counts when FExeName is empty.
  if (IsProgram(FExeName)) {
    module = Unquote(FExeName);
    cmdLine = Quote(FExeName) + u" " + FParam;
  } else if (!FExeName.empty()) {
    const TssExtensionProcessing v = ChooseViewer(FExeName, FParam, false);
    if (v.IsProcessing) {
      module = Unquote(v.ModuleName);
      cmdLine = Quote(v.ModuleName) + u" " + v.Param;
    } else if (const String a = FindExecutable(Unquote(FExeName)); !a.empty()) {
      module = Unquote(a);
      cmdLine = Quote(a) + u" " + Quote(FExeName) + u" " + FParam;
    } else {
      // With no viewer and no association the file itself is tried as the program, and
      // StartProcess decides whether that works.
      module = Unquote(FExeName);
      cmdLine = Quote(FExeName) + u" " + FParam;
    }
  } else if (!FParamFile.empty()) {
    const TssExtensionProcessing v = ChooseViewer(FParamFile, FParam, false);
    if (v.IsProcessing) {
      module = Unquote(v.ModuleName);
      cmdLine = Quote(v.ModuleName) + u" " + v.Param;
    } else if (const String a = FindExecutable(Unquote(FParamFile)); !a.empty()) {
      module = Unquote(a);
      cmdLine = Quote(a) + u" " + Quote(FParamFile) + (FParam.empty() ? String() : u" " + FParam);
    } else if (!FIENotFoundError) {
      return Error(kErrInvalidParameter);
    }
  } else {
    // Reached only when following a shortcut left both names empty, since the check at the top has
    // caught the other case.
    return Error(kErrInvalidParameter);
  }
  // Tested after the branches because an association may have filled module meanwhile. For an .htm
  // file tied to the rejected launcher, FindExecutable would still return that launcher.
  if (FIENotFoundError) return Error(kErrBrowserMissing);

  module = SearchPath(module);
  // A bare name that PATH does not hold is never taken from the current folder.
  if (!HasFolderPart(module) && module.find(u':') == String::npos) return Error(kErrFileNotFound);
  const String workDir = FDefDir.empty() ? PathMapper::CurrentFolder() : Unquote(FDefDir);
  pid_t pid = -1;
  const uint32_t rc = StartProcess(module, cmdLine, workDir, pid);
  if (rc != 0) return Error(rc);
  ApplyPriority(pid, FPriority);
  const bool result = AfterStart(pid);
  // The names are put back only after the wait, and result keeps the answer until then.
  RestoreProperties();
  return result;
}

// Unlike Execute, this does not follow shortcuts: a .lnk is looked up in the associations like any
// other extension.
bool TssExternalCmd::ShellCall(bool ex) {
  FErrCode = FExitCode = 0;
  FLNK_OP = 0;
  FIENotFoundError = false;
  FDoExecute = false;
  if (FExeName.empty() && FParamFile.empty()) return Error(kErrNoName);
  if ((FOptions & ecMaximize) && (FOptions & ecMinimize)) return Error(kErrInvalidParameter);
  SaveProperties();
  // Puts the names back on every later way out. It must follow SaveProperties, or it would bring
  // back the names of an earlier call.
  struct PutBack {
    TssExternalCmd& cmd;
    ~PutBack() {
      cmd.FExeName = cmd.Sv_ExeName;
      cmd.FParamFile = cmd.Sv_ParamFile;
      cmd.FParam = cmd.Sv_Param;
    }
  } putBack{*this};
  // A lone FParamFile becomes the target; when both names are set, FParamFile plays no part.
  if (FExeName.empty()) FExeName = FParamFile;
  const String defDir = Unquote(FDefDir);
  const TssExtensionProcessing v = ChooseViewer(FExeName, FParam, true);
  if (v.IsProcessing) {
    // The viewer takes the document's place and the document moves into FParam, so a viewer such
    // as notepad.exe takes the program branch below.
    FExeName = v.ModuleName;
    FParam = v.Param;
  }
  // The names are put back here already, because the guard would do so only after DoError has
  // reported them, and FLNK_OP is 0, so RestoreProperties does nothing.
  auto fail = [&](uint32_t code) {
    FExeName = Sv_ExeName;
    FParamFile = Sv_ParamFile;
    FParam = Sv_Param;
    return Error(code == 0 ? kShellZero : code);
  };
  if (FIENotFoundError) return fail(kErrBrowserMissing);

  const String target = Unquote(FExeName);
  String module, cmdLine;
  if (IsProgram(target)) {
    module = SearchPath(target);
    cmdLine = Quote(target) + u" " + FParam;
  } else {
    if (!FileExists(target)) return fail(kErrFileNotFound);
    const String a = AssociatedProgram(target);
    if (a.empty()) return fail(kShellNoAssociation);
    module = SearchPath(Unquote(a));
    cmdLine = Quote(a) + u" " + Quote(target) + (FParam.empty() ? String() : u" " + FParam);
  }
  if (!HasFolderPart(module) && module.find(u':') == String::npos) return fail(kErrFileNotFound);
  pid_t pid = -1;
  const uint32_t rc = StartProcess(module, cmdLine, defDir.empty() ? PathMapper::CurrentFolder() : defDir, pid);
  if (rc != 0) return fail(rc);
  ApplyPriority(pid, FPriority);
  // The plain call gives up the process at once, so FWait and the timeout only matter to
  // ShellExecuteEx.
  if (!ex) {
    ReleaseProcess(pid);
    return true;
  }
  return AfterStart(pid);
}

bool TssExternalCmd::ShellExecuteEx() { return ShellCall(true); }
bool TssExternalCmd::ShellExecute() { return ShellCall(false); }

}  // namespace wz
