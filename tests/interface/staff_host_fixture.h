#pragma once
// A host of the employee exports: the library copy loaded with dlopen, a sample company made by
// the schema updater on real embedded Firebird files, and SQL reads of its tables.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dbaccess/wz_query.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "support/company_suite.h"
#include "wzeinfo/company_exports.h"
#include "wzeinfo/staff_exports.h"

namespace wz::test {

inline constexpr int32_t kCompany = 7;
inline constexpr int32_t MaxLong = 2147483647;
inline constexpr int64_t kNoCurr = static_cast<int64_t>(INT32_MIN) * 10000;
// The sample company's renew number: its pay dates up to November are closed, the last as
// generation 13, so rows written now begin there.
inline constexpr int32_t kSampleRenewNo = 13;

template <std::size_t N>
inline void SetText(char16_t (&field)[N], const std::u16string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1) * sizeof(char16_t));
}

// The library copy with the exports a host of employees uses.
class StaffHost {
public:
  explicit StaffHost(const std::string& path) : FHandle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~StaffHost() {
    if (FHandle) {
      Get<void (*)()>("WZ_CLOSEDB")();
      Get<void (*)()>("Shutdown")();
      ::dlclose(FHandle);
    }
  }
  bool Loaded() const { return FHandle != nullptr; }
  template <class F>
  F Get(const char* name) const {
    auto f = reinterpret_cast<F>(::dlsym(FHandle, name));
    if (f == nullptr) ADD_FAILURE() << "missing export " << name;
    return f;
  }

  void Open(int32_t code) { Get<void (*)(int32_t, int32_t)>("WZ_OPENDB")(code, 0); }
  bool GetStaffRec(int32_t id, TWZ_STAFF_Rec* rec) {
    return Get<bool (*)(int32_t, TWZ_STAFF_Rec*)>("WZSTAFF_GETSTAFFREC")(id, rec);
  }
  bool UpdateStfKihon(TWZ_STAFF_Rec* rec) { return Get<bool (*)(TWZ_STAFF_Rec*)>("WZSTAFF_UPDATESTFKIHON")(rec); }
  bool UpdateStaffRec(const TWZ_STAFF_Rec* rec) {
    return Get<bool (*)(const TWZ_STAFF_Rec*)>("WZSTAFF_UPDATESTAFFREC")(rec);
  }
  bool UpdateStfMemNo(const TWZ_StaffHead_Rec* rec) {
    return Get<bool (*)(const TWZ_StaffHead_Rec*)>("WZSTAFF_UPDATESTFMEMNO")(rec);
  }
  void HeadList(TWZ_StaffAP ap, TKDN_List* list) {
    Get<void (*)(TWZ_StaffAP, TKDN_List*)>("WZSTAFF_GETSTAFFHEADLIST")(ap, list);
  }

private:
  void* FHandle;
};

// An employee in the sample's department and pay system.
inline TWZ_STAFF_Rec SampleEmployee(const std::u16string& name, int32_t code) {
  TWZ_STAFF_Rec rec;
  std::memset(&rec, 0, sizeof rec);
  rec.MemNo = code;
  rec.SaSysID = 1;
  rec.BoSysID = 1;
  rec.BukaID = 1;
  SetText(rec.Name, name);
  SetText(rec.Kana, u"ヤマダ");
  SetText(rec.Tel1, u"03");
  rec.Birthday = 19800401;
  rec.ShoteiTime.Raw = 75000;
  return rec;
}

class StaffExportsTest : public CompanySuiteTest {
protected:
  void SetUp() override {
    CompanySuiteTest::SetUp();
    MakeSuite({{kCompany, u"見本商事", true}});
    FHost = std::make_unique<StaffHost>(LibraryCopy());
    ASSERT_TRUE(FHost->Loaded()) << ::dlerror();
    FHost->Open(kCompany);
  }
  void TearDown() override {
    FHost.reset();
    CompanySuiteTest::TearDown();
  }

  // Closes the earliest open pay date; the new renew number.
  int32_t ClosePayDate() { return CompanySuiteTest::ClosePayDate(kCompany); }

  static TWZ_STAFF_Rec NewEmployee(const std::u16string& name, int32_t code) { return SampleEmployee(name, code); }

  // The first column of every row as integers (NULL as INT32_MIN).
  static std::vector<int64_t> Ints(const String& sql) { return ColumnNumbers(CompanyDB(kCompany), sql); }
  static std::vector<String> Texts(const String& sql) { return ColumnTexts(CompanyDB(kCompany), sql); }

  std::unique_ptr<StaffHost> FHost;
};

}  // namespace wz::test
