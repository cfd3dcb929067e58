// The updater as the library loads it: dlopen of "WZ2DBUPD.DLL", entry points by name, databases
// in a suite root of the test's own.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "outside/wz2dbupd/src/fb_schema_database.h"
#include "outside/wz2dbupd/src/schema_runner.h"
#include "support/suite_root.h"

namespace wz::dbupd {
namespace {

using UpdateComFn = uint8_t (*)(const char16_t*);
using UpdateFn = uint8_t (*)(const char16_t*, int32_t);
using CreateCompanyFn = uint8_t (*)(const char16_t*, int32_t, const char16_t*, uint8_t);
using ClosePayDateFn = int32_t (*)(const char16_t*, int32_t);

constexpr const char16_t* kProgram = u"C:\\VOR\\WZ2W";
constexpr const char16_t* kLibraryFolder = u"C:\\VOR\\WZ2W\\NENPRG\\";

class UpdaterEntryPoints : public test::SuiteRootTest {
protected:
  void SetUp() override {
    SuiteRootTest::SetUp();
    // The updater keeps a path mapper of its own; the environment gives it the same suite root.
    setenv("WZ_SUITE_ROOT", Root().c_str(), 1);
    WriteVersion(u"C:\\VOR\\WZ2W\\_version.vor", "202008A");
    MakeFolder(kLibraryFolder);
    lib_ = dlopen(WZ_BINARY_DIR "/outside/wz2dbupd/WZ2DBUPD.DLL", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib_, nullptr) << dlerror();
    updateCom_ = reinterpret_cast<UpdateComFn>(dlsym(lib_, "Wz2UpdateComDBVer"));
    update_ = reinterpret_cast<UpdateFn>(dlsym(lib_, "Wz2UpdateDBVer"));
    create_ = reinterpret_cast<CreateCompanyFn>(dlsym(lib_, "Wz2CreateCompany"));
    close_ = reinterpret_cast<ClosePayDateFn>(dlsym(lib_, "Wz2ClosePayDate"));
    ASSERT_TRUE(updateCom_ && update_ && create_ && close_ && dlsym(lib_, "Shutdown"));
  }
  void TearDown() override {
    if (lib_) dlclose(lib_);
    unsetenv("WZ_SUITE_ROOT");
    SuiteRootTest::TearDown();
  }

  // "_version.vor": eleven UTF-16 characters, zero-filled.
  void WriteVersion(const String& path, const std::string& version) {
    std::string bytes;
    for (char c : version) bytes += std::string{c, '\0'};
    bytes.resize(22, '\0');
    WriteFile(path, bytes);
  }

  std::string One(const String& db, const std::string& sql) {
    TFbSchemaDatabase d(db, false);
    auto rows = d.Column(sql);
    return rows.empty() ? "<none>" : rows.front();
  }

  static String Company(int code) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "C:\\VOR\\WZ2W\\DB\\%.3d\\WZDT%.3d.QDB", code, code);
    return FromUtf8(buf);
  }
  static String Common() { return u"C:\\VOR\\WZ2W\\DB\\WZCOM.QDB"; }

  void* lib_ = nullptr;
  UpdateComFn updateCom_ = nullptr;
  UpdateFn update_ = nullptr;
  CreateCompanyFn create_ = nullptr;
  ClosePayDateFn close_ = nullptr;
};

TEST_F(UpdaterEntryPoints, CommonDatabaseIsCreatedWhereTheSuiteKeepsIt) {
  EXPECT_NE(updateCom_(kLibraryFolder), 0);
  EXPECT_TRUE(FileExists(Common()));
  EXPECT_EQ(One(Common(), "SELECT COUNT(*) FROM KANYOTBL"), "0");
  // Running again finds nothing to apply and still answers current.
  EXPECT_NE(updateCom_(kLibraryFolder), 0);
}

TEST_F(UpdaterEntryPoints, CreatedCompanyIsListedNamedAndAtTheProgramVersion) {
  ASSERT_NE(create_(kLibraryFolder, 7, u"株式会社サンプル", 0), 0);
  EXPECT_EQ(One(Common(), "SELECT PATH FROM KANYOTBL WHERE KANYOCD = 7"), ToUtf8(Company(7)));
  EXPECT_EQ(One(Company(7), "SELECT NAME || '/' || DATAVER FROM KANYO WHERE EXTRACTNO = 2147483647"),
            "株式会社サンプル/202008A");
  EXPECT_EQ(update_(kLibraryFolder, 7), 0);
  // A second company beside it; the first file is not created twice.
  EXPECT_NE(create_(kLibraryFolder, 8, u"二社目", 1), 0);
  EXPECT_EQ(create_(kLibraryFolder, 7, u"again", 0), 0);
  EXPECT_EQ(One(Common(), "SELECT COUNT(*) FROM KANYOTBL"), "2");
}

