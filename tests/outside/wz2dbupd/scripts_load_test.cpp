// The embedded scripts must load into real Firebird files, as the updater applies them.
#include <string>

#include <gtest/gtest.h>

#include "outside/wz2dbupd/src/fb_schema_database.h"
#include "outside/wz2dbupd/src/schema_runner.h"
#include "support/suite_root.h"

namespace wz::dbupd {
namespace {

class ScriptsLoad : public test::SuiteRootTest {
protected:
  // A new database holding the scripts of the given kinds.
  String Create(const String& file, std::initializer_list<const char*> kinds) {
    String db = u"C:\\DB\\" + file;
    TFbSchemaDatabase d(db, true);
    for (const char* kind : kinds) ApplyScripts(d, kind);
    return db;
  }

  // The first column of a query's rows, joined by blanks.
  std::string Query(const String& db, const std::string& select) {
    TFbSchemaDatabase d(db, false);
    std::string joined;
    for (const auto& v : d.Column(select)) joined += (joined.empty() ? "" : " ") + v;
    return joined;
  }

  void Exec(const String& db, const std::string& sql) {
    TFbSchemaDatabase d(db, false);
    d.Exec(sql);
  }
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
    "SELECT FIRST 1 IS_SUCCESS || ' ' || CAT_PROC FROM DB_CONVERTLOG WHERE INNER_VERSION = '201506' "
    "AND CAT_CONVERT = 2 ORDER BY SEQ_LOG DESC";

TEST_F(ScriptsLoad, CommonDatabaseHoldsCompanyListRatesAndConversionLog) {
  String db = Create(u"WZCOM.QDB", {"common"});
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM KANYOTBL"), "0");
  EXPECT_EQ(Query(db, kUnicodeTest), "1 99");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM PREFECT"), "47");
  EXPECT_EQ(Query(db, "SELECT NAME FROM PREFECT WHERE CODE = 13"), "東京都");
  // The prefecture's own column is read from 2009-09-01 on; the national table before.
  EXPECT_EQ(Query(db, "SELECT KENPO13 || ' ' || KENPO47 FROM SHAHOR09 WHERE TEKIYOUDATE = '2009-09-01'"),
            "82.2600 82.9400");
  EXPECT_EQ(Query(db, "SELECT CAST(MAX(TEKIYOUDATE) AS VARCHAR(10)) FROM SHAHORT"), "2008-09-01");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM NENVER WHERE NENYEAR = EXTRACT(YEAR FROM CURRENT_DATE)"), "1");
}

TEST_F(ScriptsLoad, CompanyDatabaseHasAUsableCurrentSettingsRowAndHistoryKeys) {
  String db = Create(u"WZDT001.QDB", {"company"});
  EXPECT_EQ(Query(db,
                  "SELECT COUNT(*) FROM KANYO WHERE EXTRACTNO = 2147483647 "
                  "AND SYSTEMYEAR IS NOT NULL AND DATAVER IS NULL"),
            "1");
  EXPECT_EQ(Query(db, kUnicodeTest), "1 99");
  EXPECT_EQ(Query(db, kBadHistoryKeys), "");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM ROLE WHERE ISSYSTEM = 2"), "4");
  EXPECT_EQ(Query(db, "SELECT ISSHAHOADJUST FROM SYSCTRL WHERE RECNO = 1"), "1");
  // The newest earlier-rate date precedes the newest statutory row, so the next rates exist.
  EXPECT_EQ(Query(db, "SELECT CAST(MAX(SEKOUDATE) AS VARCHAR(10)) FROM OLDRATE"), "2024-03-01");
  // Without the sample a company has no departments, pay systems or pay dates.
  EXPECT_EQ(Query(db,
                  "SELECT (SELECT COUNT(*) FROM BUKA) + (SELECT COUNT(*) FROM STAIKEI) + "
                  "(SELECT COUNT(*) FROM SHIKYUBI) FROM RDB$DATABASE"),
            "0");
}

TEST_F(ScriptsLoad, ClosingAHistoryRowAndAppendingItsCopyKeepsBothRows) {
  String db = Create(u"WZDT002.QDB", {"company"});
  Exec(db, "UPDATE KANYO SET EXTRACTNO = 2 WHERE ID = 1 AND EXTRACTNO = 2147483647");
  Exec(db, "INSERT INTO KANYO (ID, BEGINNO, EXTRACTNO, NAME) VALUES (1, 2, 2147483647, 'x')");
  EXPECT_EQ(Query(db, "SELECT BEGINNO || ' ' || EXTRACTNO FROM KANYO ORDER BY BEGINNO"), "1 2 2 2147483647");
}

TEST_F(ScriptsLoad, SampleSeedGivesADepartmentAPaySystemAndItsPayDates) {
  String db = Create(u"WZDT003.QDB", {"company", "sample"});
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM BUKA WHERE EXTRACTNO = 2147483647"), "1");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM STAIKEI WHERE EXTRACTNO = 2147483647"), "1");
  // December's salary and bonus pay dates are the open ones, one per pay system and division.
  EXPECT_EQ(Query(db,
                  "SELECT LIST(BONUSDIV || ':' || SYSID || ':' || EXTRACT(MONTH FROM SUPM)) FROM (SELECT * FROM "
                  "SHIKYUBI WHERE RENEWNO = 2147483647 ORDER BY BONUSDIV)"),
            "1:1:12,2:1:12");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM SHIKYUBI WHERE BONUSDIV = '1'"), "12");
  EXPECT_EQ(Query(db, "SELECT COUNT(*) FROM SHIKYUBI WHERE BONUSDIV = '2'"), "2");
  // The earlier ones were closed in the order they were paid, so the renew number is 13.
  EXPECT_EQ(Query(db,
                  "SELECT LIST(RENEWNO) FROM (SELECT RENEWNO FROM SHIKYUBI WHERE RENEWNO <> 2147483647 "
                  "ORDER BY SUPDATE)"),
            "2,3,4,5,6,7,8,9,10,11,12,13");
  // All pay dates lie in the processing year.
  EXPECT_EQ(Query(db,
                  "SELECT COUNT(*) FROM SHIKYUBI S, KANYO K WHERE K.EXTRACTNO = 2147483647 "
                  "AND EXTRACT(YEAR FROM S.SUPDATE) <> EXTRACT(YEAR FROM K.SYSTEMYEAR)"),
            "0");
}

}  // namespace
}  // namespace wz::dbupd
