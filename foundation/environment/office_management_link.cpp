/*
 * Builds the data and HLT folder paths, opens INI files under a lock and calls into HltApi.dll
 * through addresses looked up at run time. TWzJtpDllLink keeps the library and its entry pointers
 * together: Load fills them and UnLoad resets them. GetLoginTantoInf does not depend on Load, as
 * it loads the library for itself.
 */
#include "foundation/environment/office_management_link.h"

#include "foundation/io/locked_ini_file.h"
#include "foundation/system/common_folder.h"
#include "foundation/system/dll.h"

namespace wz {

namespace {

// The cast checks nothing, so F must match the signature and calling convention of the library's
// function.
template <class F>
F Entry(TssDll& dll, const char* name) {
  return reinterpret_cast<F>(dll.GetFuncAddress(std::string_view(name)));
}

}  // namespace

String GetDataDir() { return GetCommonFolder()->DataFolder() + u"\\"; }
String GetHltDir() { return GetCommonFolder()->CompanyRootFolder() + u"\\HLT\\"; }
String GetHltLogFileName() { return GetHltDir() + u"HLTLOG.CSV"; }

std::unique_ptr<TssIniFile> OpenLockedIni(const String& fileName, const String& dir, int32_t retryCount,
                                          int32_t waitingTime) {
  // An empty folder leaves the file name bare instead of putting a backslash before it.
  const String path = dir.empty() || dir.back() == u'\\' ? dir + fileName : dir + u"\\" + fileName;
  auto ini = std::make_unique<TssIniFile>(path, false);
  // Set before Lock, so that the first attempt already has these values.
  ini->SetRetryCount(retryCount);
  ini->SetWaitingTime(waitingTime);
  if (!ini->Lock()) ini->Lock();
  return ini;
}

String ReadLockedIni(TssIniFile& ini, const String& section, const String& ident) {
  return ini.ReadString(section, ident, String());
}

// Takes ownership: the INI object is destroyed when this returns.
void CloseLockedIni(std::unique_ptr<TssIniFile> ini) {
  if (ini && ini->Lock()) ini->Unlock();
}

TWzJtpDllLink::TWzJtpDllLink() = default;
TWzJtpDllLink::~TWzJtpDllLink() { UnLoad(); }

String TWzJtpDllLink::LibraryPath() { return GetHltDir() + u"HltApi\\HltApi.dll"; }

bool TWzJtpDllLink::Load() {
  // A repeated call keeps the library and the pointers already obtained.
  if (FLoaded) return true;
  FDllHltApi = std::make_unique<TssDll>();
  FDllHltApi->SetDllName(LibraryPath());
  if (!FDllHltApi->Load()) {
    UnLoad();
    return false;
  }
  FLoaded = true;
  TssDll& dll = *FDllHltApi;
  FMakeJTPStart = Entry<TMk_JTPStart>(dll, "MakeJTPStart");
  FDeleteJTPStart = Entry<TDel_JTPStart>(dll, "DeleteJTPStart");
  FDataMoveToPC = Entry<TDatMv_ToPC>(dll, "DataMoveToPc");
  FDataMoveToSV = Entry<TDatMv_ToSV>(dll, "DataMoveToSv");
  FDataMoveToSVDlg = Entry<TDatMv_ToSVDlg>(dll, "DataMoveToSvDlgDsp");
  FYklupdtUpDate = Entry<TYkl_update>(dll, "YklupdtUpdate");
  FUpdateHltLog = Entry<THltLog_update>(dll, "UpdateHltLog");
  return true;
}

// The pointers lead into the library, so they must be reset together with it.
void TWzJtpDllLink::UnLoad() {
  FDllHltApi.reset();
  FLoaded = false;
  FMakeJTPStart = nullptr;
  FDeleteJTPStart = nullptr;
  FDataMoveToPC = nullptr;
  FDataMoveToSV = nullptr;
  FDataMoveToSVDlg = nullptr;
  FYklupdtUpDate = nullptr;
  FUpdateHltLog = nullptr;
}

// Returns -1 if the library or an entry is missing, otherwise the library's own code. The text is
// stored in data only when that code is 0.
int32_t TWzJtpDllLink::GetLoginTantoInf(String& data) {
  // An instance of its own, freed on every path when this call returns.
  TssDll dll;
  dll.SetDllName(LibraryPath());
  if (!dll.Load()) return -1;
  const auto getSize = Entry<TGetLoginTantoInfSize>(dll, "GetLoginTantoInfSize");
  const auto getInf = Entry<TGetLoginTantoInf>(dll, "GetLoginTantoInf");
  if (!getSize || !getInf) return -1;
  int32_t size = 0;
  int32_t rc = getSize(&size);
  if (rc != 0) return rc;
  // Room for a terminator beyond the size the library gave.
  std::u16string buffer(size_t(size > 0 ? size : 0) + 1, u'\0');
  rc = getInf(buffer.data());
  if (rc != 0) return rc;
  // For a size of 8 the buffer had 9 characters and is cut back to 8; the text then ends at the
  // first zero character, if there is one.
  buffer.resize(size_t(size > 0 ? size : 0));
  const size_t end = buffer.find(u'\0');
  data = end == String::npos ? buffer : buffer.substr(0, end);
  return rc;
}

}  // namespace wz
