#pragma once
#include <cstdint>
#include <memory>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"

namespace wz {

class TssDll;
class TssIniFile;

// Folders and files of the office-management system (HLT).
String GetDataDir();         // the common data folder with a trailing "\"
String GetHltDir();          // the company root folder + "\HLT\"
String GetHltLogFileName();  // GetHltDir + "HLTLOG.CSV"

// INI files of the office-management system under the cross-process lock. OpenLockedIni opens
// Dir\FileName and takes the lock (a second try when the first fails); the object comes back
// also when both tries fail, and reads then see the contents last read. Opening raises EssIniError
// when another process keeps the file in use. CloseLockedIni writes changes under the lock,
// releases it and frees the object.
std::unique_ptr<TssIniFile> OpenLockedIni(const String& fileName, const String& dir, int32_t retryCount,
                                          int32_t waitingTime);
String ReadLockedIni(TssIniFile& ini, const String& section, const String& ident);
void CloseLockedIni(std::unique_ptr<TssIniFile> ini);

// Entry points of "HltApi.dll". Texts are zero-terminated UTF-16.
using TMk_JTPStart = int32_t (*)(const char16_t* code, const char16_t* mainID, const char16_t* subID);
using TDel_JTPStart = int32_t (*)(const char16_t* code, const char16_t* mainID, const char16_t* subID);
using TDatMv_ToPC = bool (*)(const char16_t* filePath);
using TDatMv_ToSV = bool (*)(const char16_t* filePath);
using TDatMv_ToSVDlg = bool (*)(const char16_t* filePath);
using TYkl_update = int32_t (*)(const char16_t* fileName, const char16_t* fileName2, const char16_t* updateType);
using THltLog_update = bool (*)();
using TGetLoginTantoInfSize = int32_t (*)(int32_t* size);
using TGetLoginTantoInf = int32_t (*)(char16_t* buffer);

// The office-management library, from "HltApi\HltApi.dll" in the HLT folder. An entry point the
// library lacks stays nil; callers test it.
class TWzJtpDllLink : public TWzClassBase {
  WZ_CLASS(TWzJtpDllLink, TWzClassBase)
public:
  TWzJtpDllLink();
  ~TWzJtpDllLink() override;
  TWzJtpDllLink(const TWzJtpDllLink&) = delete;
  TWzJtpDllLink& operator=(const TWzJtpDllLink&) = delete;

  bool Load();
  void UnLoad();
  bool Loaded() const { return FLoaded; }

  // The logged-in person as JSON text. Loads its own instance of the library for the call only.
  // 0 on success; the library's code when it fails; -1 when the library or an entry is missing.
  int32_t GetLoginTantoInf(String& data);

  TMk_JTPStart MakeJTPStart() const { return FMakeJTPStart; }
  TDel_JTPStart DeleteJTPStart() const { return FDeleteJTPStart; }
  TDatMv_ToPC DataMoveToPC() const { return FDataMoveToPC; }
  TDatMv_ToSV DataMoveToSV() const { return FDataMoveToSV; }
  TDatMv_ToSVDlg DataMoveToSVDlg() const { return FDataMoveToSVDlg; }
  TYkl_update YklupdtUpdate() const { return FYklupdtUpDate; }
  THltLog_update UpdateHltLog() const { return FUpdateHltLog; }

  static String LibraryPath();

private:
  bool FLoaded = false;
  std::unique_ptr<TssDll> FDllHltApi;
  TMk_JTPStart FMakeJTPStart = nullptr;
  TDel_JTPStart FDeleteJTPStart = nullptr;
  TDatMv_ToPC FDataMoveToPC = nullptr;
  TDatMv_ToSV FDataMoveToSV = nullptr;
  TDatMv_ToSVDlg FDataMoveToSVDlg = nullptr;
  TYkl_update FYklupdtUpDate = nullptr;
  THltLog_update FUpdateHltLog = nullptr;
};

}  // namespace wz
