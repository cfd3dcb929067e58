/*
 * Copies, moves, deletes and recycles what a wildcard path names by walking folder trees
 * recursively. The copy, move and delete calls clear the last results, check the drives, open a
 * progress scope and hand over to TransferLevel or DeleteLevel. Those two resolve wildcards in the
 * folder part one segment at a time, then work on the entries that match the mask. FAttribute,
 * FFile and FCopyMode are members read during the walk, so code that changes them for a while must
 * put them back. A failure is recorded by Refuse, and the false it answers ends the recursion.
 */
#include "foundation/system/file_control.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "foundation/system/common_folder.h"
#include "foundation/system/dir_walk.h"
#include "foundation/system/drive_facts.h"
#include "foundation/system/drives.h"
#include "foundation/system/file_attributes.h"
#include "foundation/system/file_operations.h"
#include "foundation/system/os_version.h"
#include "foundation/system/system_info.h"
#include "foundation/system/trash_path.h"
#include "foundation/system/write_probe.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/process_messages.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/message_dialogs.h"
#include "platform/win/clock.h"
#include "platform/win/file_names.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

// Only ASCII letters change; other characters pass through, and the range test in ReadyError turns
// them down.
Char UpperDrive(Char c) { return c >= u'a' && c <= u'z' ? Char(c - 32) : c; }

// The error of entering the drive's root, 0 when it can be entered.
uint32_t ReadyError(Char drive) {
  if (drive < u'A' || drive > u'Z') return ERROR_INVALID_DRIVE;
  struct stat sb;
  const std::string host = PathMapper::ToHost(String(1, drive) + u":\\");
  if (::stat(host.c_str(), &sb) != 0) return WindowsErrorOf(errno);
  // A drive that maps to something other than a folder cannot be entered and counts as a missing
  // path.
  return S_ISDIR(sb.st_mode) ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;
}

// The empty test comes first because back() on an empty string is undefined.
bool EndsWithDelimiter(const String& path) { return !path.empty() && path.back() == u'\\'; }
bool IsFolder(const TSearchRec& rec) { return (rec.Attr & int32_t(FILE_ATTRIBUTE_DIRECTORY)) != 0; }

bool InList(const std::vector<String>& list, const String& name) {
  for (const String& s : list)
    if (SamePathText(s, name)) return true;
  return false;
}

