#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// The file system of one drive's volume; the name is read on first use and kept.
class TssFileSystem : public TObject {
public:
  explicit TssFileSystem(Char driveLetter);
  Char DriveLetter() const { return FDrive[0]; }
  void SetDriveLetter(Char value);
  String FileSystemName();
  bool IsFAT16() { return FileSystemName() == u"FAT"; }
  bool IsFAT32() { return FileSystemName() == u"FAT32"; }
  bool IsNTFS() { return FileSystemName() == u"NTFS"; }
  bool IsHPFS() { return FileSystemName() == u"HPFS"; }

private:
  String FDrive;  // "X:"
  String FFileSystemName;
};

// The kind of one drive, classified when created. DVD-RAM drives count as removable CD drives.
class TssDriveType : public TObject {
public:
  explicit TssDriveType(Char driveLetter);
  int32_t DriveType() const { return FDriveType; }
  void SetDriveType(int32_t value) { FDriveType = value; }
  bool IsFixed() const { return FDriveType == 3; }
  bool IsRemovable() const { return FDriveType == 2; }
  bool IsRemote() const { return FDriveType == 4; }
  bool IsRamdisk() const { return FDriveType == 6; }
  bool IsCDROM() const { return FDriveType == 5 || FDVDRAM; }
  bool IsDVDRAM() const { return FDVDRAM; }
  bool IsFloppy() const { return FFloppy; }
  bool IsLocal() const { return FDriveType != 0 && FDriveType != 4; }
  bool IsMODisk() const { return IsRemovable() && !FFloppy; }

private:
  int32_t FDriveType = 0;
  bool FFloppy = false;
  bool FDVDRAM = false;
};

// One drive letter: kind, file system, label, space, readiness and formatting of removable media.
class TssDrive : public TObject {
public:
  // The owner stands for the window that owns the format library's dialogs; without a widget
  // layer of windows the library is given no window (0).
  explicit TssDrive(TObject* owner = nullptr);
  ~TssDrive() override;
  TObject* Owner() const { return FOwner; }

  Char DriveLetter() const { return FDrive[0]; }
  void SetDriveLetter(Char value);  // classifies the drive at once
  bool WriteCheck() const { return FWriteCheck; }
  void SetWriteCheck(bool value) { FWriteCheck = value; }
  const String& DriveString() const { return FDrive; }
  uint32_t Error() const { return FError; }  // of the last readiness test

  bool IsFAT16() { return FFileSystem->IsFAT16(); }
  bool IsFAT32() { return FFileSystem->IsFAT32(); }
  bool IsNTFS() { return FFileSystem->IsNTFS(); }
  bool IsHPFS() { return FFileSystem->IsHPFS(); }
  String FileSystemName() { return FFileSystem->FileSystemName(); }
  int32_t DriveType() const { return FDriveType->DriveType(); }
  bool IsCDROM() const { return FDriveType->IsCDROM(); }
  bool IsDVDRAM() const { return FDriveType->IsDVDRAM(); }
  bool IsFixed() const { return FDriveType->IsFixed(); }
  bool IsRemovable() const { return FDriveType->IsRemovable(); }
  bool IsRemote() const { return FDriveType->IsRemote(); }
  bool IsLocal() const { return FDriveType->IsLocal(); }
  bool IsRamdisk() const { return FDriveType->IsRamdisk(); }
  bool IsFloppy() const { return FDriveType->IsFloppy(); }
  bool IsMODisk() const { return FDriveType->IsMODisk(); }

  bool IsExist() const;
  String VolumeLabel() const;
  int32_t MaxNameLength() const;
  String UNC() const;
  int64_t FreeSpace();
  int64_t TotalSpace();
  // With WriteCheck set, also proves that the medium takes writes (error 29 when it does not).
  bool IsReady();
  bool IsMediaOK();
  bool IsEmpty() const;
  bool SetVolLabel(const String& volumeLabelName);
  void FormatRemovableDisk();
  void FormatRemovableDiskDialog();

private:
  bool WriteTest();
  void Space(int64_t& freeBytes, int64_t& totalBytes);

  std::unique_ptr<TssFileSystem> FFileSystem;
  std::unique_ptr<TssDriveType> FDriveType;
  String FDrive;
  uint32_t FError = 0;
  TObject* FOwner;
  bool FWriteCheck = false;
};

enum class TDriveWalkKind { dwAllDrives, dwLocalDrives, dwRemoteDrives, dwFixedDrives };
using TDriveWalkEvent = std::function<void(TssDrive& drv)>;

// Visits the existing drives A to Z of one kind.
class TssDriveWalk : public TObject {
public:
  explicit TssDriveWalk(TObject* owner = nullptr) : FOwner(owner) {}
  TObject* Owner() const { return FOwner; }

  TDriveWalkKind DriveKind() const { return FDriveKind; }
  void SetDriveKind(TDriveWalkKind value) { FDriveKind = value; }
  bool IncludeFloppy() const { return FIncludeFloppy; }
  void SetIncludeFloppy(bool value) { FIncludeFloppy = value; }
  void SetOnFoundDrive(TDriveWalkEvent handler) { FOnFoundDrive = std::move(handler); }
  bool StopFlag() const { return FStopFlag; }

  void Execute();
  void Stop() { FStopFlag = true; }  // the walk ends after the current event

private:
  bool Matches(const TssDrive& drv) const;

  TDriveWalkEvent FOnFoundDrive;
  TDriveWalkKind FDriveKind = TDriveWalkKind::dwFixedDrives;
  bool FIncludeFloppy = false;
  bool FStopFlag = false;
  TObject* FOwner;
  std::unique_ptr<TssDrive> FDrive;  // kept until the walker is freed
};

// The drive of COMSPEC (asked again as ComSpec), upper-cased; "C" when neither is set.
String GetSystemDriveLetter();

}  // namespace wz
