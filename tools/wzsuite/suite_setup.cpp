#include "tools/wzsuite/suite_setup.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/system/common_folder.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"

namespace wzsuite {

using wz::String;

SuiteSetup::SuiteSetup(const std::string& hostRoot, bool withLibrary) {
  std::filesystem::create_directories(hostRoot);
  // The library loaded later finds the same root through the environment.
  ::setenv("WZ_SUITE_ROOT", hostRoot.c_str(), 1);
  wz::PathMapper::SetSuiteRoot(hostRoot);
  wz::PathMapper::SetCurrentFolder(u"C:\\");

  // The folders library stands in the suite's root program folder, where the library looks last.
  Install(BuiltFile(WZ_FOLDER_LIBRARY_FILE), u"C:\\VOR\\VOR3FLDR.DLL");
  wz::TaaCommonFolder::FreeObject();
  wz::TssCommonFolder& folders = *wz::GetCommonFolder();
  const String program = kProgramFolder;
  // Every folder an installation has; the library writes into several (the town list into Tmp).
  for (const String& folder :
       {program, program + u"\\DB", program + u"\\Tmp", program + u"\\Help", folders.BinFolder(),
        folders.DataFolder(), folders.SharedFolder(), folders.TempFolder(), folders.CompanyRootFolder(),
        folders.CompanyRootFolder() + u"\\KDN", folders.MyDocumentsFolder()})
    if (!folder.empty() && !wz::ForceDirectories(folder))
      throw std::runtime_error("cannot make " + wz::PathMapper::ToHost(folder));

  const String shared = folders.SharedFolder();
  Write(shared + u"\\tovra.ini", wz::ToAnsi(String(u"[WZ2W]\r\nVersion=202008A\r\nAppDir=") + program +
                                            u"\r\nExeName=" + program + u"\\WZ2W.exe\r\n"));
  Write(program + u"\\WZ2W.exe", "");
  // "_version.vor": eleven UTF-16 characters, the year and month then the release.
  char16_t version[11] = {};
  std::memcpy(version, u"202008A", 7 * sizeof(char16_t));
  Write(program + u"\\_version.vor", std::string(reinterpret_cast<const char*>(version), 22));
  if (withLibrary) {
    Install(WZ_LIBRARY_FILE, program + u"\\libwzeinfo.so");
    // A host linked with the library asks the loader for the SONAME.
    const std::string soname = wz::PathMapper::ToHost(program + u"\\libwzeinfo.so.1");
    std::filesystem::remove(soname);
    std::filesystem::create_symlink("libwzeinfo.so", soname);
    Install(WZ_UPDATER_FILE, program + u"\\WZ2DBUPD.DLL");
  }
  // The vault lies beside the library or the host program, in the program folder. The insurance
  // entry programs lie where the library starts them: beside it, or for an installed library in the
  // suite root's folder "wzeinfo", which stands for its folder.
  Install(BuiltFile(WZ_VAULT_LIBRARY_FILE), program + u"\\VORNRV.dll");
  const String entryFolder = withLibrary ? program : wz::PathMapper::FromHost(wz::PathMapper::SuiteRoot() + "/wzeinfo");
  Install(BuiltFile(WZ_ROUHO_PROGRAM_FILE), entryFolder + u"\\WzRouho.EXE");
  Install(BuiltFile(WZ_KKENPO_PROGRAM_FILE), entryFolder + u"\\WzKKenpo.EXE");
  Install(BuiltFile(WZ_LINK_LIBRARY_FILE), folders.CompanyRootFolder() + u"\\KDN\\KDNINFO.DLL");
  Install(BuiltFile(WZ_RESOURCE_LIBRARY_FILE), folders.BinFolder() + u"\\Vor3ss1.DLL");

  // The era table of the suite, with the present era.
  Write(folders.DataFolder() + u"\\ctrlDate2.VOR",
        wz::ToAnsi(u"1,明治,1868.09.08,M,明\r\n2,大正,1912.07.30,T,大\r\n3,昭和,1926.12.25,S,昭\r\n"
                   u"4,平成,1989.01.08,H,平\r\n5,令和,2019.05.01,R,令\r\n"));

  // The launcher's block with the installed edition: kind 0, the embedded single-company edition.
  FEdition = std::make_unique<wz::TssSharedMemory>(u"WZGCOM_SHAREMEM", 546);
  if (!FEdition->Lock(1000)) throw std::runtime_error("cannot lock WZGCOM_SHAREMEM");
  auto* bytes = static_cast<uint8_t*>(FEdition->Address());
  std::memset(bytes, 0, 546);
  const std::u16string marker = u"WZGCOMISCREATED";
  std::memcpy(bytes, marker.c_str(), (marker.size() + 1) * sizeof(char16_t));
  bytes[32] = 0;
  FEdition->UnLock();
}

SuiteSetup::~SuiteSetup() = default;

std::string SuiteSetup::ProgramFolder() const { return wz::PathMapper::ToHost(kProgramFolder); }

std::string SuiteSetup::LibraryCopy() const {
  return wz::PathMapper::ToHost(String(kProgramFolder) + u"\\libwzeinfo.so");
}

std::string SuiteSetup::UpdaterCopy() const {
  return wz::PathMapper::ToHost(String(kProgramFolder) + u"\\WZ2DBUPD.DLL");
}

std::string SuiteSetup::BuiltFile(const std::string& buildPath) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = self.parent_path() / std::filesystem::path(buildPath).filename();
    if (std::filesystem::exists(beside, ec)) return beside.string();
  }
  return buildPath;
}

void SuiteSetup::Install(const std::string& hostSource, const String& windowsPath) {
  const std::filesystem::path target = wz::PathMapper::ToHost(windowsPath);
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::copy_file(hostSource, target, std::filesystem::copy_options::overwrite_existing);
}

void SuiteSetup::Write(const String& windowsPath, const std::string& bytes) {
  const std::filesystem::path target = wz::PathMapper::ToHost(windowsPath);
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + target.string());
}

}  // namespace wzsuite
