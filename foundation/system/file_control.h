#pragma once
#include <cstdint>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// File operations with the checks the suite's users need. This holds the drive checks: a drive is
// ready when its root can be entered, writable when a fresh probe entry can be made and removed.
class TssFileControl : public TObject {
  WZ_CLASS(TssFileControl, TObject)
public:
  static constexpr uint16_t kDrvRead = 0;
  static constexpr uint16_t kDrvWrite = 1;
  static constexpr int kDlgCancel = 2;
  static constexpr int kDlgRetry = 4;

  explicit TssFileControl(TObject* owner = nullptr);

  uint32_t ErrorCode() const { return FErrorCode; }
  const String& ErrorFile() const { return FErrorFile; }
  bool EnableDrvCheck() const { return FEnableDrvCheck; }
  void SetEnableDrvCheck(bool value) { FEnableDrvCheck = value; }
  void SetOnError(TNotifyEvent handler) { FOnError = std::move(handler); }

  // 0 when the drive is ready and takes writes, else the Windows error.
  uint32_t DrvStatus(Char drive);
  // Checks the drive for reading (0) or writing (1) until it passes or the user cancels; a cancelled
  // check leaves the drive status in ErrorCode.
  bool DrvCheck(Char drive, uint16_t mode);

  // Drive dialogs: 2 for Cancel, 4 for Retry.
  int DrvNotReadyDlg(Char drive);
  int DrvProtectedDlg(Char drive);
  int DrvNotFormatDlg(Char drive);
  int DrvErrorDlg(Char drive);

  // The text a drive dialog shows.
  static String DrvDialogMessage(Char drive, const String& first, const String& second);

protected:
  virtual void DoError();

private:
  uint32_t DrvStatus(Char drive, uint16_t mode);
  int DrvDialog(Char drive, const String& first, const String& second);

  uint32_t FErrorCode = 0;
  String FErrorFile;
  TNotifyEvent FOnError;
  bool FEnableDrvCheck = true;
};

}  // namespace wz
