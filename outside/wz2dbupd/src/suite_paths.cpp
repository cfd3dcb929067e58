/*
 * Works out the suite's folder, derives the database paths from it and reads the program version.
 * The folder comes first, since the other functions append to the string they are given without
 * checking its form.
 */
#include "outside/wz2dbupd/src/suite_paths.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "foundation/environment/installed_programs.h"
#include "foundation/environment/product_context.h"
#include "foundation/environment/program_version.h"
#include "foundation/strings/string_routines.h"
#include "platform/win/current_folder_keeper.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"

namespace wz::dbupd {
namespace {

String WithoutNenprg(String folder) {
  const String sub = u"\\NENPRG";
  for (size_t i = 0; i + sub.size() <= folder.size();) {
    if (SamePathText(std::u16string_view(folder).substr(i, sub.size()), sub)) {
      folder.erase(i, sub.size());
    } else {
      // Advances only without a match: after an erase the text that moved up to i is tested too,
      // so "C:\A\NENPRG\NENPRG" ends as "C:\A".
      ++i;
    }
  }
  return folder;
}

}  // namespace

String ProgramFolder(const String& libraryFolder) {
  TaaAppInfo info;
  info.SetProgramID(GetEditionCode());
  String folder = info.AppDir();
  if (folder.empty()) folder = libraryFolder;
  // Trailing backslashes go because the path functions add their own; up to 3 characters stay, so
  // "C:\" remains a root.
  folder = PathMapper::Normalize(WithoutNenprg(folder));
  while (folder.size() > 3 && folder.back() == u'\\') folder.pop_back();
  return folder;
}

String CommonDBPath(const String& programFolder) { return programFolder + u"\\DB\\WZCOM.QDB"; }

String CompanyDBPath(const String& programFolder, int companyCode) {
  // The upper limit is the largest int16_t, so the cast below keeps the value.
  if (companyCode < 0 || companyCode > 32767) {
    throw std::out_of_range("company code " + std::to_string(companyCode) + " is out of range");
  }
  return programFolder + u"\\DB\\" + ZeroPadIntToStr(companyCode, 3) + u"\\" +
         GetCompanyDBFileName(static_cast<int16_t>(companyCode));
}

// The version file is read from the current folder; the caller's current folder comes back.
std::string ProgramVersionText(const String& programFolder) {
  TCurrentFolderKeeper keep;
  TaaAppInfo info;
  std::optional<TaaVersion> version;
  const String nenprg = programFolder + u"\\NENPRG";
  if (DirectoryExists(nenprg)) {
    PathMapper::SetCurrentFolder(nenprg);
    // Copied, because the same info object is asked again for the other folder.
    version = info.MyVersion();
  }
  PathMapper::SetCurrentFolder(programFolder);
  const TaaVersion& own = info.MyVersion();
  // On a tie the version from NENPRG stays.
  if (!version || version->Compare(own) < 0) version = own;
  if (!version->IsGoodVersion()) return std::string();
  char head[16];
  // Year 2021 and month 4 give "202104", then the release text follows.
  std::snprintf(head, sizeof head, "%.4d%.2d", version->VersionYYYY(), version->VersionMM());
  return head + ToUtf8(version->ReleaseNo());
}

}  // namespace wz::dbupd
