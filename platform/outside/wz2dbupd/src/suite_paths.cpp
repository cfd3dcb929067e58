/*
 * Derives the suite's folder, database paths and version text from the updater's location. A
 * library folder is first reduced to the program folder, and the other functions append fixed
 * subpaths to that. The version text reads up to two version files and keeps the later one.
 */
#include "platform/outside/wz2dbupd/src/suite_paths.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "platform/win/path_mapper.h"

namespace wz::dbupd {
namespace {

struct TVersion {
  int Year = 0;
  int Month = 0;
  std::string Release;
  // Orders by year, then month, then release text. The tuple holds references, so it must not
  // outlive this TVersion.
  auto Key() const { return std::tie(Year, Month, Release); }
};

// The first 11 of the file's 22 bytes hold "yyyymm" and the release, up to a zero byte.
std::optional<TVersion> ReadVersionFile(const String& folder) {
  std::ifstream in(PathMapper::ToHost(folder + u"\\_version.vor"), std::ios::binary);
  if (!in) return std::nullopt;
  char buf[11] = {};
  in.read(buf, sizeof buf);
  std::string text(buf, static_cast<size_t>(in.gcount()));
  if (auto z = text.find('\0'); z != std::string::npos) text.resize(z);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  // A file that opens but holds no full "yyyymm" gives year 0, which ProgramVersionText turns into
  // an empty text.
  if (text.size() <= 5) return TVersion{};
  TVersion v;
  v.Year = std::stoi(text.substr(0, 4));
  v.Month = std::stoi(text.substr(4, 2));
  if (text.size() > 6) v.Release = text.substr(6);
  return v;
}

}  // namespace

String ProgramFolder(const String& libraryFolder) {
  String folder = PathMapper::Normalize(libraryFolder);
  const String sub = u"\\NENPRG";
  for (size_t i = 0; i + sub.size() <= folder.size();) {
    if (SamePathText(std::u16string_view(folder).substr(i, sub.size()), sub)) {
      // After an erase, i stays put, because the text that moved up has not been compared yet.
      folder.erase(i, sub.size());
    } else {
      ++i;
    }
  }
  while (folder.size() > 3 && folder.back() == u'\\') folder.pop_back();
  return folder;
}

String CommonDBPath(const String& programFolder) { return programFolder + u"\\DB\\WZCOM.QDB"; }

String CompanyDBPath(const String& programFolder, int companyCode) {
  if (companyCode < 0 || companyCode > 32767) {
    // The range check also bounds the text: five digits and the terminator fit in code[8]. 7 gives
    // "007", 1234 stays "1234".
    throw std::out_of_range("company code " + std::to_string(companyCode) + " is out of range");
  }
  char code[8];
  std::snprintf(code, sizeof code, "%.3d", companyCode);
  String c = FromUtf8(code);
  return programFolder + u"\\DB\\" + c + u"\\WZDT" + c + u".QDB";
}

std::string ProgramVersionText(const String& programFolder) {
  std::optional<TVersion> best = ReadVersionFile(programFolder + u"\\NENPRG");
  std::optional<TVersion> own = ReadVersionFile(programFolder);
  // A missing file loses to an existing one; on equal keys the subfolder's version stays.
  if (own && (!best || best->Key() < own->Key())) best = own;
  if (!best || best->Year == 0) return std::string();
  char head[16];
  std::snprintf(head, sizeof head, "%.4d%.2d", best->Year, best->Month);
  return head + best->Release;
}

}  // namespace wz::dbupd
