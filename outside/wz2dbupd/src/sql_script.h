#pragma once
// Splitting a DDL script into the statements that are executed one by one.

#include <string>
#include <string_view>
#include <vector>

namespace wz::dbupd {

// Statements end with ';'. Semicolons inside quoted literals or identifiers and inside comments do
// not end a statement; comments are dropped, so are empty statements. A last statement without ';'
// counts. The scripts hold no procedure bodies, so no terminator other than ';' is needed.
std::vector<std::string> SplitSqlStatements(std::string_view script);

}  // namespace wz::dbupd
