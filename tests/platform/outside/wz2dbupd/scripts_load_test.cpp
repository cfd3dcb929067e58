// The embedded scripts, split as the updater splits them, must load into a real Firebird file.
// Loading goes through Firebird's own command-line tool, which answers plain text for the checks.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/outside/wz2dbupd/src/embedded_scripts.h"
#include "platform/outside/wz2dbupd/src/sql_script.h"

extern char** environ;

namespace wz::dbupd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIsql = "/usr/bin/isql-fb";

class ScriptsLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kIsql)) GTEST_SKIP() << "Firebird's isql is not installed";
    char tmpl[] = "/tmp/wz2dbupd_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs a script through isql; returns its output, or fails the test when isql reports an error.
  std::string Isql(const std::string& script) {
    fs::path in = dir_ / "in.sql", out = dir_ / "out.txt";
    std::ofstream(in) << script;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    std::string inArg = in.string();
    char* argv[] = {const_cast<char*>(kIsql), const_cast<char*>("-q"), const_cast<char*>("-b"),
                    const_cast<char*>("-i"), inArg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, kIsql, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    EXPECT_EQ(rc, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.str();
    return text.str();
  }

  // Creates a database from the scripts of the given kinds, each statement on its own as the
  // updater executes them.
  fs::path Create(const std::string& file, std::initializer_list<const char*> kinds) {
    fs::path db = dir_ / file;
    std::string sql = "SET BAIL ON;\nCREATE DATABASE '" + db.string() +
                      "' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n";
    for (const char* kind : kinds) {
      for (const TEmbeddedScript* s : ScriptsOfKind(kind)) {
        for (const std::string& stmt : SplitSqlStatements(s->Text)) sql += stmt + ";\n";
      }
    }
    sql += "COMMIT;\n";
    Isql(sql);
    return db;
  }

  // One query's values, without headings, blanks squeezed.
  std::string Query(const fs::path& db, const std::string& select) {
    std::string out = Isql("SET BAIL ON;\nCONNECT '" + db.string() + "' USER 'SYSDBA';\n" +
                           "SET HEADING OFF;\n" + select + ";\n");
    std::istringstream words(out);
    std::string w, joined;
    while (words >> w) joined += (joined.empty() ? "" : " ") + w;
    return joined;
  }

  fs::path dir_;
};

// Every table with history columns must be keyed by its key columns and BEGINNO, never EXTRACTNO,
// so that closing a row (EXTRACTNO := renew number) leaves its key, and the copy gets a key of its own.
const char* kBadHistoryKeys =
    "SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS R "
    "WHERE R.RDB$FIELD_NAME = 'EXTRACTNO' AND EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS B "
    "  WHERE B.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND B.RDB$FIELD_NAME = 'BEGINNO') "
    "AND (NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
    "  ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
    "  AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND S.RDB$FIELD_NAME = 'BEGINNO') "
    "OR EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
    "  ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
    "  AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND S.RDB$FIELD_NAME = 'EXTRACTNO'))";

const char* kUnicodeTest =
    "SELECT FIRST 1 IS_SUCCESS, CAT_PROC FROM DB_CONVERTLOG WHERE INNER_VERSION = '201506' "
    "AND CAT_CONVERT = 2 ORDER BY SEQ_LOG DESC";

TEST_F(ScriptsLoad, CommonDatabaseHoldsCompanyListRatesAndConversionLog) {
  fs::path db = Create("WZCOM.QDB", {"common"});
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM KANYOTBL"), "0");
  EXPECT_EQ(Query(db, kUnicodeTest), "1 99");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM PREFECT"), "47");
  EXPECT_EQ(Query(db, "SELECT NAME FROM PREFECT WHERE CODE = 13"), "東京都");
  // The prefecture's own column is read from 2009-09-01 on; the national table before.
  EXPECT_EQ(Query(db, "SELECT KENPO13, KENPO47 FROM SHAHOR09 WHERE TEKIYOUDATE = '2009-09-01'"),
            "82.2600 82.9400");
  EXPECT_EQ(Query(db, "SELECT MAX(TEKIYOUDATE) FROM SHAHORT"), "2008-09-01");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM NENVER WHERE NENYEAR = EXTRACT(YEAR FROM CURRENT_DATE)"),
            "1");
}

TEST_F(ScriptsLoad, CompanyDatabaseHasAUsableCurrentSettingsRowAndHistoryKeys) {
  fs::path db = Create("WZDT001.QDB", {"company"});
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM KANYO WHERE EXTRACTNO = 2147483647 "
                      "AND SYSTEMYEAR IS NOT NULL AND DATAVER IS NULL"),
            "1");
  EXPECT_EQ(Query(db, kUnicodeTest), "1 99");
  EXPECT_EQ(Query(db, kBadHistoryKeys), "");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM ROLE WHERE ISSYSTEM = 2"), "4");
  EXPECT_EQ(Query(db, "SELECT ISSHAHOADJUST FROM SYSCTRL WHERE RECNO = 1"), "1");
  // The newest earlier-rate date precedes the newest statutory row, so the next rates exist.
  EXPECT_EQ(Query(db, "SELECT MAX(SEKOUDATE) FROM OLDRATE"), "2024-03-01");
  // Without the sample a company has no departments, pay systems or pay dates.
  EXPECT_EQ(Query(db, "SELECT (SELECT COUNT(*) FROM BUKA) + (SELECT COUNT(*) FROM STAIKEI) + "
                      "(SELECT COUNT(*) FROM SHIKYUBI) FROM RDB$DATABASE"),
            "0");
}

TEST_F(ScriptsLoad, ClosingAHistoryRowAndAppendingItsCopyKeepsBothRows) {
  fs::path db = Create("WZDT002.QDB", {"company"});
  Isql("SET BAIL ON;\nCONNECT '" + db.string() + "' USER 'SYSDBA';\n"
       "UPDATE KANYO SET EXTRACTNO = 2 WHERE ID = 1 AND EXTRACTNO = 2147483647;\n"
       "INSERT INTO KANYO (ID, BEGINNO, EXTRACTNO, NAME) VALUES (1, 2, 2147483647, 'x');\n"
       "COMMIT;\n");
  EXPECT_EQ(Query(db, "SELECT BEGINNO, EXTRACTNO FROM KANYO ORDER BY BEGINNO"),
            "1 2 2 2147483647");
}

TEST_F(ScriptsLoad, SampleSeedGivesADepartmentAPaySystemAndOpenPayDates) {
  fs::path db = Create("WZDT003.QDB", {"company", "sample"});
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM BUKA WHERE EXTRACTNO = 2147483647"), "1");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM STAIKEI WHERE EXTRACTNO = 2147483647"), "1");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM SHIKYUBI WHERE BONUSDIV = '1' AND SYSID = 1 "
                      "AND RENEWNO = 2147483647"),
            "12");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM SHIKYUBI WHERE BONUSDIV = '2'"), "2");
  // All pay dates lie in the processing year; none is closed, so the renew number is 1.
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM SHIKYUBI S, KANYO K WHERE K.EXTRACTNO = 2147483647 "
                      "AND EXTRACT(YEAR FROM S.SUPDATE) <> EXTRACT(YEAR FROM K.SYSTEMYEAR)"),
            "0");
  EXPECT_EQ(Query(db, "SELECT COALESCE(MAX(RENEWNO), 1) FROM SHIKYUBI WHERE RENEWNO <> 2147483647"),
            "1");
}

}  // namespace
}  // namespace wz::dbupd
