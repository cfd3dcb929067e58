/*
 * Translates between Windows-form names and host paths. A name going to the host is made absolute
 * by Normalize, split into drive or server and components, placed under a host folder, and matched
 * against the entries on disk without case; FromHost goes the other way by finding the longest
 * drive folder that holds the path. Root, drive folders and current folder sit in one process-wide
 * state behind a mutex that is not recursive: helpers ending in Locked expect the caller to hold
 * it, while public calls that use the state take it themselves and must not run under it.
 */
#include "platform/win/path_mapper.h"

#include "platform/rtl/string_utils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "wzeinfo/errors.h"

namespace wz {
namespace {

// driveFolders holds only drives given a folder explicitly, under their upper-case letters; the
// others derive theirs from the root. The two flags tell a value that was never set from one that
// was.
struct MapperState {
  std::mutex lock;
  bool rootSet = false;
  std::string root;
  std::map<Char, std::string> driveFolders;
  bool currentSet = false;
  String current;
};

MapperState& State() {
  static MapperState state;
  return state;
}

// The suite folder when no program set one: $WZ_SUITE_ROOT; else ~/.wzsuite when it exists (suites
// made before keep working); else $XDG_DATA_HOME/wzsuite, or ~/.local/share/wzsuite. Nothing when
// neither HOME nor XDG_DATA_HOME names an absolute folder: a shared folder such as /tmp would let
// other users see and change the suite's files.
std::optional<std::string> DefaultRoot() {
  // An empty variable counts as unset. Unlike the two folders below, this value is taken as it
  // stands, without asking for an absolute path.
  if (const char* env = std::getenv("WZ_SUITE_ROOT"); env && *env) return std::string(env);
  auto absolute = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v || v[0] != '/') return std::nullopt;
    return std::string(v);
  };
  const std::optional<std::string> home = absolute("HOME");
  struct stat sb;
  if (home && ::stat((*home + "/.wzsuite").c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)) return *home + "/.wzsuite";
  if (const std::optional<std::string> data = absolute("XDG_DATA_HOME")) return *data + "/wzsuite";
  if (home) return *home + "/.local/share/wzsuite";
  return std::nullopt;
}

std::string StripTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool IsSeparator(Char c) { return c == u'\\' || c == u'/'; }

Char UpperDrive(Char c) { return (c >= u'a' && c <= u'z') ? Char(c - 32) : c; }

