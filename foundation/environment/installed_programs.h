#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/containers/ss_array.h"
#include "foundation/environment/program_version.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "platform/rtl/string_list.h"

namespace wz {

// One program of the suite built on .NET, as its Uninstall key describes it.
class TVorDotNetSysInfo : public TObject {
  WZ_CLASS(TVorDotNetSysInfo, TObject)
public:
  String ProgramID, AppName, Version, AppDir, Command, Param, IConName;
  int32_t IConIndex = 0;
  bool IsHLT = false;

  String ExecCmd() const;    // the quoted command and its parameters
  String InstDrv() const;    // the drive of AppDir
  bool IsInstalled() const;  // "VORSetup.ini" in AppDir
};

// The .NET programs in the order of the Uninstall subkeys.
class TVorDotNetSysArray : public TssArray {
  WZ_CLASS(TVorDotNetSysArray, TssArray)
public:
  TVorDotNetSysArray();  // reads the Uninstall keys; a missing key gives an empty array
  TVorDotNetSysInfo* VorSysInfo(const String& programID) const;  // without regard to case
  TVorDotNetSysInfo* First() { return static_cast<TVorDotNetSysInfo*>(TssArray::First()); }
  TVorDotNetSysInfo* Last() { return static_cast<TVorDotNetSysInfo*>(TssArray::Last()); }
  TVorDotNetSysInfo* GetObject(int index) const { return static_cast<TVorDotNetSysInfo*>(TssArray::GetObject(index)); }
  void SetObject(int index, TVorDotNetSysInfo* value) { TssArray::SetObject(index, value); }
};

// Built on first use and kept for the life of the process; FreeDotNetSysArray drops it (unload).
TVorDotNetSysArray& GetDotNetSysArray();
void FreeDotNetSysArray();

// One record of the older program register "kitindex.dat": 160 bytes of CP932 text fields.
struct TKitIndexRec {
  char ProgramID[10];
  char Name[33];
  char ChkName[33];
  char CmdLine[33];
  char Reserved1[9];
  char Ver[11];
  char Reserved2[31];
};
static_assert(sizeof(TKitIndexRec) == 160);

// One installed program of the suite, by program ID. Each answer is taken from the menu INI
// "tovra.ini" or the register "kitindex.dat", whichever is newer, then from the .NET entry.
class TaaAppInfo : public TObject {
  WZ_CLASS(TaaAppInfo, TObject)
public:
  explicit TaaAppInfo(TObject* owner = nullptr);

  const String& ProgramID() const { return FProgramID; }
  void SetProgramID(const String& value) { FProgramID = value; }

  const TaaVersion& Version();
  String CmdLine();
  String AppName();
  String AppDir();
  String IConName();
  int32_t IConIndex();
  bool IsInstalled();
  bool IsDotNetApp();
  String DotNetAppCommand();
  String DotNetAppParam();
  // The running program's version from "_version.vor" in the current folder.
  const TaaVersion& MyVersion();

  String ReadMenuIni(const String& section, const String& ident);
  String ReadRegisterItem(const String& programID, const String& item);
  bool IsMenuNewer(const String& programID);
  TStringList GetProgramIDs();

  String Tovra_path() const;
  String Sysinfo_path() const;
  const String& SysinfoCmdLine() const { return FSysinfoCmdLine; }
  const String& SysinfoChkname() const { return FSysinfoChkname; }

protected:
  // The first record of the program that is installed (command and check file present).
  bool FindRegisterRecord(const std::vector<TKitIndexRec>& records, TKitIndexRec& record, const String& programID);

private:
  TVorDotNetSysInfo* DotNetEntry() const;
  // The check file on a fixed drive and the command beside it, for one record.
  void LocateRecord(const TKitIndexRec& rec);
  String MenuCmdLine();

  String FProgramID;
  TaaVersion FMyVersion;
  TaaVersion FVersion;
  String FSysinfoCmdLine;
  String FSysinfoChkname;
};

// The records of "kitindex.dat" (at most 180); nothing when the file is missing. A file that can't
// be read raises EInOutError.
std::vector<TKitIndexRec> ReadKitIndex(const String& path);
// A text field up to its first zero byte, from CP932.
String KitIndexText(const char* field, size_t size);

}  // namespace wz
