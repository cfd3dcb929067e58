/*
 * Walks a folder tree depth first and reports what it finds through the handlers that are set.
 * Execute checks the target and resets the level and stop flag, then Walk handles one folder:
 * enter event, files, subfolders, exit event. Each listing comes complete and sorted from
 * FindEntries, which filters by mask, while Wanted filters by attribute. The process's current
 * folder is moved before each event and restored when Execute ends, even by an exception.
 */
#include "foundation/system/dir_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "foundation/system/file_attributes.h"
#include "foundation/system/file_info.h"
#include "foundation/system/process_routines.h"
#include "platform/rtl/process_messages.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

Char Fold(Char c) { return c >= u'a' && c <= u'z' ? Char(c - 32) : c; }

// On a mismatch the last "*" takes one more character and matching resumes behind it. For ABAC and
// *AC the first A matches, B fails against C, and the retry from the second A succeeds.
bool Match(std::u16string_view n, std::u16string_view m) {
  size_t i = 0, j = 0, star = String::npos, mark = 0;
  while (i < n.size()) {
    if (j < m.size() && (m[j] == u'?' || Fold(m[j]) == Fold(n[i]))) {
      ++i, ++j;
    } else if (j < m.size() && m[j] == u'*') {
      star = j++;
      mark = i;
    } else if (star != String::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < m.size() && m[j] == u'*') ++j;
  return j == m.size();
}

// Let a walk put the process's current folder back however it ends.
struct CurrentFolderGuard {
  String saved = PathMapper::CurrentFolder();
  ~CurrentFolderGuard() { PathMapper::SetCurrentFolder(saved); }
};

}  // namespace

bool MatchesMask(std::u16string_view name, std::u16string_view mask) {
  if (mask == u"*.*" || mask == u"*") return true;
  if (Match(name, mask)) return true;
  // "NAME.*" also stands for "NAME" without an extension.
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == u".*" && name.find(u'.') == std::u16string_view::npos)
    return Match(name, mask.substr(0, mask.size() - 2));
  return false;
}

std::vector<TSearchRec> FindEntries(const String& folder, const String& mask) {
  std::vector<TSearchRec> found;
  const std::string host = PathMapper::ToHost(folder);
  DIR* d = ::opendir(host.c_str());
  // A folder that can't be opened looks the same as an empty one to the caller.
  if (!d) return found;
  while (dirent* e = ::readdir(d)) {
    const std::string raw = e->d_name;
    if (raw == "." || raw == "..") continue;
    const String name = FromUtf8(raw);
    if (!MatchesMask(name, mask)) continue;
    const String full = (folder.empty() || folder.back() == u'\\' ? folder : folder + u"\\") + name;
    struct stat sb;
    // stat follows links, so a link whose target is gone is left out.
    if (::stat((host + "/" + raw).c_str(), &sb) != 0) continue;
    TSearchRec rec;
    rec.Name = name;
    rec.Size = S_ISDIR(sb.st_mode) ? 0 : int64_t(sb.st_size);
    rec.Attr = int32_t(GetFileAttributesOf(full));
    // FILETIME counts steps of 100 nanoseconds, hence seconds times 10000000 and nanoseconds
    // divided by 100.
    rec.Time = FileTimeToDateTime(
        FILETIME(116444736000000000LL + int64_t(sb.st_mtim.tv_sec) * 10000000 + sb.st_mtim.tv_nsec / 100));
    found.push_back(rec);
  }
  ::closedir(d);
  // readdir promises no order. The comparison is by character code, so Z sorts before a.
  std::sort(found.begin(), found.end(), [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; });
  return found;
}

TssDirWalk::TssDirWalk(TObject*) {}

void TssDirWalk::SetSubDirMask(const String& v) {
  if (v.find_first_of(u"\\:") != String::npos) throw CreateInOutError(123);
  FSubDirMask = v;
}

String TssDirWalk::Join(const String& folder, const String& name) {
  String n = name;
  if (!n.empty() && n.front() == u'\\') n.erase(0, 1);
  return (!folder.empty() && folder.back() == u'\\' ? folder : folder + u"\\") + n;
}

// An entry that is both hidden and system needs both flags. For folders a refusal also leaves out
// everything below them.
bool TssDirWalk::Wanted(const TSearchRec& rec) const {
  if ((rec.Attr & int32_t(FILE_ATTRIBUTE_HIDDEN)) && !(FAttribute & dwaHidden)) return false;
  if ((rec.Attr & int32_t(FILE_ATTRIBUTE_SYSTEM)) && !(FAttribute & dwaSysFile)) return false;
  return true;
}

void TssDirWalk::After(const String&) {
  if (FisDoProcessMessages) ProcessMessages();
}

void TssDirWalk::Execute() {
  FLevel = -1;
  // Clearing the flag here means a Stop made before Execute has no effect.
  FStopFlag = false;
  CurrentFolderGuard guard;
  TssDirectory target;
  target.SetDirName(FTargetDirectory);
  if (!target.IsExist()) throw CreateInOutError(2);
  Walk(target.DirName());
}

void TssDirWalk::Walk(const String& dir) {
  const std::string host = PathMapper::ToHost(dir);
  // FindEntries can't tell an unreadable folder from an empty one, so this trial opening keeps
  // enter and exit events from being raised for it.
  if (DIR* d = ::opendir(host.c_str()))
    ::closedir(d);
  else
    return;  // a folder that can't be entered is skipped
  // FLevel is still the parent's level here. With FMaxLevel 0 the target passes as -1 and becomes
  // level 0, and its subfolders return at once.
  if (FLevel >= FMaxLevel) return;
  TssDirectory current;
  current.SetRightDirName(dir);
  ++FLevel;
  if (FOnEnterDir) {
    PathMapper::SetCurrentFolder(dir);
    FOnEnterDir(current);
    After(dir);
  }
  if (!FStopFlag) {
    // Listed after the enter event, so files that its handler creates are seen too.
    for (const TSearchRec& rec : FindEntries(dir, FTargetFile)) {
      if ((rec.Attr & int32_t(FILE_ATTRIBUTE_DIRECTORY)) || !Wanted(rec)) continue;
      if (FOnFoundFile) {
        // Set again before each event, because an earlier handler may have changed the current
        // folder.
        PathMapper::SetCurrentFolder(dir);
        FOnFoundFile(current, rec);
        After(dir);
      }
      if (FStopFlag) break;
    }
  }
  if (!FStopFlag) {
    TssDirectory sub;
    for (const TSearchRec& rec : FindEntries(dir, FSubDirMask)) {
      if (!(rec.Attr & int32_t(FILE_ATTRIBUTE_DIRECTORY)) || !Wanted(rec) || rec.Name.front() == u'.') continue;
      const String path = Join(dir, rec.Name);
      // OnFoundDir is raised just for a walk that isn't recursive; a recursive one reports
      // subfolders through their enter and exit events.
      if (FRecursive) {
        Walk(path);
      } else if (FOnFoundDir) {
        sub.SetRightDirName(path);
        PathMapper::SetCurrentFolder(path);
        FOnFoundDir(sub);
        After(path);
      }
      if (FStopFlag) break;
    }
  }
  // A walk stopped before this point raises no exit events while unwinding, and FLevel stays at
  // the level where it stopped.
  if (!FStopFlag) {
    if (FOnExitDir) {
      PathMapper::SetCurrentFolder(dir);
      FOnExitDir(current);
      After(dir);
    }
    --FLevel;
  }
}

}  // namespace wz
