#pragma once
// Bringing a database up to the compiled-in scripts, and the company helpers of the stand-in.

#include <string>
#include <vector>

#include "outside/wz2dbupd/src/schema_database.h"

namespace wz::dbupd {

// The table in each database that names the scripts already applied to it.
inline constexpr const char* kAppliedScriptsTable = "DBUPD_SCRIPT";

// Applies, in name order, every script of the kind ("common", "company", "sample") that the
// database does not list as applied, and records each one after its last statement ran. A failing
// statement raises the database's error; the scripts before it stay recorded, so the next run
// resumes there. Returns the names applied now.
std::vector<std::string> ApplyScripts(TSchemaDatabase& db, const std::string& kind);

// DATAVER of the current settings row.
std::string DataVersion(TSchemaDatabase& db);
void SetDataVersion(TSchemaDatabase& db, const std::string& version);

// Closes the earliest open salary pay date: it gets the generation number one above the renew
// number (the largest RENEWNO other than 2147483647, 1 when none), so rows written until now belong
// to a closed generation; its pay system then opens the next month's pay date when it has no other
// open one. Returns the new renew number; 0 when no salary pay date is open.
int ClosePayDate(TSchemaDatabase& db);

// The company's row in the company list: inserted, or its path replaced.
void RegisterCompany(TSchemaDatabase& common, int companyCode, const std::string& path);
void SetCompanyName(TSchemaDatabase& company, const std::string& name);

}  // namespace wz::dbupd
