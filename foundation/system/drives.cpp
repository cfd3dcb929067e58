/*
 * Answers questions about one drive letter and walks the letters A to Z. TssDrive keeps the "X:"
 * text and two helpers that are rebuilt whenever the letter changes: the kind is worked out at
 * once, the file system name on first use. A readiness test reads the volume facts, may add a
 * write probe and leaves its code in FError, which IsMediaOK and the space queries then rely on.
 * TssDriveWalk moves a single TssDrive from letter to letter and hands it to the handler.
 */
#include "foundation/system/drives.h"

#include <dirent.h>

#include <chrono>
#include <thread>

#include "foundation/system/common_folder.h"
#include "foundation/system/dll.h"
#include "foundation/system/drive_facts.h"
#include "foundation/system/os_version.h"
#include "foundation/system/write_probe.h"
#include "platform/win/file_system.h"
#include "platform/win/library_loader.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

Char UpperLetter(Char c) { return c >= u'a' && c <= u'z' ? Char(c - 32) : c; }
String DriveText(Char letter) { return String(1, UpperLetter(letter)) + u":"; }

// No device on this platform names itself a floppy drive.
bool IsFloppyDevice(Char) { return false; }

bool AboveWinXP() { return TssOSVer().isAboveWinXP(); }

using TIsDVDRAM = int32_t (*)(const char* driveLetter);
using TssFmtDisk = void (*)(uintptr_t hWnd, int32_t driveNumber);
using TssFmtDlg = void (*)(uintptr_t hWnd);

// Asks the maker's drive library whether a CD drive writes DVD-RAM media; without the library
// or its export no drive is a DVD-RAM drive.
bool IsDVDRAMDrive(Char letter) {
  if (!AboveWinXP()) return false;
  HMODULE module = LoadDllFromBinFolder(u"VOR3DVD.DLL");
  if (!module) return false;
  bool result = false;
  if (auto isDvdRam = reinterpret_cast<TIsDVDRAM>(GetProcAddress(module, "IsDVDRAM"))) {
    const std::string ansi = ToAnsi(String(1, letter));
    result = isDvdRam(ansi.c_str()) != 0;
  }
  // The answer is already copied out, so the library can go. It is loaded and freed again each
  // time a CD drive is classified.
  FreeLibrary(module);
  return result;
}

// Runs one export of the maker's format library, which shows its own user interface. The drive
// has no window of its own to own that interface, so the handle is 0.
template <class F, class... A>
void RunFormatLibrary(const char* exportName, A... args) {
  // A missing library or export ends the call silently. The library is unloaded as soon as the
  // export returns, so the export must be finished with its dialogs by then.
  TssDll dll;
  dll.SetDllName(u"vor3fmt.DLL");
  if (!dll.Load()) return;
  if (auto entry = reinterpret_cast<F>(dll.GetFuncAddress(std::string_view(exportName)))) entry(uintptr_t(0), args...);
  dll.Unload();
}

}  // namespace

// --- TssFileSystem

TssFileSystem::TssFileSystem(Char driveLetter) { SetDriveLetter(driveLetter); }

void TssFileSystem::SetDriveLetter(Char value) {
  FDrive = DriveText(value);
  // The kept name belongs to the previous letter; without this the new drive would report the old
  // file system.
  FFileSystemName.clear();
}

String TssFileSystem::FileSystemName() {
  // An empty name doubles as "not read yet", so a failed read is not kept and the next call tries
  // again.
  if (FFileSystemName.empty()) {
    TVolumeFacts facts;
    uint32_t error = 0;
    if (GetVolumeFacts(FDrive[0], facts, error)) FFileSystemName = facts.FileSystemName;
  }
  return FFileSystemName;
}

// --- TssDriveType

TssDriveType::TssDriveType(Char driveLetter) {
  FDriveType = int32_t(GetDriveTypeOf(UpperLetter(driveLetter)));
  // For a DVD-RAM drive the kind goes from 5 to 2, while FDVDRAM keeps IsCDROM true. The floppy
  // test comes afterwards because it depends on the final kind.
  if (IsCDROM()) {
    FDVDRAM = IsDVDRAMDrive(driveLetter);
    if (FDVDRAM) FDriveType = 2;
  }
  if (IsRemovable()) FFloppy = IsFloppyDevice(driveLetter);
}

// --- TssDrive

TssDrive::TssDrive(TObject* owner) : FOwner(owner) { SetDriveLetter(u'C'); }
TssDrive::~TssDrive() = default;

void TssDrive::SetDriveLetter(Char value) {
  FDrive = DriveText(value);
  // FDrive is set first because both helpers take the upper-cased letter from it. FError and
  // FWriteCheck keep their values across a change of letter.
  FFileSystem = std::make_unique<TssFileSystem>(FDrive[0]);
  FDriveType = std::make_unique<TssDriveType>(FDrive[0]);
}

bool TssDrive::IsExist() const {
  const Char d = FDrive[0];
  // The range test must come before the shift, which would be out of range for other characters.
  // Drive D tests bit 3.
  return d >= u'A' && d <= u'Z' && (GetLogicalDrives() >> (d - u'A') & 1u) != 0;
}

String TssDrive::VolumeLabel() const {
  TVolumeFacts facts;
  uint32_t error = 0;
  return GetVolumeFacts(FDrive[0], facts, error) ? facts.VolumeName : String();
}

