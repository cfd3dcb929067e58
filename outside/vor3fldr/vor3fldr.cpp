// The suite's folder library. Each folder comes from "VOR3FLDR.INI" beside the library
// (section [Folders]: Bin, Data, Temp, Shared, CompanyRoot, MyDocuments, AllUsersAppData) or
// from the default layout below; texts are ANSI and stay owned by the library.
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "outside/support/beside_library.h"

#define VOR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Keys are upper case because Setting compares them with the upper-cased names of the file.
// Setting reads this map with at(), which throws for an unknown key, so a new folder needs its
// entry here.
const std::map<std::string, std::string>& Defaults() {
  static const std::map<std::string, std::string> d = {
      {"BIN", "C:\\VOR\\BIN"},
      {"DATA", "C:\\VOR\\COMMON"},
      {"TEMP", "C:\\VOR\\TEMP"},
      {"SHARED", "C:\\VOR\\SHARE"},
      {"COMPANYROOT", "C:\\VOR\\DATA"},
      {"MYDOCUMENTS", "C:\\Users\\Public\\Documents"},
      {"ALLUSERSAPPDATA", "C:\\ProgramData\\VOR"},
  };
  return d;
}

// Changes ASCII letters alone; other ANSI bytes pass unchanged, whatever the locale.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Its own address serves as the anchor, so the folder is that of this library and not of the
// program that loaded it.
std::string SettingsFile() {
  return wz::outside::BesideLibrary(reinterpret_cast<const void*>(&SettingsFile), "VOR3FLDR.INI");
}

struct Answers {
  std::mutex lock;
  std::map<std::string, std::string> held;  // keeps every returned text alive
};

Answers& Held() {
  static Answers a;
  return a;
}

// Reads the file anew on each call, so an edit takes effect at once. The first matching key wins.
// A key that is present but empty, "Temp=", yields the empty text and not the default; that is why
// found is kept apart from value.
std::string Setting(const std::string& key) {
  std::string value;
  bool found = false;
  std::ifstream in(SettingsFile());
  std::string line;
  bool inFolders = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      inFolders = Upper(Trim(line.substr(1, line.size() - 2))) == "FOLDERS";
      continue;
    }
    size_t eq = line.find('=');
    if (!inFolders || eq == std::string::npos || found) continue;
    if (Upper(Trim(line.substr(0, eq))) == key) {
      value = Trim(line.substr(eq + 1));
      found = true;
    }
  }
  return found ? value : Defaults().at(key);
}

// The pointer stays good until the next answer for the same slot, which overwrites the text. Other
// slots do not disturb it, since map nodes stay where they are when entries are added.
const char* Answer(const std::string& slot, const std::string& text) {
  Answers& a = Held();
  std::lock_guard<std::mutex> g(a.lock);
  std::string& kept = a.held[slot];
  kept = text;
  return kept.c_str();
}

const char* Folder(const char* key) { return Answer(key, Setting(key)); }

}  // namespace

VOR_EXPORT const char* VOR_GetBinFolder() { return Folder("BIN"); }
VOR_EXPORT const char* VOR_GetDataFolder() { return Folder("DATA"); }
VOR_EXPORT const char* VOR_GetCompanyRootFolder() { return Folder("COMPANYROOT"); }
VOR_EXPORT const char* VOR_GetMyDocumentsFolder() { return Folder("MYDOCUMENTS"); }

#ifndef VOR3FLDR_BROKEN
VOR_EXPORT const char* VOR_GetSharedFolder() { return Folder("SHARED"); }
VOR_EXPORT const char* VOR_GetTempFolder() { return Folder("TEMP"); }
VOR_EXPORT const char* VOR_GetAllUsersAppDataFolder(const char* addPath) {
  std::string base = Setting("ALLUSERSAPPDATA");
  std::string add = addPath ? addPath : "";
  // With the default base, "Logs" and "\Logs" both give "C:\ProgramData\VOR\Logs"; null or empty
  // text gives the base alone.
  if (!add.empty() && add[0] != '\\') base += '\\';
  return Answer("ALLUSERSAPPDATA", base + add);
}
#else
VOR_EXPORT const char* VOR_GetSharedFolder() { return nullptr; }
#endif
