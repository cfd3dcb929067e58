#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/system/copy_names.h"
#include "foundation/system/file_control_ui.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "platform/vcl/component.h"

namespace wz {

struct TSearchRec;

enum TssCopyMode : uint8_t {
  cmUpdate,     // only over an older destination
  cmOverwrite,  // always
};

enum TssCopyFiles : uint8_t {
  cfAllFiles,         // every matching file
  cfExistFiles,       // only files the destination has, and only into folders that exist
  cfNotExistFiles,    // only files the destination lacks
  cfRestFilesDelete,  // every matching file, then what else the destination holds is deleted
};

// The members of a search mask are the attribute bits they add. Without atReadOnly read-only
// entries are skipped; atDirectory finds folders and, under a wildcard mask, descends into them.
enum TssFileAttr : uint8_t { atReadOnly = 0x01, atHidden = 0x02, atSystem = 0x04, atDirectory = 0x10 };
using TssFileType = uint8_t;  // set of TssFileAttr
inline constexpr TssFileType kAllFileAttrs = atReadOnly | atHidden | atSystem | atDirectory;

// Copies, moves, deletes and recycles files and folder trees, with "*" and "?" in file and folder
// names and a destination mask that renames as the command prompt's copy does. Before it touches
// a drive it checks that the drive is ready (and writable where it writes) and asks the user to
// fix it (Retry / Cancel); it refuses to delete a whole fixed drive, the Windows and system
// folders and the suite's bin, data and company-root folders. Every failure answers false after
// ErrorCode (and ErrorFile where a file is concerned) is set and OnError has fired; nothing done
// before the failure is undone.
class TssFileControl : public TComponent {
  WZ_CLASS(TssFileControl, TComponent)
public:
  static constexpr uint16_t kDrvRead = 0;
  static constexpr uint16_t kDrvWrite = 1;
  static constexpr int kDlgCancel = 2;
  static constexpr int kDlgRetry = 4;

  // The progress form's title is the owner's caption when the owner is a form, else the
  // application's title.
  explicit TssFileControl(TComponent* owner = nullptr);
  ~TssFileControl() override;

  TssCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TssCopyMode v) { FCopyMode = v; }
  TssCopyFiles CopyFiles() const { return FFile; }
  void SetCopyFiles(TssCopyFiles v) { FFile = v; }
  TssFileType Attribute() const { return FAttribute; }
  void SetAttribute(TssFileType v) { FAttribute = v; }
  bool EnabledDialog() const { return FEnabledDlg; }
  void SetEnabledDialog(bool v) { FEnabledDlg = v; }
  TssFCDialog& Dialog() { return *FssFCDlg; }
  void SetDialog(const TssFCDialog& v) { FssFCDlg->Assign(v); }
  void SetOnError(TNotifyEvent handler) { FOnError = std::move(handler); }
  bool EnableDrvCheck() const { return FEnableDrvCheck; }
  void SetEnableDrvCheck(bool value) { FEnableDrvCheck = value; }

  uint32_t ErrorCode() const { return FErrorCode; }
  const String& ErrorFile() const { return FErrorFile; }
  int32_t FileCount() const { return FFileCount; }  // file entries copied, moved or deleted
  const String& RecycleRootPath() const { return FRecycleRootPath; }

  // Copies what sSrc names into sDst. A folder source (ending in "\") needs a folder destination.
  bool ssCopyFile(const String& sSrc, const String& sDst);
  // Moves what sPath names into the folder sDstFolder.
  bool ssMoveFile(const String& sPath, const String& sDstFolder);
  // Deletes what sPath names: "C:\X\" the folder X with its contents, "C:\X\*.*" X's contents,
  // "C:\X" only a file X.
  bool ssDeleteFile(const String& sPath);
  // Moves what sSrc names into a time-stamped trash folder below sRecyclePath (empty: the company
  // root) and deletes the trash folders older than ten days. ETrashException leaves the call.
  bool ssRecycleDelete(const String& sSrc, const String& sRecyclePath);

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
  // Hides the progress form, then fires OnError.
  virtual void DoError();

private:
  enum class Transfer { Copy, Move };
  class ProgressScope;
  class SettingsScope;

  void ResetResults();
  bool Refuse(uint32_t code);
  bool CheckDrives(const String& src, uint16_t srcMode, const String& dst);
  uint32_t DrvStatus(Char drive, uint16_t mode);
  int DrvDialog(Char drive, const String& first, const String& second);

  std::vector<TSearchRec> Search(const String& folder, const String& mask, TssFileType attrs) const;
  std::vector<String> WildFolders(const TssWildSplit& split) const;
  bool TransferLevel(Transfer kind, const String& src, const String& dst);
  bool TransferEntries(Transfer kind, const TssPathMask& src, const TssPathMask& dst);
  bool TransferFile(Transfer kind, const TSearchRec& entry, const String& source, const String& target);
  bool DeleteRest(const String& folder, const std::vector<String>& keep);
  bool DeleteLevel(const String& path);
  bool EntryFailed(const String& file, uint32_t error);
  bool IsProhibited(const String& folder, const String& mask, const String& path);

  TssCopyMode FCopyMode = cmUpdate;
  TssCopyFiles FFile = cfAllFiles;
  TssFileType FAttribute = atReadOnly | atHidden | atSystem;
  uint32_t FErrorCode = 0;
  String FErrorFile;
  TNotifyEvent FOnError;
  int32_t FFileCount = 0;
  std::unique_ptr<TssFileControlProgress> Ffm;  // while an operation shows it
  bool FEnabledDlg = false;
  std::unique_ptr<TssFCDialog> FssFCDlg;
  bool bisProhibited = false;  // the last delete met a protected folder
  String FRecycleRootPath;
  int32_t Fi10BeforeDay = 0;  // yyyymmdd of ten days ago, while recycling
  bool FEnableDrvCheck = true;
};

}  // namespace wz