bool IsDriveLetter(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Runs of separators and those at the ends give no empty components: "\a\\b/" gives "a" and "b".
std::vector<String> SplitComponents(std::u16string_view s) {
  std::vector<String> parts;
  String cur;
  for (Char c : s) {
    if (IsSeparator(c)) {
      if (!cur.empty()) parts.push_back(std::move(cur));
      // Brings the moved-from string back to a known empty state.
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

// "." drops, ".." climbs but never above the root.
void Resolve(std::vector<String>& stack, const std::vector<String>& parts) {
  for (const String& p : parts) {
    if (p == u".") continue;
    if (p == u"..") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    stack.push_back(p);
  }
}

String Join(const String& prefix, const std::vector<String>& parts) {
  String out = prefix;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += u'\\';
    out += parts[i];
  }
  return out;
}

// A normalized path split into its root ("C:\" or "\\server\share\") and components.
struct SplitPath {
  Char drive = 0;  // 0 for UNC
  String server, share;
  std::vector<String> parts;
};

// Expects a drive or UNC result of Normalize, not a host path. "C:\a\b" gives drive C with a and
// b; "\\srv\pub\x" gives server srv, share pub and x.
SplitPath SplitNormalized(const String& norm) {
  SplitPath sp;
  if (norm.size() >= 2 && norm[0] == u'\\' && norm[1] == u'\\') {
    std::vector<String> all = SplitComponents(norm);
    if (!all.empty()) sp.server = all[0];
    if (all.size() > 1) sp.share = all[1];
    // The min keeps the range valid for a name that has a server but no share.
    sp.parts.assign(all.begin() + std::min<size_t>(2, all.size()), all.end());
  } else {
    sp.drive = norm[0];
    sp.parts = SplitComponents(std::u16string_view(norm).substr(2));
  }
  return sp;
}

// The root, or null when no rule gives one (asked again next time: the environment may change).
const std::string* KnownRootLocked(MapperState& st) {
  if (!st.rootSet) {
    std::optional<std::string> root = DefaultRoot();
    if (!root) return nullptr;
    st.root = StripTrailingSlashes(*root);
    st.rootSet = true;
  }
  return &st.root;
}

std::string EnsureRootLocked(MapperState& st) {
  if (const std::string* root = KnownRootLocked(st)) return *root;
  throw ESuiteRootError(
      u"スイートのフォルダーが決まりません: WZ_SUITE_ROOT、HOME または XDG_DATA_HOME を設定してください");
}

// Empty when the drive has no folder of its own and the root is unknown.
std::string KnownDriveFolderLocked(MapperState& st, Char drive) {
  drive = UpperDrive(drive);
  if (drive == PathMapper::kHostDrive) return "/";
  if (auto it = st.driveFolders.find(drive); it != st.driveFolders.end()) return it->second;
  const std::string* root = KnownRootLocked(st);
  if (!root) return std::string();
  std::string name = "drive_";
  // Drive D gives "drive_d".
  name.push_back(char(drive - u'A' + 'a'));
  return *root + "/" + name;
}

std::string DriveFolderLocked(MapperState& st, Char drive) {
  std::string folder = KnownDriveFolderLocked(st, drive);
  if (folder.empty()) EnsureRootLocked(st);  // raises
  return folder;
}

String HostCurrentFolder() {
  std::string buf(4096, '\0');
  if (!getcwd(buf.data(), buf.size())) return u"C:\\";
  // Cuts the buffer at the terminator that getcwd wrote.
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return PathMapper::FromHost(buf);
}

// Finds the entry of `dir` whose name equals `name` without case; the exact name wins.
bool MatchEntry(const std::string& dir, const String& name, std::string& found) {
  std::string exact = ToUtf8(name);
  struct stat sb;
  // lstat also finds a symbolic link whose target is gone. A hit here saves reading the whole
  // folder.
  if (::lstat((dir + "/" + exact).c_str(), &sb) == 0) {
    found = exact;
    return true;
  }
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    // When several entries differ only in case, the first one the folder lists is taken.
    if (SamePathText(FromUtf8(entry), name)) {
      found = entry;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

std::string MapComponents(std::string base, const std::vector<String>& parts) {
  // After the first component that is not found, nothing below it can exist, so the rest keeps its
  // given spelling. With only "Docs" on disk, "docs\New\a.txt" ends in "Docs/New/a.txt", which
  // lets callers create new names.
  bool matching = true;
  for (const String& p : parts) {
    std::string next;
    if (matching && MatchEntry(base, p, next)) {
      // matched an existing entry
    } else {
      matching = false;
      next = ToUtf8(p);
    }
    // A base of "/" is dropped here so that the result does not start with two slashes.
    base = (base == "/" ? "" : base) + "/" + next;
  }
  return base;
}

}  // namespace

bool SamePathText(std::u16string_view a, std::u16string_view b) { return AnsiSameText(a, b); }

void PathMapper::SetSuiteRoot(const std::string& hostFolder) {
  std::string root = StripTrailingSlashes(hostFolder);
  {
    MapperState& st = State();
    std::lock_guard<std::mutex> g(st.lock);
    st.root = root;
    st.rootSet = true;
    // Drive folders set earlier are lost, so SetDriveFolder has to come after this call.
    st.driveFolders.clear();
  }
  std::error_code ec;
  // Runs outside the lock; a failure is not reported.
  std::filesystem::create_directories(root + "/drive_c", ec);
}

std::string PathMapper::SuiteRoot() {
  MapperState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  return EnsureRootLocked(st);
}

// The next use looks for the default root again. The current folder stays as it was.
void PathMapper::TEST_ForgetSuiteRoot() {
  MapperState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  st.rootSet = false;
  st.root.clear();
  st.driveFolders.clear();
}

void PathMapper::SetDriveFolder(Char drive, const std::string& hostFolder) {
  drive = UpperDrive(drive);
  // The host drive is fixed to "/" and cannot be moved. For the other letters an empty folder
  // brings back the default under the root.
  if (!IsDriveLetter(drive) || drive == kHostDrive) return;
  MapperState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  if (hostFolder.empty())
    st.driveFolders.erase(drive);
  else
    st.driveFolders[drive] = StripTrailingSlashes(hostFolder);
}

std::string PathMapper::DriveFolder(Char drive) {
  MapperState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  return DriveFolderLocked(st, drive);
}

std::vector<Char> PathMapper::Drives() {
  std::vector<Char> drives;
  for (Char d = u'A'; d <= u'Z'; ++d) {
    struct stat sb;
    // Drives without an existing folder are left out. DriveFolder raises ESuiteRootError when a
    // letter has no folder of its own and the root is unknown.
    if (::stat(DriveFolder(d).c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)) drives.push_back(d);
  }
  return drives;
}

bool PathMapper::IsHostPath(const String& path) {
  // "/" and "/home" are host paths, while "//srv/pub" is left to the UNC rules.
  return !path.empty() && path[0] == u'/' && (path.size() == 1 || path[1] != u'/');
}

String PathMapper::CurrentFolder() {
  MapperState& st = State();
  {
    std::lock_guard<std::mutex> g(st.lock);
    if (st.currentSet) return st.current;
  }
  // HostCurrentFolder goes through FromHost, which takes the same lock, so it must run unlocked.
  // The second test then keeps a folder that another thread set in the meantime.
  String cur = HostCurrentFolder();
  std::lock_guard<std::mutex> g(st.lock);
  if (!st.currentSet) {
    st.current = cur;
    st.currentSet = true;
  }
  return st.current;
}

void PathMapper::SetCurrentFolder(const String& path) {
  String norm = Normalize(path);
  // The stored folder must have Windows form, because Normalize cuts its first two characters off
  // as drive or UNC start. The host's own working directory does not change.
  if (IsHostPath(norm)) norm = FromHost(ToUtf8(norm));
  MapperState& st = State();
  std::lock_guard<std::mutex> g(st.lock);
  st.current = norm;
  st.currentSet = true;
}

// Gives an absolute name in one of three forms: a host path with "/", a UNC name, or an upper-case
// drive with "\". It works on the text alone and does not ask whether the file exists.
String PathMapper::Normalize(const String& input) {
  if (IsHostPath(input)) {
    std::vector<String> stack;
    Resolve(stack, SplitComponents(input));
    String out = u"/";
    for (size_t i = 0; i < stack.size(); ++i) out += (i ? u"/" : u"") + stack[i];
    return out;
  }
  String path = input;
  // Long-path prefix "\\?\C:\..." names the same file.
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == u'?' && IsSeparator(path[3]))
    path = path.substr(4);

  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    std::vector<String> all = SplitComponents(path);
    // A server without a share has nothing to resolve.
    if (all.size() < 2) return u"\\\\" + Join(String(), all);
    std::vector<String> rest;
    // Server and share stay out of the stack, so ".." cannot leave the share: "\\srv\pub\..\x"
    // becomes "\\srv\pub\x".
    Resolve(rest, std::vector<String>(all.begin() + 2, all.end()));
    String out = u"\\\\" + all[0] + u"\\" + all[1];
    if (!rest.empty()) out += u"\\" + Join(String(), rest);
    return out;
  }

  String base;
  std::u16string_view tail = path;
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
    Char drive = UpperDrive(path[0]);
    tail = std::u16string_view(path).substr(2);
    if (!tail.empty() && IsSeparator(tail[0])) {
      base = String(1, drive) + u":\\";
    } else {
      // "C:name" is relative to the current folder when that is on the same drive.
      String cur = CurrentFolder();
      // With the current folder "C:\work", "C:a" becomes "C:\work\a", but "D:a" becomes "D:\a", as
      // no folder is remembered for each drive.
      base = (cur.size() >= 2 && UpperDrive(cur[0]) == drive && cur[1] == u':') ? cur : String(1, drive) + u":\\";
    }
  } else if (!path.empty() && IsSeparator(path[0])) {
    String cur = CurrentFolder();
    if (cur.size() >= 2 && cur[0] == u'\\') {
      SplitPath sp = SplitNormalized(cur);
      base = u"\\\\" + sp.server + u"\\" + sp.share;
    } else {
      // A name that starts with a separator keeps the current drive: "\tmp" in "D:\work" becomes
      // "D:\tmp".
      base = cur.substr(0, 2) + u"\\";
    }
  } else {
    base = CurrentFolder();
  }

  // The joined name starts with two backslashes, so the second pass ends in the UNC branch and
  // does not come back here.
  if (base.size() >= 2 && base[0] == u'\\' && base[1] == u'\\') return Normalize(base + u"\\" + String(tail));

  std::vector<String> stack = SplitComponents(std::u16string_view(base).substr(2));
  // The base's components are already on the stack, so ".." climbs through them: "..\b" in
  // "C:\work\a" gives "C:\work\b".
  Resolve(stack, SplitComponents(tail));
  return Join(base.substr(0, 2) + u"\\", stack);
}

std::string PathMapper::ToHost(const String& path) {
  String norm = Normalize(path);
  // A host path skips the case matching and keeps its spelling.
  if (IsHostPath(norm)) return ToUtf8(norm);
  SplitPath sp = SplitNormalized(norm);
  std::string base;
  std::vector<String> parts;
  if (sp.drive == 0) {
    // Server and share become ordinary folders, so "\\srv\pub\x" lies at "unc/srv/pub/x" under the
    // root and is matched without case at each level.
    base = SuiteRoot() + "/unc";
    if (!sp.server.empty()) parts.push_back(sp.server);
    if (!sp.share.empty()) parts.push_back(sp.share);
    parts.insert(parts.end(), sp.parts.begin(), sp.parts.end());
  } else {
    base = DriveFolder(sp.drive);
    parts = sp.parts;
  }
  return MapComponents(base, parts);
}

String PathMapper::FromHost(const std::string& hostPath) {
  std::string abs = hostPath;
  // A relative host path counts from the process's working directory, not from CurrentFolder.
  if (abs.empty() || abs[0] != '/') {
    std::string buf(4096, '\0');
    if (getcwd(buf.data(), buf.size())) {
      buf.resize(std::char_traits<char>::length(buf.c_str()));
      abs = buf + "/" + abs;
    }
  }
  // Removes "." and ".." as text, without following symbolic links.
  abs = std::filesystem::path(abs).lexically_normal().string();
  abs = StripTrailingSlashes(abs);

  auto under = [&](const std::string& folder, std::string& rest) {
    // "/" would hold every path; leaving it out keeps the host drive as the last resort.
    if (folder.empty() || folder == "/") return false;
    if (abs == folder) {
      rest.clear();
      return true;
    }
    // The slash after the folder has to match as well, or "/r/drive_cx" would pass as part of
    // "/r/drive_c".
    if (abs.size() > folder.size() && abs.compare(0, folder.size(), folder) == 0 && abs[folder.size()] == '/') {
      rest = abs.substr(folder.size() + 1);
      return true;
    }
    return false;
  };
  auto winTail = [](const std::string& rest) {
    String t = FromUtf8(rest);
    for (Char& c : t)
      if (c == u'/') c = u'\\';
    return t;
  };

  // Longest matching drive folder wins, so a drive mapped inside another keeps its own letter. An
  // unknown root holds nothing, so its drives are skipped.
  std::string rest, bestRest, root;
  Char best = 0;
  size_t bestLen = 0;
  std::vector<std::string> folders(26);
  {
    // All folders and the root are read under one lock, so they belong to the same state even if
    // another thread changes the mapping.
    MapperState& st = State();
    std::lock_guard<std::mutex> g(st.lock);
    for (Char d = u'A'; d <= u'Z'; ++d) folders[size_t(d - u'A')] = KnownDriveFolderLocked(st, d);
    if (const std::string* known = KnownRootLocked(st)) root = *known;
  }
  for (Char d = u'A'; d <= u'Z'; ++d) {
    if (d == kHostDrive) continue;
    const std::string& folder = folders[size_t(d - u'A')];
    // Of two drives with the same folder the earlier letter wins, because a later one must be
    // longer.
    if (folder.size() > bestLen && under(folder, rest)) {
      best = d;
      bestLen = folder.size();
      bestRest = rest;
    }
  }
  if (best) return String(1, best) + u":\\" + winTail(bestRest);
  // The "unc" folder itself names no server, so it falls through to the host drive.
  if (!root.empty() && under(root + "/unc", rest) && !rest.empty()) return u"\\\\" + winTail(rest);
  // What no drive or share holds is named from the host's root: "/etc/hosts" becomes "\etc\hosts"
  // on the host drive, and "/" the bare drive root.
  return String(1, kHostDrive) + u":\\" + winTail(abs.size() > 1 ? abs.substr(1) : std::string());
}

}  // namespace wz
