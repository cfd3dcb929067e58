#include "outside/wz2dbupd/src/schema_runner.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "outside/wz2dbupd/src/embedded_scripts.h"
#include "outside/wz2dbupd/src/sql_script.h"

namespace wz::dbupd {
namespace {

// Rows can only go into tables whose definition is committed, so definitions commit one by one;
// the data statements between them run in one transaction, which also records the script.
bool IsDataStatement(const std::string& statement) {
  std::string word;
  for (char c : statement) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (word.empty()) continue;
      break;
    }
    word.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "MERGE";
}

class TScriptTransaction {
public:
  explicit TScriptTransaction(TSchemaDatabase& db) : FDb(db) {}
  ~TScriptTransaction() {
    if (FOpen) {
      try {
        FDb.Rollback();
      } catch (...) {}
    }
  }
  TScriptTransaction(const TScriptTransaction&) = delete;
  TScriptTransaction& operator=(const TScriptTransaction&) = delete;
  void Begin() {
    if (!FOpen) FDb.StartTransaction();
    FOpen = true;
  }
  void Commit() {
    if (FOpen) FDb.Commit();
    FOpen = false;
  }

private:
  TSchemaDatabase& FDb;
  bool FOpen = false;
};

// The names of the scripts applied so far; creates their table on first use. The usual call finds
// everything applied, so both reads share one transaction: on a file with forced writes every
// transaction's start and commit wait for the disk.
std::vector<std::string> AppliedScripts(TSchemaDatabase& db) {
  {
    TScriptTransaction tx(db);
    tx.Begin();
    auto found =
        db.Column("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME", {kAppliedScriptsTable});
    if (!found.empty() && found.front() != "0") {
      std::vector<std::string> done = db.Column(std::string("SELECT NAME FROM ") + kAppliedScriptsTable);
      tx.Commit();
      return done;
    }
    tx.Commit();
  }
  db.Exec(std::string("CREATE TABLE ") + kAppliedScriptsTable +
          " (NAME VARCHAR(100) NOT NULL, APPLIED TIMESTAMP DEFAULT CURRENT_TIMESTAMP,"
          " PRIMARY KEY (NAME))");
  return {};
}

}  // namespace

std::vector<std::string> ApplyScripts(TSchemaDatabase& db, const std::string& kind) {
  const std::vector<std::string> done = AppliedScripts(db);
  // Names are kept with their kind, so a file name can recur across kinds in one database.
  const std::string prefix = kind + "/";
  std::vector<std::string> applied;
  for (const TEmbeddedScript* script : ScriptsOfKind(kind)) {
    const std::string key = prefix + script->Name;
    if (std::find(done.begin(), done.end(), key) != done.end()) continue;
    TScriptTransaction tx(db);
    for (const std::string& statement : SplitSqlStatements(script->Text)) {
      if (IsDataStatement(statement)) {
        tx.Begin();
      } else {
        tx.Commit();
      }
      db.Exec(statement);
    }
    tx.Begin();
    db.Exec(std::string("INSERT INTO ") + kAppliedScriptsTable + " (NAME) VALUES (:NAME)", {key});
    tx.Commit();
    applied.push_back(key);
  }
  return applied;
}

std::string DataVersion(TSchemaDatabase& db) {
  auto v = db.Column("SELECT DATAVER FROM KANYO WHERE EXTRACTNO = 2147483647");
  return v.empty() ? std::string() : v.front();
}

void SetDataVersion(TSchemaDatabase& db, const std::string& version) {
  db.Exec("UPDATE KANYO SET DATAVER = :DATAVER WHERE EXTRACTNO = 2147483647", {version});
}

int ClosePayDate(TSchemaDatabase& db) {
  auto open = db.Column(
      "SELECT FIRST 1 ID FROM SHIKYUBI WHERE RENEWNO = 2147483647 AND BONUSDIV = '1' "
      "ORDER BY SUPDATE, ID");
  if (open.empty()) return 0;
  auto renew = db.Column("SELECT COALESCE(MAX(RENEWNO), 1) FROM SHIKYUBI WHERE RENEWNO <> 2147483647");
  const int next = std::stoi(renew.front()) + 1;
  db.Exec("UPDATE SHIKYUBI SET RENEWNO = :RENEWNO WHERE ID = :ID", {std::to_string(next), open.front()});
  // As the monthly update does, the pay system goes on to the next month's pay date, unless it has an
  // open one already: the payroll state reads one open pay date per pay system.
  db.Exec(
      "INSERT INTO SHIKYUBI (ID, SUPM, SUPDATE, BONUSDIV, SYSID, RENEWNO) "
      "SELECT (SELECT MAX(ID) + 1 FROM SHIKYUBI), DATEADD(1 MONTH TO S.SUPM), DATEADD(1 MONTH TO S.SUPDATE), "
      "'1', S.SYSID, 2147483647 FROM SHIKYUBI S WHERE S.ID = :ID AND NOT EXISTS (SELECT 1 FROM SHIKYUBI O "
      "WHERE O.RENEWNO = 2147483647 AND O.BONUSDIV = '1' AND O.SYSID = S.SYSID)",
      {open.front()});
  return next;
}

void RegisterCompany(TSchemaDatabase& common, int companyCode, const std::string& path) {
  const std::string code = std::to_string(companyCode);
  auto existing = common.Column("SELECT COUNT(*) FROM KANYOTBL WHERE KANYOCD = :KANYOCD", {code});
  if (!existing.empty() && existing.front() != "0") {
    common.Exec("UPDATE KANYOTBL SET PATH = :PATH WHERE KANYOCD = :KANYOCD", {path, code});
  } else {
    common.Exec("INSERT INTO KANYOTBL (KANYOCD, PATH) VALUES (:KANYOCD, :PATH)", {code, path});
  }
}

void SetCompanyName(TSchemaDatabase& company, const std::string& name) {
  company.Exec("UPDATE KANYO SET NAME = :NAME WHERE EXTRACTNO = 2147483647", {name});
}

}  // namespace wz::dbupd
