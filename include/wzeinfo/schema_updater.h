#pragma once
// The entry points of the schema updater ("WZ2DBUPD.DLL" in the program folder), which the library
// loads by name while it opens a company. Plain C calling convention; libraryFolder is the program
// folder as the suite names it ("C:\VOR\WZ2W"). Nothing leaves them as an exception: the result
// says how it went. A host loads the updater with dlopen and takes the entries with
// dlsym, typed as decltype(&Wz2CreateCompany) and so on.
#include <cstdint>

extern "C" {

// Makes or upgrades the common database. Non-zero when it is current.
uint8_t Wz2UpdateComDBVer(const char16_t* libraryFolder);
// Upgrades the company's database to the program's data version: 0 or 4 when it is current, any
// other value (the stand-in answers 1) when it could not be brought up to date.
uint8_t Wz2UpdateDBVer(const char16_t* libraryFolder, int32_t companyCode);
// An updater may also export "Shutdown" (void, no arguments), which the library calls before it
// unloads the updater; the stand-in holds nothing between calls.

// Helpers of the stand-in for tests and sample hosts; the library does not call them.
// The common database, made or brought up to date. Non-zero on success.
uint8_t Wz2CreateComDB(const char16_t* libraryFolder);
// A new company: its database file, the schema, the sample rows when withSample, the name, the
// data version and its row in the company list. An existing file is not touched and fails.
// Non-zero on success.
uint8_t Wz2CreateCompany(const char16_t* libraryFolder, int32_t companyCode, const char16_t* name, uint8_t withSample);
// Closes the company's earliest open salary pay date and opens its pay system's next month: the new
// renew number, 0 when no salary pay date is open, -1 on failure.
int32_t Wz2ClosePayDate(const char16_t* libraryFolder, int32_t companyCode);

}  // extern "C"