TEST_F(UpdaterEntryPoints, UpgradeFromAnOlderDataVersionAppliesTheMissingScripts) {
  ASSERT_NE(create_(kLibraryFolder, 3, u"旧版", 0), 0);
  {
    // A database of an older program: without the system tables and at an older version.
    TFbSchemaDatabase db(Company(3), false);
    for (const char* t : {"SYSCTRL", "WEBINFO", "USEVORQA", "NENVER", "DB_CONVERTLOG"}) {
      db.Exec(std::string("DROP TABLE ") + t);
    }
    db.Exec("DELETE FROM DBUPD_SCRIPT WHERE NAME = 'company/0009_system.sql'");
    SetDataVersion(db, "201901");
  }
  WriteVersion(u"C:\\VOR\\WZ2W\\NENPRG\\_version.vor", "202104B");
  EXPECT_EQ(update_(kLibraryFolder, 3), 0);
  EXPECT_EQ(One(Company(3), "SELECT DATAVER FROM KANYO WHERE EXTRACTNO = 2147483647"), "202104B");
  EXPECT_EQ(One(Company(3), "SELECT ISSHAHOADJUST FROM SYSCTRL WHERE RECNO = 1"), "1");
  EXPECT_EQ(One(Company(3), "SELECT CAT_PROC FROM DB_CONVERTLOG"), "99");
}

TEST_F(UpdaterEntryPoints, FailMarkerFailsTheNextCompanyUpgradeOnly) {
  ASSERT_NE(create_(kLibraryFolder, 5, u"x", 0), 0);
  WriteFile(u"C:\\VOR\\WZ2W\\NENPRG\\WZ2DBUPD.FAIL", "");
  EXPECT_EQ(update_(kLibraryFolder, 5), 1);
  EXPECT_FALSE(FileExists(u"C:\\VOR\\WZ2W\\NENPRG\\WZ2DBUPD.FAIL"));
  EXPECT_EQ(update_(kLibraryFolder, 5), 0);
}

TEST_F(UpdaterEntryPoints, CompanyMissingFromTheListFails) {
  ASSERT_NE(updateCom_(kLibraryFolder), 0);
  EXPECT_EQ(update_(kLibraryFolder, 9), 1);
  EXPECT_EQ(close_(kLibraryFolder, 9), -1);
}

TEST_F(UpdaterEntryPoints, ClosingPayDatesMovesTheRenewNumberPastEachGeneration) {
  // The sample's renew number is 13; December's salary pay date (ID 12) is the open one.
  ASSERT_NE(create_(kLibraryFolder, 2, u"サンプル", 1), 0);
  EXPECT_EQ(close_(kLibraryFolder, 2), 14);
  EXPECT_EQ(close_(kLibraryFolder, 2), 15);
  // Each close opens the pay system's next month (in the next year after December), so one salary
  // pay date stays open.
  EXPECT_EQ(One(Company(2),
                "SELECT LIST(ID || ':' || RENEWNO || ':' || (EXTRACT(YEAR FROM SUPDATE) - EXTRACT(YEAR FROM "
                "SYSTEMYEAR)) || '-' || EXTRACT(MONTH FROM SUPM) || '-' || EXTRACT(DAY FROM SUPDATE)) FROM (SELECT "
                "S.*, K.SYSTEMYEAR FROM SHIKYUBI S, KANYO K WHERE K.EXTRACTNO = 2147483647 AND S.ID >= 12 AND "
                "S.BONUSDIV = '1' ORDER BY S.ID)"),
            "12:14:0-12-25,15:15:1-1-25,16:2147483647:1-2-25");
  // A pay system with another open pay date opens none.
  ASSERT_NE(create_(kLibraryFolder, 3, u"二つ", 0), 0);
  for (const char* id : {"1", "2"})
    TFbSchemaDatabase(Company(3), false)
        .Exec(std::string("INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID) VALUES (") + id + ", '2020-0" +
              id + "-01', '2020-0" + id + "-25', '1', 1)");
  EXPECT_EQ(close_(kLibraryFolder, 3), 2);
  EXPECT_EQ(One(Company(3), "SELECT COUNT(*) FROM SHIKYUBI"), "2");
  // A company without pay dates has nothing to close.
  ASSERT_NE(create_(kLibraryFolder, 4, u"空", 0), 0);
  EXPECT_EQ(close_(kLibraryFolder, 4), 0);
}

}  // namespace
}  // namespace wz::dbupd
