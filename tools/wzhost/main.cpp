// Sample host: the main road of a payroll program through the library's exports, in a suite that
// wzsuite has prepared: the schema updater makes a common database and a sample company, then the
// host opens the company, registers two employees, closes a pay date, changes one employee, lists
// the heads, shows one record, closes and shuts down. Built from the public headers alone; the
// library and the updater are the copies in the suite's program folder, loaded with dlopen.
//
//   wzhost PROGRAM-FOLDER     (the program folder's path on this machine; $WZ_SUITE_ROOT names the suite)
//   wzhost --help
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "wzeinfo/company_exports.h"
#include "wzeinfo/schema_updater.h"
#include "wzeinfo/ss_date.h"
#include "wzeinfo/staff_exports.h"

namespace {

using wz::TKDN_List;
using wz::TWZ_STAFF_Rec;
using wz::TWZ_StaffHead_Rec;

constexpr int32_t kCompany = 1;
// The program folder as the suite names it.
constexpr const char16_t* kProgramFolder = u"C:\\VOR\\WZ2W";

// Holds one dlopen handle for its own lifetime. Function pointers obtained from Get do not keep
// the library loaded, so they must not be called once the Module is gone.
class Module {
public:
  // RTLD_NOW resolves undefined functions at load time, so a missing one fails here and not at
  // some later call. RTLD_LOCAL keeps the symbols from serving libraries loaded afterwards. When
  // the constructor throws, the destructor does not run, so dlclose never gets the null handle.
  explicit Module(const std::string& path) : FHandle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!FHandle) throw std::runtime_error(std::string("cannot load ") + path + ": " + ::dlerror());
  }
  ~Module() { ::dlclose(FHandle); }
  template <class F>
  F Get(const char* name) const {
    // The cast takes the caller's word for F: dlsym knows only the name, so a signature that
    // differs from the export compiles but gives undefined behaviour when called.
    auto f = reinterpret_cast<F>(::dlsym(FHandle, name));
    if (!f) throw std::runtime_error(std::string("missing entry point ") + name);
    return f;
  }

private:
  void* FHandle;
};

// Turns UTF-16 into UTF-8 for printf. A surrogate pair is first joined into one code point, and
// the ++i inside that step consumes its second half. For example D842 DFB7 becomes 10000 + (42 <<
// 10) + 3B7 = 20BB7 in hex, written as the four bytes F0 A0 AE B7.
std::string U8(std::u16string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
// A null pointer gives an empty string, as a string_view must not be built from null.
std::string U8(const char16_t* s) { return U8(s ? std::u16string_view(s) : std::u16string_view()); }

// Copies at most N - 1 characters into a zeroed field, so the text is always terminated and longer
// text is cut. Clearing the whole field first also leaves no tail of an earlier, longer value,
// which matters when Run overwrites a record it has read.
template <std::size_t N>
void SetText(char16_t (&field)[N], const std::u16string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1) * sizeof(char16_t));
}

// Splits a date held as the decimal number yyyymmdd: 20190501 / 10000 is 2019, 20190501 / 100 %
// 100 is 5 and 20190501 % 100 is 1, giving "2019-05-01". Zero means no date.
std::string Date(int32_t ymd) {
  if (ymd == 0) return "-";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return buf;
}

// Raw counts ten-thousandths, so 80000 prints as "8.0000". The no-value marker is tested first, or
// it would be printed as a number.
std::string Hours(wz::TWzCurrency v) {
  if (v.Raw == wz::kNoValueCurr.Raw) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%04lld", static_cast<long long>(v.Raw / 10000),
                static_cast<long long>(v.Raw % 10000));
  return buf;
}

TWZ_STAFF_Rec Employee(int32_t code, const std::u16string& name, const std::u16string& kana, int16_t sex,
                       int32_t birthday, const std::u16string& address) {
  TWZ_STAFF_Rec rec;
  // Zeroes the padding and every field not assigned below, so no stray stack bytes reach the
  // library.
  std::memset(&rec, 0, sizeof rec);
  // Values the host has not set stay without a value.
  rec.ID = 0;
  rec.MemNo = code;
  rec.SaSysID = 1;
  rec.BoSysID = 1;
  rec.BukaID = 1;
  SetText(rec.Name, name);
  SetText(rec.Kana, kana);
  // substr(0, 1) yields an empty string for an empty kana, so no length test is needed.
  SetText(rec.Initial, kana.substr(0, 1));
  rec.Sex = sex;
  rec.Birthday = birthday;
  rec.NyushaDate = 20190501;
  SetText(rec.AddressNo, u"100-0001");
  SetText(rec.Address1, address);
  SetText(rec.Tel1, u"03");
  SetText(rec.Tel2, u"1234");
  SetText(rec.Tel3, u"5678");
  // Written in ten-thousandths, as Hours reads them: 20 days here and 8 hours on the next line.
  rec.ShoteiDay.Raw = 200000;
  rec.ShoteiTime.Raw = 80000;
  rec.HoushuGetugaku = 300000;
  return rec;
}

