/*
 * Finds the library's own folder, reads its settings and maps Windows-form paths to host paths.
 * ToHostPath chooses a root from the first characters of the path and then adds one component at a
 * time through Append, which looks on the disk for entries of another case. SuiteRoot takes that
 * root from the library's location and turns to the environment only when no drive folder lies on
 * the way. Nothing is cached, so a later call sees changed files and settings.
 */
#include "vault_host.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "outside/support/beside_library.h"
#include "platform/rtl/string.h"

namespace vornrv {

namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool SameText(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

// Empty parts are dropped, so doubled, leading and trailing separators do not matter: "\DB\\001\"
// gives "DB" and "001".
std::vector<std::string> Split(const std::string& s, const std::string& separators) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t end = s.find_first_of(separators, start);
    const std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// The suite root: the folder above the "drive_x" folder that holds this library, else the
// environment's.
std::string SuiteRoot() {
  const std::vector<std::string> parts = Split(LibraryFolder(), "/");
  std::string path;
  for (const std::string& part : parts) {
    // The drive folder nearest the host root decides: "/srv/x/drive_c/VOR/BIN/" gives "/srv/x".
    if (part.size() == 7 && part.compare(0, 6, "drive_") == 0) return path.empty() ? "/" : path;
    path += "/" + part;
  }
  if (const char* env = std::getenv("WZ_SUITE_ROOT"); env && *env) return env;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.wzsuite";
}

// Appends one component to a host folder, taking an existing entry of another case when there is
// no exact one.
std::string Append(const std::string& folder, const std::string& name) {
  // The folder must not be empty, because back() needs a character.
  const std::string exact = folder + (folder.back() == '/' ? "" : "/") + name;
  struct stat sb;
  if (::lstat(exact.c_str(), &sb) == 0) return exact;
  if (DIR* d = ::opendir(folder.c_str())) {
    std::string found;
    while (dirent* e = ::readdir(d)) {
      if (SameText(e->d_name, name)) {
        found = e->d_name;
        break;
      }
    }
    ::closedir(d);
    if (!found.empty()) return folder + (folder.back() == '/' ? "" : "/") + found;
  }
  // A name not on the disk yet is kept as given, so the result can also serve to create it.
  return exact;
}

}  // namespace

std::string LibraryFolder() {
  const std::string folder = wz::outside::BesideLibrary(reinterpret_cast<const void*>(&LibraryFolder), "");
  return folder.empty() ? std::string("./") : folder;
}

std::optional<std::string> Setting(const std::string& section, const std::string& key) {
  std::ifstream in(LibraryFolder() + "VORNRV.ini");
  std::string line;
  std::string current;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      current = Trim(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || !SameText(current, section)) continue;
    // The first match ends the search, even when the section appears again further down.
    if (SameText(Trim(line.substr(0, eq)), key)) return Trim(line.substr(eq + 1));
  }
  return std::nullopt;
}

int32_t FailureCode(const char* entryPoint) {
  const std::optional<std::string> code = Setting("Fail", entryPoint);
  // Text without a leading number gives 0, the same as no entry.
  return code ? static_cast<int32_t>(std::strtol(code->c_str(), nullptr, 10)) : 0;
}

std::string ToHostPath(const std::string& windowsPath) {
  if (windowsPath.empty() || windowsPath[0] == '/') return windowsPath;
  std::string folder;
  std::string rest;
  if (windowsPath.size() >= 2 && windowsPath[1] == ':') {
    // Setting this bit lowers an ASCII letter, "C" to "c"; the range check then rejects what is
    // not a letter.
    const char drive = static_cast<char>(windowsPath[0] | 0x20);
    if (drive < 'a' || drive > 'z') return std::string();
    // Drive Z is the host's root: "Z:\tmp" becomes "/tmp".
    folder = drive == 'z' ? std::string("/") : SuiteRoot() + "/drive_" + drive;
    rest = windowsPath.substr(2);
  } else if (windowsPath.rfind("\\\\", 0) == 0) {
    folder = SuiteRoot() + "/unc";
    rest = windowsPath.substr(2);
  } else {
    return std::string();  // a relative path names no store
  }
  for (const std::string& part : Split(rest, "\\/")) {
    if (part == ".") continue;
    // One such component refuses the whole path. The empty result is the sign of refusal, which
    // callers must test for.
    if (part == "..") return std::string();  // a store never lies above the folder it names
    folder = Append(folder, part);
  }
  return folder;
}

std::string ToUtf8(const char16_t* text) { return text ? wz::ToUtf8(std::u16string_view(text)) : std::string(); }

}  // namespace vornrv
