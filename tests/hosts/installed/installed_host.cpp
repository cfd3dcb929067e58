// Opens a company, registers an employee and reads it back, reads the company's year from the
// library's date object and hands it one of its own, then opens a company whose database is gone
// and catches the library's database error by its type.
//
//   installed_host COMPANY MISSING-COMPANY     (the suite: $WZ_SUITE_ROOT)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wzeinfo/company_exports.h"
#include "wzeinfo/errors.h"
#include "wzeinfo/staff_exports.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int32_t company = std::atoi(argv[1]), missing = std::atoi(argv[2]);
  WZ_OPENDB(company, 0);
  if (!WZ_ISDBOPEN()) {
    std::fprintf(stderr, "installed_host: the company did not open\n");
    return 1;
  }
  wz::TWZ_STAFF_Rec rec;
  std::memset(&rec, 0, sizeof rec);
  rec.ID = -1;
  rec.MemNo = 4711;
  rec.SaSysID = rec.BoSysID = rec.BukaID = 1;
  const std::u16string name = u"外部";
  std::memcpy(rec.Name, name.c_str(), (name.size() + 1) * sizeof(char16_t));
  rec.Birthday = 19800401;
  if (!WZSTAFF_UPDATESTFKIHON(&rec)) return 1;
  wz::TWZ_STAFF_Rec back;
  if (!WZSTAFF_GETSTAFFREC(rec.ID, &back) || back.MemNo != 4711 || std::u16string(back.Name) != name) {
    std::fprintf(stderr, "installed_host: the employee did not read back\n");
    return 1;
  }
  std::printf("employee %d read back\n", back.MemNo);
  const wz::TssDate* year = WZ_CURRENTYEAR();
  if (year == nullptr || year->YYYY() < 2000 || year->IsEmpty()) {
    std::fprintf(stderr, "installed_host: the company's year does not read\n");
    return 1;
  }
  std::printf("company year %d\n", year->YYYY());
  wz::TssDate retired = wz::TssDate::CreateFromSeireki(2020, 3, 31);
  if (retired.SeirekiINT() != 20200331 || WZ_ISEXISTREINREC(rec.ID, &retired)) {
    std::fprintf(stderr, "installed_host: a date of the host's own was not taken\n");
    return 1;
  }
  WZ_CLOSEDB();
  WZ_FINALKANYO();
  try {
    WZ_OPENDB(missing, 0);
    std::fprintf(stderr, "installed_host: a company without its database opened\n");
    return 1;
  } catch (const wz::EDatabaseError& e) {
    std::printf("caught wz::EDatabaseError: %s\n", e.what());
  }
  Shutdown();
  return 0;
}