void PrintRecord(const TWZ_STAFF_Rec& r) {
  // The largest 32-bit value in ExtractNo marks the row as current; any other value is shown as an
  // earlier row.
  std::printf("  ID %d, generation %d (current row: %s)\n", r.ID, r.BeginNo, r.ExtractNo == 2147483647 ? "yes" : "no");
  std::printf("  社員コード   %d\n", r.MemNo);
  std::printf("  氏名         %s (%s)\n", U8(r.Name).c_str(), U8(r.Kana).c_str());
  std::printf("  性別         %s\n", r.Sex == 0 ? "男" : r.Sex == 1 ? "女" : "-");
  std::printf("  生年月日     %s\n", Date(r.Birthday).c_str());
  std::printf("  入社年月日   %s\n", Date(r.NyushaDate).c_str());
  std::printf("  住所         〒%s %s %s\n", U8(r.AddressNo).c_str(), U8(r.Address1).c_str(), U8(r.Address2).c_str());
  std::printf("  電話         %s-%s-%s\n", U8(r.Tel1).c_str(), U8(r.Tel2).c_str(), U8(r.Tel3).c_str());
  std::printf("  部門ID %d, 給与体系ID %d, 賞与体系ID %d\n", r.BukaID, r.SaSysID, r.BoSysID);
  std::printf("  所定日数 %s, 所定時間 %s, 報酬月額 %d\n", Hours(r.ShoteiDay).c_str(), Hours(r.ShoteiTime).c_str(),
              r.HoushuGetugaku);
}