int32_t TssDrive::MaxNameLength() const {
  TVolumeFacts facts;
  uint32_t error = 0;
  return GetVolumeFacts(FDrive[0], facts, error) ? int32_t(facts.MaxComponentLength) : 0;
}

// Drive folders are local folders of the drive map; none is a network connection.
String TssDrive::UNC() const { return String(); }

// A letter without a folder gives false with FError still 0. Failures other than the two "no
// medium" codes give true but stay in FError, so true alone does not mean that the volume could be
// read.
bool TssDrive::IsReady() {
  FError = 0;
  if (!IsExist()) return false;
  TVolumeFacts facts;
  uint32_t error = 0;
  bool ready = true;
  if (!GetVolumeFacts(FDrive[0], facts, error)) {
    FError = error;
    // Other failures still count as ready, as an unformatted medium does.
    if (error == ERROR_NOT_READY || error == ERROR_NO_MEDIA_IN_DRIVE) ready = false;
  }
  if (ready && FWriteCheck) ready = WriteTest();
  return ready;
}

bool TssDrive::WriteTest() {
  const String root = FDrive + u"\\";
  // On NTFS a new folder is tried first and a file only when that fails. There a plain
  // access-denied on a local drive still passes, since it speaks of rights and not of the medium.
  // On other file systems a failed file probe fails the test.
  if (AboveWinXP() && IsNTFS()) {
    String folder;
    if (ProbeFolderCreate(root, folder) == ERROR_SUCCESS) {
      // A reported success is not enough: the folder must still be there 100 ms later. The probe
      // is removed before the verdict, so both outcomes clean up.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const bool ready = DirectoryExists(folder);
      RemoveProbeFolder(folder);
      if (!ready) FError = ERROR_WRITE_FAULT;
      return ready;
    }
    const uint32_t rc = ProbeFileWrite(root);
    if (rc == ERROR_WRITE_PROTECT || (rc == ERROR_ACCESS_DENIED && IsRemote())) {
      FError = ERROR_WRITE_FAULT;
      return false;
    }
    return true;
  }
  if (ProbeFileWrite(root) == ERROR_SUCCESS) return true;
  FError = ERROR_WRITE_FAULT;
  return false;
}

// IsReady must run first because it sets FError. This is the stricter test: a volume that fails
// with another error is ready but not OK.
bool TssDrive::IsMediaOK() { return IsReady() && FError == 0; }

void TssDrive::Space(int64_t& freeBytes, int64_t& totalBytes) {
  // FreeSpace and TotalSpace pass uninitialised variables and count on this zeroing for every
  // early return. With FWriteCheck set, each size query also runs the write probe.
  freeBytes = totalBytes = 0;
  if (!IsMediaOK()) return;
  uint64_t f = 0, t = 0;
  if (!GetDiskFreeSpaceOf(FDrive[0], f, t)) return;
  freeBytes = int64_t(f);
  totalBytes = int64_t(t);
}

int64_t TssDrive::FreeSpace() {
  int64_t f, t;
  Space(f, t);
  return f;
}

int64_t TssDrive::TotalSpace() {
  int64_t f, t;
  Space(f, t);
  return t;
}

bool TssDrive::IsEmpty() const {
  DIR* dir = ::opendir(PathMapper::ToHost(FDrive + u"\\").c_str());
  // A folder that can't be opened counts as empty.
  if (!dir) return true;
  bool empty = true;
  while (dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") {
      empty = false;
      break;
    }
  }
  ::closedir(dir);
  return empty;
}

// Folders of the drive map carry no volume label that could be set.
bool TssDrive::SetVolLabel(const String&) { return false; }

void TssDrive::FormatRemovableDisk() {
  if (DriveType() != 2) return;
  // The library gets a zero-based drive number: A is 0, D is 3.
  RunFormatLibrary<TssFmtDisk>("ssFmtDisk", int32_t(FDrive[0] - u'A'));
}

void TssDrive::FormatRemovableDiskDialog() { RunFormatLibrary<TssFmtDlg>("ssFmtDlg"); }

// --- TssDriveWalk

bool TssDriveWalk::Matches(const TssDrive& drv) const {
  // Remote and fixed drives need no floppy test, since FFloppy is only set for kind 2.
  switch (FDriveKind) {
    case TDriveWalkKind::dwAllDrives: return FIncludeFloppy || !drv.IsFloppy();
    case TDriveWalkKind::dwLocalDrives: return drv.IsLocal() && (FIncludeFloppy || !drv.IsFloppy());
    case TDriveWalkKind::dwRemoteDrives: return drv.IsRemote();
    case TDriveWalkKind::dwFixedDrives: return drv.IsFixed();
  }
  return false;
}

void TssDriveWalk::Execute() {
  // Clearing the flag here means that a Stop made before Execute has no effect.
  FStopFlag = false;
  FDrive = std::make_unique<TssDrive>(this);
  for (Char d = u'A'; d <= u'Z'; ++d) {
    FDrive->SetDriveLetter(d);
    if (!FDrive->IsExist() || !Matches(*FDrive)) continue;
    // The handler gets the walker's own drive, which moves on to the next letter afterwards. It
    // must not call Execute on the same walker, as that would free the drive it is using.
    if (FOnFoundDrive) FOnFoundDrive(*FDrive);
    if (FStopFlag) break;
  }
}

// Gives the bare letter without a colon, unlike DriveText.
String GetSystemDriveLetter() { return String(1, SystemDriveLetterFromComSpec()); }

}  // namespace wz
