#include "foundation/system/file_control.h"

#include <sys/stat.h>

#include <cerrno>

#include "foundation/system/drive_facts.h"
#include "foundation/system/drives.h"
#include "foundation/system/os_version.h"
#include "foundation/system/write_probe.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

Char UpperDrive(Char c) { return c >= u'a' && c <= u'z' ? Char(c - 32) : c; }

// The error of entering the drive's root, 0 when it can be entered.
uint32_t ReadyError(Char drive) {
  if (drive < u'A' || drive > u'Z') return ERROR_INVALID_DRIVE;
  struct stat sb;
  const std::string host = PathMapper::ToHost(String(1, drive) + u":\\");
  if (::stat(host.c_str(), &sb) != 0) return WindowsErrorOf(errno);
  return S_ISDIR(sb.st_mode) ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;
}

}  // namespace

TssFileControl::TssFileControl(TObject*) {}

void TssFileControl::DoError() {
  if (FOnError) FOnError(this);
}

uint32_t TssFileControl::DrvStatus(Char drive) { return DrvStatus(drive, kDrvWrite); }

uint32_t TssFileControl::DrvStatus(Char drive, uint16_t mode) {
  drive = UpperDrive(drive);
  const uint32_t ready = ReadyError(drive);
  if (ready != ERROR_SUCCESS) return ready;
  TssFileSystem fs(drive);
  if (mode == kDrvRead && fs.FileSystemName() == u"CDFS") return ERROR_SUCCESS;
  const String root = String(1, drive) + u":\\";
  if (TssOSVer().isAboveWinXP() && fs.IsNTFS()) {
    String folder;
    if (ProbeFolderCreate(root, folder) == ERROR_SUCCESS) {
      const uint32_t rc = ProbeFileWrite(folder);
      RemoveProbeFolder(folder);
      return rc;
    }
    const uint32_t rc = ProbeFileWrite(root);
    if (rc == ERROR_WRITE_PROTECT) return rc;
    if (rc == ERROR_ACCESS_DENIED && TssDriveType(drive).IsRemote()) return rc;
    return ERROR_SUCCESS;
  }
  return ProbeFileWrite(root);
}

bool TssFileControl::DrvCheck(Char drive, uint16_t mode) {
  for (;;) {
    const uint32_t status = DrvStatus(drive, mode);
    if (status == ERROR_SUCCESS) return true;
    int answer;
    if (status == ERROR_ACCESS_DENIED || status == ERROR_WRITE_PROTECT || status == 65) {
      if (mode == kDrvRead) return true;  // readable, only not writable
      answer = DrvProtectedDlg(drive);
    } else if (status == ERROR_NOT_READY) {
      answer = DrvNotReadyDlg(drive);
    } else if (status == ERROR_GEN_FAILURE) {
      answer = DrvNotFormatDlg(drive);
    } else {
      answer = DrvErrorDlg(drive);
    }
    if (answer != kDlgRetry) {
      FErrorCode = status;
      return false;
    }
  }
}

String TssFileControl::DrvDialogMessage(Char drive, const String& first, const String& second) {
  return u"装置 " + String(1, UpperDrive(drive)) + u": " + first + u"\r" + second;
}

int TssFileControl::DrvDialog(Char, const String&, const String&) { return kDlgCancel; }

int TssFileControl::DrvNotReadyDlg(Char drive) {
  return DrvDialog(drive, u"の準備が出来ていません", u"確認してください");
}
int TssFileControl::DrvProtectedDlg(Char drive) {
  return DrvDialog(drive, u"に書き込みが出来ません", u"書き込み可の状態にしてください");
}
int TssFileControl::DrvNotFormatDlg(Char drive) {
  return DrvDialog(drive, u"はフォーマットされていません", u"確認してください");
}
int TssFileControl::DrvErrorDlg(Char drive) { return DrvDialog(drive, u"のエラーです", u"確認してください"); }

}  // namespace wz