// Runs the whole scenario in a fixed order, because each step uses what the one before it left:
// the databases must exist before the company is opened, and the employees before they are
// changed. The load, entry-point and creation failures it detects leave as exceptions for main to
// report.
int Run(const std::string& programFolder) {
  Module updater(programFolder + "/WZ2DBUPD.DLL");
  // decltype takes the signature from the public header without evaluating the name, so the host
  // needs no link to the updater.
  if (!updater.Get<decltype(&Wz2CreateComDB)>("Wz2CreateComDB")(kProgramFolder))
    throw std::runtime_error("the common database could not be created");
  if (!updater.Get<decltype(&Wz2CreateCompany)>("Wz2CreateCompany")(kProgramFolder, kCompany, u"見本商事株式会社", 1))
    throw std::runtime_error("the sample company could not be created");
  std::printf("Created the common database and sample company %03d.\n", kCompany);

  Module lib(programFolder + "/libwzeinfo.so");
  // These signatures are written out by hand, so they must be kept in step with the library's
  // exports. Looking them all up here makes a missing export stop the run before the company is
  // opened.
  auto openDB = lib.Get<void (*)(int32_t, int32_t)>("WZ_OPENDB");
  auto closeDB = lib.Get<void (*)()>("WZ_CLOSEDB");
  auto finalKanyo = lib.Get<void (*)()>("WZ_FINALKANYO");
  auto shutdown = lib.Get<void (*)()>("Shutdown");
  auto kanyoRec = lib.Get<bool (*)(int32_t, wz::TWZ_Kanyo_Rec*)>("WZ_GETKANYOREC");
  auto currentYear = lib.Get<wz::TssDate* (*)()>("WZ_CURRENTYEAR");
  auto newCode = lib.Get<int32_t (*)()>("WZSTAFF_GETNEWSTAFFCODE");
  auto updateKihon = lib.Get<bool (*)(TWZ_STAFF_Rec*)>("WZSTAFF_UPDATESTFKIHON");
  auto updateHead = lib.Get<bool (*)(const TWZ_STAFF_Rec*)>("WZSTAFF_UPDATESTAFFREC");
  auto getRec = lib.Get<bool (*)(int32_t, TWZ_STAFF_Rec*)>("WZSTAFF_GETSTAFFREC");
  auto headList = lib.Get<void (*)(wz::TWZ_StaffAP, TKDN_List*)>("WZSTAFF_GETSTAFFHEADLIST");
  auto count = lib.Get<int32_t (*)(wz::TWZ_StaffAP)>("WZSTAFF_GETCOUNTSTAFF");

  openDB(kCompany, 0);
  // Zeroed so that the line printed below has defined fields to read.
  wz::TWZ_Kanyo_Rec kanyo{};
  kanyoRec(kCompany, &kanyo);
  std::printf("Opened company %03d %s", kanyo.Code, U8(kanyo.Name).c_str());
  // The era and year are printed only when there is a year object and its year is above zero.
  if (wz::TssDate* year = currentYear(); year != nullptr && year->YYYY() > 0)
    std::printf(", processing year %s%d年 (%d)", U8(year->NengoString()).c_str(), year->YY(), year->YYYY());
  std::printf(".\n");

  TWZ_STAFF_Rec first = Employee(newCode(), u"山田 太郎", u"ヤマダ タロウ", 0, 19850412, u"東京都千代田区千代田1-1");
  // The record is passed by a pointer that is not const: ID goes in as 0 and is read back from the
  // same record afterwards. The second employee's ID is the key for both getRec calls below.
  updateKihon(&first);
  std::printf("Registered employee %d (code %d) as ID %d.\n", 1, first.MemNo, first.ID);
  TWZ_STAFF_Rec second = Employee(newCode(), u"佐藤 花子", u"サトウ ハナコ", 1, 19920730, u"東京都港区芝公園4-2-8");
  updateKihon(&second);
  std::printf("Registered employee %d (code %d) as ID %d.\n", 2, second.MemNo, second.ID);

  // Comes between registering and changing, so that the change below falls after a closed pay
  // date; the host then reports a new current row with the earlier one kept.
  const int32_t renew = updater.Get<decltype(&Wz2ClosePayDate)>("Wz2ClosePayDate")(kProgramFolder, kCompany);
  std::printf("Closed the open salary pay date: the renew number is now %d.\n", renew);

  TWZ_STAFF_Rec changed;
  // Reads the full record before editing it, so the fields not touched here go back with the
  // values they had.
  getRec(second.ID, &changed);
  SetText(changed.Address1, u"大阪府大阪市北区梅田3-1-1");
  SetText(changed.Tel1, u"06");
  updateHead(&changed);
  TWZ_STAFF_Rec after;
  // Reads the row again because updateHead takes a const record and cannot hand back the new
  // BeginNo through it.
  getRec(second.ID, &after);
  std::printf("Changed employee ID %d: its current row now begins in generation %d, the earlier one is kept.\n",
              after.ID, after.BeginNo);

  // The list is told the size of one item, which must match the type its items are cast to in the
  // loop.
  TKDN_List heads(sizeof(TWZ_StaffHead_Rec));
  headList(wz::WZ_STAFF_ALL, &heads);
  std::printf("Head list (%d employees):\n", count(wz::WZ_STAFF_ALL));
  for (int32_t i = 0; i < heads.Count(); ++i) {
    const auto* h = static_cast<const TWZ_StaffHead_Rec*>(heads.Items(i));
    std::printf("  %6d  %-16s %-20s 部門 %d %s  給与体系 %d %s\n", h->MemNo, U8(h->Name).c_str(), U8(h->Kana).c_str(),
                h->BukaCD, U8(h->BukaName).c_str(), h->SaSysCD, U8(h->SaSysName).c_str());
  }

  std::printf("Employee record of ID %d:\n", after.ID);
  PrintRecord(after);

  // These calls need the library still loaded. On return the modules are unloaded in reverse
  // order, the library before the updater.
  closeDB();
  finalKanyo();
  shutdown();
  std::printf("Closed the company and shut the library down.\n");
  return 0;
}

}  // namespace

constexpr const char* kUsage =
    "usage: wzhost PROGRAM-FOLDER\n"
    "Runs the main road of a payroll program in the suite that $WZ_SUITE_ROOT names (wzsuite prepares\n"
    "one and runs this host in it): the schema updater in PROGRAM-FOLDER makes a common database and a\n"
    "sample company, then the host opens the company through the library's exports, registers two\n"
    "employees, closes a pay date, changes one employee, lists the heads, shows one record and shuts\n"
    "the library down.\n"
    "  -h, --help  show this text\n";

int main(int argc, char** argv) {
  // Line buffering makes each finished line appear at once even when the output goes to a pipe or
  // a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Exactly one argument is accepted, and one that starts with a dash is taken for an unknown
  // option. Wrong usage answers 2, a failed run 1.
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    return Run(argv[1]);
  } catch (const std::exception& e) {
    // By now unwinding has unloaded the modules; the text is still valid because the exception
    // holds its own copy of the dlerror message.
    std::fprintf(stderr, "wzhost: %s\n", e.what());
    return 1;
  }
}
