#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

enum class TssPriority { prIdle, prNormal, prHigh, prRealTime };
enum TssExtCmdOption : uint8_t { ecMaximize = 1, ecMinimize = 2 };
using TssExtCmdOptions = uint8_t;  // set of TssExtCmdOption

// Target, working folder and arguments read from a shortcut.
struct TShellOptions {
  String FileName;
  String WorkPath;
  String Option;
};

// The viewer chosen for a document.
struct TssExtensionProcessing {
  bool IsProcessing = false;
  String ModuleName;
  String Param;
};

// Reads a shortcut file; false when it can't be read. The default reads the suite's shortcut
// files: a profile-style INI with [Shortcut] "Target", "WorkingDirectory" and "Arguments".
using TShortcutResolver = std::function<bool(const String& shortcut, TShellOptions& options)>;
void SetShortcutResolver(TShortcutResolver resolver);  // empty: the default
bool ResolveShortcut(const String& shortcut, TShellOptions& options);

// The program that opens documents of the file's extension: the settings table HKEY_LOCAL_MACHINE
// "Software\VOR\Common\FileAssociations", one value per extension (".txt") naming the program.
String AssociatedProgram(const String& fileName);

// Starts a program, or opens a document or shortcut with its program, optionally waiting for it;
// failures go to OnError or a message box and make the call false.
class TssExternalCmd : public TObject {
  WZ_CLASS(TssExternalCmd, TObject)
public:
  explicit TssExternalCmd(TObject* owner = nullptr);

  bool isDspErrDlg() const { return FisDspErrDlg; }
  void SetisDspErrDlg(bool v) { FisDspErrDlg = v; }
  const String& ExeName() const { return FExeName; }
  void SetExeName(const String& v) { FExeName = v; }
  const String& Param() const { return FParam; }
  void SetParam(const String& v) { FParam = v; }
  const String& ParamFile() const { return FParamFile; }
  void SetParamFile(const String& v) { FParamFile = v; }
  bool Wait() const { return FWait; }
  void SetWait(bool v) { FWait = v; }
  uint32_t ErrCode() const { return FErrCode; }
  uint32_t ExitCode() const { return FExitCode; }
  void SetOnError(TNotifyEvent handler) { FOnError = std::move(handler); }
  TssPriority Priority() const { return FPriority; }
  void SetPriority(TssPriority v) { FPriority = v; }
  const String& DefDir() const { return FDefDir; }
  void SetDefDir(const String& v) { FDefDir = v; }
  TssExtCmdOptions Options() const { return FOptions; }
  void SetOptions(TssExtCmdOptions v) { FOptions = v; }
  bool ReturnToActive() const { return FReturnToActive; }
  void SetReturnToActive(bool v) { FReturnToActive = v; }
  bool EnableFileAssocProc() const { return FEnableFileAssocProc; }
  void SetEnableFileAssocProc(bool v) { FEnableFileAssocProc = v; }
  void SetTimeOut(uint32_t dwWaitTime) { FdwWaitTime = dwWaitTime; }

  bool Execute();
  bool ShellExecuteEx();
  bool ShellExecute();

  // The viewer for a document with parameters (only for the shell calls are the web-link kinds
  // included).
  TssExtensionProcessing ChooseViewer(const String& document, const String& param, bool shellCall);

protected:
  virtual void DoError();

private:
  bool Error(uint32_t code);
  void SaveProperties();
  void RestoreProperties();
  bool ResolveShortcuts();
  bool AfterStart(pid_t pid);
  bool ShellCall(bool ex);

  bool FisDspErrDlg = true;
  String FExeName, FParam, FParamFile;
  bool FWait = true;
  uint32_t FErrCode = 0;
  uint32_t FExitCode = 0;
  TNotifyEvent FOnError;
  TssPriority FPriority = TssPriority::prNormal;
  String FDefDir;
  TssExtCmdOptions FOptions = 0;
  uint32_t FdwWaitTime = 0;
  int FLNK_OP = 0;
  String Sv_ExeName, Sv_ParamFile, Sv_Param;
  bool FReturnToActive = true;
  bool FEnableFileAssocProc = true;
  bool FIENotFoundError = false;
  bool FDoExecute = false;
};

// PATH search of a bare program name (Windows-form PATH of the OS profile); the name unchanged
// when it has a folder part or is found nowhere. The current folder is not searched.
String SearchPath(const String& name);

}  // namespace wz
