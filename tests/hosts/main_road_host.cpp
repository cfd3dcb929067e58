// A host linked with the library (not loaded with dlopen), as a payroll program is: the loader
// must find the library by its SONAME when the host starts. In the suite that wzsuite prepared it
// lets the schema updater beside the library make the common database and a sample company, opens
// the company, asks for its folder and sets its update flag for the link system, registers an
// employee and reads it back, lists the heads, searches a town (the
// search writes TOWN.CSV into the program folder's Tmp folder), closes and shuts the library down.
//
//   main_road_host PROGRAM-FOLDER     (the program folder's host path; $WZ_SUITE_ROOT names the suite)
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "wzeinfo/company_exports.h"
#include "wzeinfo/master_exports.h"
#include "wzeinfo/schema_updater.h"
#include "wzeinfo/staff_exports.h"

namespace {

constexpr int32_t kCompany = 1;
constexpr const char16_t* kProgramFolder = u"C:\\VOR\\WZ2W";

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

template <std::size_t N>
void SetText(char16_t (&field)[N], const std::u16string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1) * sizeof(char16_t));
}

// The schema updater lies beside the library, wherever the loader found that.
void MakeCompany() {
  Dl_info info{};
  Check(::dladdr(reinterpret_cast<void*>(&WZ_OPENDB), &info) != 0 && info.dli_fname, "where is the library?");
  const std::string updaterFile = std::filesystem::path(info.dli_fname).parent_path() / "WZ2DBUPD.DLL";
  void* updater = ::dlopen(updaterFile.c_str(), RTLD_NOW | RTLD_LOCAL);
  Check(updater != nullptr, "cannot load " + updaterFile);
  auto createCom = reinterpret_cast<decltype(&Wz2CreateComDB)>(::dlsym(updater, "Wz2CreateComDB"));
  auto createCompany = reinterpret_cast<decltype(&Wz2CreateCompany)>(::dlsym(updater, "Wz2CreateCompany"));
  Check(createCom && createCom(kProgramFolder), "the common database could not be made");
  Check(createCompany && createCompany(kProgramFolder, kCompany, u"見本商事株式会社", 1),
        "the sample company could not be made");
  ::dlclose(updater);
  std::printf("library %s\n", info.dli_fname);
}

void Run(const std::string& programFolder) {
  MakeCompany();
  WZ_OPENDB(kCompany, 0);
  Check(WZ_ISDBOPEN(), "the company did not open");

  // The link system's files: the company's folder as KDN_CL.INI names it, its update flag in KDN_DB.INI.
  char16_t path[WZ_PATH_CAPACITY] = {};
  char16_t* out = path;
  WZ_GETDBPATH(kCompany, &out);
  Check(std::u16string(path) == std::u16string(kProgramFolder) + u"\\DB\\001", "the company's folder is not known");
  WZ_SETNEEDUPDATE(kCompany);
  Check(WZ_ISNEEDUPDATE(kCompany), "the link system's update flag did not keep");

  wz::TWZ_STAFF_Rec rec;
  std::memset(&rec, 0, sizeof rec);
  rec.MemNo = WZSTAFF_GETNEWSTAFFCODE();
  rec.SaSysID = rec.BoSysID = rec.BukaID = 1;
  SetText(rec.Name, u"山田 太郎");
  rec.Birthday = 19850412;
  Check(WZSTAFF_UPDATESTFKIHON(&rec), "the employee was not registered");
  wz::TWZ_STAFF_Rec back;
  Check(WZSTAFF_GETSTAFFREC(rec.ID, &back) && std::u16string(back.Name) == u"山田 太郎", "the employee did not read back");
  wz::TKDN_List heads(sizeof(wz::TWZ_StaffHead_Rec));
  WZSTAFF_GETSTAFFHEADLIST(wz::WZ_STAFF_ALL, &heads);
  Check(heads.Count() == 1, "the head list does not hold the employee");
  std::printf("employee %d registered and listed\n", back.MemNo);

  wz::TKDN_List towns(sizeof(wz::TWZ_TOWN_Rec));
  WZSTAFF_GETSEARCHTOWNLIST(u"東京都千代田区", u"千代田１－１", &towns);
  Check(towns.Count() == 1 && static_cast<wz::TWZ_TOWN_Rec*>(towns.Items(0))->CD == 13101, "the town was not found");
  Check(std::filesystem::exists(programFolder + "/Tmp/TOWN.CSV"), "no TOWN.CSV in the program folder's Tmp folder");
  std::printf("town search wrote TOWN.CSV\n");

  WZ_CLOSEDB();
  WZ_FINALKANYO();
  Shutdown();
  std::printf("main road done\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc != 2) {
    std::fputs("usage: main_road_host PROGRAM-FOLDER\n", stderr);
    return 2;
  }
  try {
    Run(argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "main_road_host: %s\n", e.what());
    return 1;
  }
}
