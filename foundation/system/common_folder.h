#pragma once
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "platform/win/library_loader.h"

namespace wz {

// The suite's common folders, from the maker's folder library "VOR3FLDR.DLL" with the
// machine's registry overrides of the bin, data, temporary and company-root folders. Folders
// carry no trailing "\"; the library is asked anew on every read.
class TssCommonFolder : public TObject {
  WZ_CLASS(TssCommonFolder, TObject)
public:
  explicit TssCommonFolder(const String& regKey);
  ~TssCommonFolder() override;
  TssCommonFolder(const TssCommonFolder&) = delete;
  TssCommonFolder& operator=(const TssCommonFolder&) = delete;

  virtual String GetBinFolder();
  virtual String GetDataFolder();
  virtual String GetTempFolder();
  virtual String GetSharedFolder();
  virtual String GetCompanyRootFolder();
  virtual String GetProgramFilesFolder();
  virtual String GetProgramFilesFolderX64();
  virtual String GetSpecialFolder(int csidl);
  virtual String GetDllMyDocumentsFolder();
  virtual String GetMyDocumentsFolder();
  virtual void SetBinFolder(const String& value);
  virtual void SetDataFolder(const String& value);

  String BinFolder() { return GetBinFolder(); }
  String DataFolder() { return GetDataFolder(); }
  String TempFolder() { return GetTempFolder(); }
  String SharedFolder() { return GetSharedFolder(); }
  String CompanyRootFolder() { return GetCompanyRootFolder(); }
  String MyDocumentsFolder() { return GetMyDocumentsFolder(); }
  String ProgramFilesFolder() { return GetProgramFilesFolder(); }
  String ProgramFilesFolderX64() { return GetProgramFilesFolderX64(); }

  // The folder library's all-users application-data folder with AddPath; empty without the library.
  String GetAllUsersAppDataFolder(const String& addPath);
  HMODULE DllHandle() const { return FDllHandle; }

  // Makes obj the process-wide instance; a previous one is not freed.
  static void SetObject(TssCommonFolder* obj);

protected:
  TssCommonFolder(const String& regKey, bool governmentEnv);

  String fCompanyRootFolder;
  String fBinFolder;
  String fDataFolder;
  String fTempFolder;
  bool FisGovernmentEnv = false;

private:
  void LoadFolderLibrary();
  void ReadOverrides(const String& regKey);
  String AskLibrary(const char* exportName);

  HMODULE FDllHandle = nullptr;
};

// The common folders with the overrides of the maker's common key; the library's start-up
// installs one as the process-wide instance.
class TaaCommonFolder : public TssCommonFolder {
  WZ_CLASS(TaaCommonFolder, TssCommonFolder)
public:
  explicit TaaCommonFolder(const String& regKey);
  static void CreateObject();  // installs one when there is no process-wide instance yet
  static void FreeObject();    // frees the process-wide instance
};

// The process-wide instance; a plain one without overrides is made on first use.
TssCommonFolder* GetCommonFolder();

// The system drive letter, from COMSPEC (or ComSpec), upper case; "C" when neither is set.
Char SystemDriveLetterFromComSpec();

}  // namespace wz