// Eight digits and nothing else, so the std::stoi in ssRecycleDelete cannot throw: the greatest
// value, 99999999, fits an int.
bool IsYmd(const String& s) {
  if (s.size() != 8) return false;
  for (const Char c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A missing entry must be ruled out first, because INVALID_FILE_ATTRIBUTES has every bit set and
// would pass the read-only test. The directory bit is dropped since it tells the entry's kind;
// hidden, system and archive are handed back as they were.
void ClearReadOnly(const String& path) {
  const uint32_t attr = GetFileAttributesOf(path);
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesOf(path, attr & ~(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

// The file name serves as a search mask, so the comparison picks the entry that really bears it.
// The -1 for a file not found lies before any modern date, so the update test takes it as older.
TDateTime AgeOf(const String& file) {
  for (const TSearchRec& rec : FindEntries(ExtractFilePath(file), ExtractFileName(file)))
    if (SamePathText(rec.Name, ExtractFileName(file))) return rec.Time;
  return -1;
}

}  // namespace

// Shows the progress form for one operation and frees it however the operation ends. An
// operation inside another (the rest of a copy being deleted) keeps the outer form.
class TssFileControl::ProgressScope {
public:
  ProgressScope(TssFileControl& owner, bool isCopy) : FOwner(owner) {
    TssFileControlUi* ui = GetFileControlUi();
    // FShown stays false on this way out, so the destructor leaves alone a form that an outer
    // scope opened.
    if (!owner.FEnabledDlg || owner.Ffm || !ui) return;
    owner.Ffm = ui->ShowProgress(owner.Owner(), *owner.FssFCDlg, isCopy);
    FShown = owner.Ffm != nullptr;
  }
  ~ProgressScope() {
    if (FShown) FOwner.Ffm.reset();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

private:
  TssFileControl& FOwner;
  bool FShown = false;
};

// Keeps the copy settings of the caller across a recycle.
class TssFileControl::SettingsScope {
public:
  // Written back by the destructor, so the settings return even when the trash path throws.
  explicit SettingsScope(TssFileControl& owner)
      : FOwner(owner), FAttribute(owner.FAttribute), FFile(owner.FFile), FMode(owner.FCopyMode) {}
  ~SettingsScope() {
    FOwner.FAttribute = FAttribute;
    FOwner.FFile = FFile;
    FOwner.FCopyMode = FMode;
  }
  SettingsScope(const SettingsScope&) = delete;
  SettingsScope& operator=(const SettingsScope&) = delete;

private:
  TssFileControl& FOwner;
  TssFileType FAttribute;
  TssCopyFiles FFile;
  TssCopyMode FMode;
};

// The title is taken once, here; a later change of the form's caption does not reach the dialog
// settings. A null owner makes the cast give null and so takes the application's title.
TssFileControl::TssFileControl(TComponent* owner) : TComponent(owner), FssFCDlg(std::make_unique<TssFCDialog>()) {
  if (auto* form = dynamic_cast<TCustomForm*>(owner))
    FssFCDlg->Title = form->Caption();
  else
    FssFCDlg->Title = Application().Title;
}

TssFileControl::~TssFileControl() = default;

// The form is hidden but not freed: Ffm stays set while the handler runs, until the ProgressScope
// that opened it ends.
void TssFileControl::DoError() {
  if (Ffm) Ffm->Hide();
  if (FOnError) FOnError(this);
}

void TssFileControl::ResetResults() {
  FFileCount = 0;
  FErrorCode = 0;
  FErrorFile.clear();
}

// Answers false so that callers can return it directly. FErrorFile must be set before the call,
// because the handler runs inside it and may read both values.
bool TssFileControl::Refuse(uint32_t code) {
  FErrorCode = code;
  DoError();
  return false;
}

// Only a path with a colon in second place is checked, so a path without a drive passes, and so
// does the empty destination ssDeleteFile hands in. DrvCheck has already stored its status in
// FErrorCode; sending it through Refuse adds the call of the error handler.
bool TssFileControl::CheckDrives(const String& src, uint16_t srcMode, const String& dst) {
  if (!FEnableDrvCheck) return true;
  if (src.size() >= 2 && src[1] == u':' && !DrvCheck(src[0], srcMode)) return Refuse(FErrorCode);
  if (dst.size() >= 2 && dst[1] == u':' && !DrvCheck(dst[0], kDrvWrite)) return Refuse(FErrorCode);
  return true;
}

bool TssFileControl::ssCopyFile(const String& sSrc, const String& sDst) {
  ResetResults();
  if (sSrc.empty() || sDst.empty()) return Refuse(ERROR_NOT_SUPPORTED);
  if (EndsWithDelimiter(sSrc) && !EndsWithDelimiter(sDst)) return Refuse(ERROR_NOT_SUPPORTED);
  if (!CheckDrives(sSrc, kDrvRead, sDst)) return false;
  // Opened after the drive checks, so this call's form is not yet up while a drive dialog waits
  // for an answer.
  ProgressScope progress(*this, true);
  return TransferLevel(Transfer::Copy, sSrc, sDst);
}

bool TssFileControl::ssMoveFile(const String& sPath, const String& sDstFolder) {
  ResetResults();
  if (sPath.empty() || sDstFolder.empty()) return Refuse(ERROR_NOT_SUPPORTED);
  if (!CheckDrives(sPath, kDrvRead, sDstFolder)) return false;
  ProgressScope progress(*this, true);
  // Without the trailing backslash the last name would be read as a file name and not as the
  // folder to move into.
  return TransferLevel(Transfer::Move, sPath, IncludeTrailingPathDelimiter(sDstFolder));
}

bool TssFileControl::ssDeleteFile(const String& sPath) {
  ResetResults();
  // DeleteLevel reads this flag after a nested failure, so one left from an earlier call would be
  // mistaken for a protected folder.
  bisProhibited = false;
  if (sPath.empty()) return Refuse(ERROR_NOT_SUPPORTED);
  if (!CheckDrives(sPath, kDrvWrite, String())) return false;
  ProgressScope progress(*this, false);
  return DeleteLevel(sPath);
}

bool TssFileControl::ssRecycleDelete(const String& sSrc, const String& sRecyclePath) {
  SettingsScope keep(*this);
  const String recyclePath = sRecyclePath.empty() ? GetCommonFolder()->CompanyRootFolder() + u"\\" : sRecyclePath;
  // The trash must take the source whole, so nothing is held back by attribute, by file choice or
  // by the age of a target.
  FAttribute = kAllFileAttrs;
  FFile = cfAllFiles;
  FCopyMode = cmOverwrite;
  ssVORTrashPath trash;
  trash.SetPath(sSrc, recyclePath);
  FRecycleRootPath = trash.RecycleRootPath();
  bool result = ssMoveFile(sSrc, trash.RecyclePath());
  // The move removes the folders it finds below the source but not the source folder itself, which
  // is deleted here once its contents are gone.
  if (result && EndsWithDelimiter(sSrc)) ssDeleteFile(sSrc);
  if (!result || !DirectoryExists(trash.RecycleDeletePath())) return result;

  Word y, m, d;
  DecodeDate(DateOf(Clock::Now() - 10), y, m, d);
  // Year first makes the numbers sort as dates do: y = 2024, m = 3, d = 5 gives 20240305.
  Fi10BeforeDay = y * 10000 + m * 100 + d;
  // Old folders are gathered first and deleted after the walk, so the tree does not change while
  // it is being walked.
  std::vector<String> old;
  TssDirWalk walk;
  walk.SetTargetDirectory(trash.RecycleDeletePath());
  walk.SetRecursive(false);
  walk.SetMaxLevel(1);
  walk.SetisDoProcessMessages(false);
  walk.SetOnFoundDir([&](TssDirectory& dir) {
    const String name = ExtractFileName(dir.DirName());
    // The name is a day followed by four more characters; a shorter one would make the unsigned
    // size() - 4 wrap around. With the limit 20240305, "202403041530" is cut to 20240304 and
    // listed, while "202403051530" is kept because the test is strictly less.
    if (name.size() < 4) return;
    const String day = name.substr(0, name.size() - 4);
    if (IsYmd(day) && std::stoi(ToUtf8(day)) < Fi10BeforeDay) old.push_back(dir.DirName());
  });
  walk.Execute();
  for (const String& folder : old) {
    // The backslash makes the folder itself go along with its contents. SettingsScope has not
    // ended yet, so hidden and read-only entries are found too.
    if (!ssDeleteFile(IncludeTrailingPathDelimiter(folder))) return false;
  }
  return result;
}

// --- searching ---------------------------------------------------------------------------------

std::vector<TSearchRec> TssFileControl::Search(const String& folder, const String& mask, TssFileType attrs) const {
  constexpr int32_t kFiltered = int32_t(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
  std::vector<TSearchRec> found;
  for (TSearchRec& rec : FindEntries(folder, mask)) {
    // The set members have the values of the Windows bits, so the set works directly as a mask.
    // With attrs 0x07 a folder (0x10) leaves 0x10 and is skipped, while a hidden file (0x02)
    // leaves 0 and stays.
    if (rec.Attr & kFiltered & ~int32_t(attrs)) continue;
    if ((rec.Attr & int32_t(FILE_ATTRIBUTE_READONLY)) && !(attrs & atReadOnly)) continue;
    found.push_back(std::move(rec));
  }
  return found;
}

// The folders that the first wildcard segment of a folder text names.
std::vector<String> TssFileControl::WildFolders(const TssWildSplit& split) const {
  std::vector<String> names;
  // Folders and read-only entries are added to the caller's set, so a wildcard in the folder part
  // works even when atDirectory is off; hidden and system folders still need their own bits.
  for (const TSearchRec& rec : Search(split.Head, split.Segment, FAttribute | atDirectory | atReadOnly))
    if (IsFolder(rec)) names.push_back(rec.Name);
  return names;
}

// --- copy and move -----------------------------------------------------------------------------

bool TssFileControl::TransferLevel(Transfer kind, const String& src, const String& dst) {
  // Each call replaces one wildcard segment of the source folder by a real name and calls itself,
  // until none is left and the entries can be handled.
  const TssPathMask s = SplitPathMask(src);
  TssPathMask d = SplitPathMask(dst);
  if (!HasWildcard(s.Folder)) {
    // A move resolves destination wildcards as the copy does: a folder named "*" helps nobody.
    if (HasWildcard(d.Folder)) d.Folder = ResolveDestWildcards(d.Folder, s.Folder);
    return TransferEntries(kind, s, d);
  }
  const TssWildSplit sw = SplitAtWildcard(s.Folder);
  const bool mapDst = WildLevels(d.Folder) >= WildLevels(s.Folder);
  const TssWildSplit dw = SplitAtWildcard(d.Folder);
  // A wildcard that matches no folder is not a failure: the loop does not run and the answer is
  // true.
  for (const String& name : WildFolders(sw)) {
    const String newSrc = sw.Head + name + sw.Tail + s.Mask;
    const String newDst = mapDst ? dw.Head + MapName(name, dw.Segment) + dw.Tail + d.Mask : dst;
    if (!TransferLevel(kind, newSrc, newDst)) return false;
  }
  return true;
}

bool TssFileControl::TransferEntries(Transfer kind, const TssPathMask& src, const TssPathMask& dst) {
  const bool wildMask = HasWildcard(src.Mask);
  std::vector<String> keep;
  if (FFile == cfRestFilesDelete) {
    // Without the source there is nothing to compare with, and the whole destination would go.
    if (!DirectoryExists(src.Folder)) return Refuse(ERROR_NOT_SUPPORTED);
    // Gathered before the transfer, because a move takes the names out of the source, and mapped
    // through the destination mask, because DeleteRest compares them with names in the
    // destination.
    for (const TSearchRec& rec : Search(src.Folder, src.Mask, FAttribute))
      if (!IsFolder(rec) || wildMask) keep.push_back(MapName(rec.Name, dst.Mask));
  }
  // A missing folder holds no existing files, so this mode is done before ForceDirectories could
  // create it.
  if (FFile == cfExistFiles && !DirectoryExists(dst.Folder)) return true;

  bool made = false;
  for (const TSearchRec& rec : Search(src.Folder, src.Mask, FAttribute)) {
    const bool folder = IsFolder(rec);
    if (folder && !wildMask) continue;
    // The destination is created at the first entry taken, so a source without matches leaves no
    // empty folder behind.
    if (!made) {
      ForceDirectories(dst.Folder);
      made = true;
    }
    const String source = src.Folder + rec.Name;
    const String target = dst.Folder + MapName(rec.Name, dst.Mask);
    if (!folder) {
      if (!TransferFile(kind, rec, source, target)) return false;
      continue;
    }
    if (FFile == cfExistFiles && !DirectoryExists(target)) continue;
    ForceDirectories(target);
    // Both masks go down unchanged, so the same pattern and renaming apply at each depth; a folder
    // is entered only when its own name matches the mask.
    if (!TransferLevel(kind, source + u"\\" + src.Mask, target + u"\\" + dst.Mask)) return false;
    // The folder's attributes come last: a read-only host folder takes no new entries.
    SetFileAttributesOf(target, uint32_t(rec.Attr));
    if (kind == Transfer::Move) {
      ClearReadOnly(source);
      uint32_t error;
      // Files the update test kept back stay in their folder.
      if (!RemoveDirectoryW(source, error) && error != ERROR_DIR_NOT_EMPTY) {
        FErrorFile = source;
        return Refuse(error);
      }
    }
  }
  // Each level cleans its own destination folder, and only after its entries went through; a
  // failure above has returned already.
  if (FFile == cfRestFilesDelete) return DeleteRest(dst.Folder, keep);
  return true;
}

// A file passed over by the mode or the update test answers true, so the walk goes on, but it is
// not counted.
bool TssFileControl::TransferFile(Transfer kind, const TSearchRec& entry, const String& source, const String& target) {
  const bool exists = FileExists(target);
  if (FFile == cfExistFiles && !exists) return true;
  if (FFile == cfNotExistFiles && exists) return true;
  if (exists) {
    // Only a strictly older target is replaced; equal times count as up to date.
    if (FCopyMode == cmUpdate && !(AgeOf(target) < entry.Time)) return true;
    // A read-only target can refuse to be overwritten or deleted, so it gets plain attributes
    // first.
    SetFileAttributesOf(target, FILE_ATTRIBUTE_NORMAL);
  }
  uint32_t error = ERROR_SUCCESS;
  bool done;
  if (kind == Transfer::Copy) {
    done = CopyFileW(source, target, false, error);
  } else {
    // MoveFileW does not replace an existing file, so the target goes first. The && stops at the
    // step that failed, leaving its code in error.
    done = (!exists || DeleteFileW(target, error)) && MoveFileW(source, target, error);
  }
  if (!done) {
    FErrorFile = source;
    return Refuse(error);
  }
  ++FFileCount;
  // Event handlers may run here in the middle of a copy; one that changes the copy mode or file
  // choice affects the files still to come.
  if (kind == Transfer::Copy) ProcessMessages();
  return true;
}

// Deletes what the folder holds beyond the names kept; the counts of the copy stay.
bool TssFileControl::DeleteRest(const String& folder, const std::vector<String>& keep) {
  const TssFileType callerAttrs = FAttribute;
  const int32_t count = FFileCount;
  // DeleteLevel reads FAttribute. With the caller's narrower set it would pass over hidden or
  // nested entries, and the folder holding them could not be removed. The loop breaks rather than
  // returns, so set and count are put back on failure too.
  FAttribute = kAllFileAttrs;
  bool ok = true;
  for (const TSearchRec& rec : Search(folder, u"*.*", kAllFileAttrs)) {
    if (IsFolder(rec)) {
      // Without atDirectory the keep list holds file names only, so a folder that happens to share
      // one is still deleted.
      if ((callerAttrs & atDirectory) && InList(keep, rec.Name)) continue;
      ok = DeleteLevel(folder + rec.Name + u"\\");
    } else {
      if (InList(keep, rec.Name)) continue;
      ok = DeleteLevel(folder + rec.Name);
    }
    if (!ok) break;
  }
  FAttribute = callerAttrs;
  FFileCount = count;
  return ok;
}

// --- delete ------------------------------------------------------------------------------------

bool TssFileControl::EntryFailed(const String& file, uint32_t error) {
  // A failure climbs through each DeleteLevel still running; keeping the first name preserves the
  // deepest entry, the one that really failed.
  if (FErrorFile.empty()) FErrorFile = file;
  return Refuse(error);
}

// A path ending in a backslash means the folder and its contents. Nested calls pass a mask
// instead, so they empty a folder and leave its removal to the caller.
bool TssFileControl::DeleteLevel(const String& path) {
  const TssPathMask p = SplitPathMask(path);
  const bool namesFolder = EndsWithDelimiter(path);
  if (HasWildcard(p.Folder)) {
    const TssWildSplit w = SplitAtWildcard(p.Folder);
    // For a folder path the mask is left off, so the new path still ends in a backslash and the
    // nested call removes the folder as well.
    for (const String& name : WildFolders(w))
      if (!DeleteLevel(w.Head + name + w.Tail + (namesFolder ? String() : p.Mask))) return false;
    return true;
  }
  // Tested before any entry is touched and again at each depth, because a folder met on the way
  // down may be a protected one.
  if (IsProhibited(p.Folder, p.Mask, path)) return false;

  const bool wildMask = HasWildcard(p.Mask);
  for (const TSearchRec& rec : Search(p.Folder, p.Mask, FAttribute)) {
    const String full = p.Folder + rec.Name;
    uint32_t error = ERROR_SUCCESS;
    if (IsFolder(rec)) {
      if (!wildMask) continue;
      // IsProhibited has already reported a protected folder, so the levels above only pass the
      // false on.
      if (!DeleteLevel(full + u"\\" + p.Mask)) return bisProhibited ? false : EntryFailed(full, FErrorCode);
      ClearReadOnly(full);
      if (!RemoveDirectoryW(full, error)) return EntryFailed(full, error);
    } else {
      SetFileAttributesOf(full, FILE_ATTRIBUTE_NORMAL);
      if (!DeleteFileW(full, error)) return EntryFailed(full, error);
      ++FFileCount;
    }
    ProcessMessages();
  }
  // A folder that does not exist needs no removal, so deleting it again succeeds.
  if (namesFolder && DirectoryExists(p.Folder)) {
    const String folder = ExcludeTrailingPathDelimiter(p.Folder);
    ClearReadOnly(folder);
    uint32_t error;
    if (!RemoveDirectoryW(folder, error)) {
      FErrorFile = folder;
      return Refuse(error);
    }
  }
  return true;
}

// Answers true only after the user was told and the failure recorded, so the caller just returns
// false.
bool TssFileControl::IsProhibited(const String& folder, const String& mask, const String& path) {
  if (!DirectoryExists(folder)) return false;
  const String full = PathMapper::Normalize(folder + mask);
  const auto isAllOf = [&](const String& dir) { return !dir.empty() && SamePathText(full, dir + u"\\*.*"); };
  uint32_t code = 0;
  // Only the mask for everything counts: on a fixed drive "D:\*.*" is refused here, while
  // "D:\*.txt" is not.
  if (full.size() >= 3 && full[1] == u':' && SamePathText(full, full.substr(0, 3) + u"*.*")) {
    TssDrive drive;
    drive.SetDriveLetter(full[0]);
    if (drive.IsFixed()) code = ERROR_ACCESS_DENIED;
  }
  if (code == 0) {
    const TssSystemInfo info;
    const String system = info.SystemDir() + u"\\";
    if (isAllOf(info.WindowsDir()) ||
        (full.size() >= system.size() && SamePathText(full.substr(0, system.size()), system) && full.size() >= 4 &&
         full.substr(full.size() - 4) == u"\\*.*"))
      code = ERROR_WRITE_PROTECT;
    TssCommonFolder* common = GetCommonFolder();
    // The suite's own folders are protected on every drive.
    for (const String& own : {common->BinFolder(), common->DataFolder(), common->CompanyRootFolder()}) {
      if (code != 0 || own.empty()) continue;
      // The drive letter is swapped before comparing: for own C:\A\bin, the path D:\A\bin\*.*
      // becomes C:\A\bin\*.* and matches.
      if (SamePathText(own.substr(0, 1) + full.substr(1), own + u"\\*.*")) code = ERROR_WRITE_PROTECT;
    }
  }
  if (code == 0) return false;
  bisProhibited = true;
  // "C:\" has one backslash and must keep it to name the root; "C:\X\" has two and loses the last.
  const bool rootFolder = std::count(folder.begin(), folder.end(), u'\\') < 2;
  ShowMessage((rootFolder ? folder : ExcludeTrailingPathDelimiter(folder)) +
              u"フォルダの削除に失敗しました。\r\n処理を中止します。");
  FErrorFile = path;
  // Refuse answers false, so the negation gives the true that stands for prohibited.
  return !Refuse(code);
}

// --- drives ------------------------------------------------------------------------------------

uint32_t TssFileControl::DrvStatus(Char drive) { return DrvStatus(drive, kDrvWrite); }

uint32_t TssFileControl::DrvStatus(Char drive, uint16_t mode) {
  drive = UpperDrive(drive);
  const uint32_t ready = ReadyError(drive);
  if (ready != ERROR_SUCCESS) return ready;
  TssFileSystem fs(drive);
  // A CD takes no writes, so the probe below would fail although reading works.
  if (mode == kDrvRead && fs.FileSystemName() == u"CDFS") return ERROR_SUCCESS;
  const String root = String(1, drive) + u":\\";
  // An NTFS root may refuse files to a user who can still make folders there, so a folder is tried
  // first and the file probe runs inside it. Failing that, only write protection or a refused
  // remote drive counts; a local root that refuses says nothing about the folders below it.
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

// Asks again after each Retry, so a disk put in meanwhile is noticed. On Cancel it only stores the
// status; the error handler is fired by CheckDrives, not by a direct call.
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
      // Takes the codes without a dialog of their own, such as ERROR_INVALID_DRIVE from
      // ReadyError.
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

int TssFileControl::DrvDialog(Char drive, const String& first, const String& second) {
  TssFileControlUi* ui = GetFileControlUi();
  // With nobody to ask, Cancel is the answer that ends the loop in DrvCheck.
  if (!ui) return kDlgCancel;
  return ui->AskDriveRetry(Owner(), DrvDialogMessage(drive, first, second)) ? kDlgRetry : kDlgCancel;
}

// The four dialogs differ only in their text. The first part continues the sentence that
// DrvDialogMessage begins with the drive letter, so it starts with a particle.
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
