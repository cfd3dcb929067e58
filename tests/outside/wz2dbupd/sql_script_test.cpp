/*
 * Pins down how SplitSqlStatements cuts a script into single statements. Scripts from a table go
 * through it one by one and the whole result is compared, so a surplus empty statement fails as
 * surely as a wrong text. A second test covers a quote that is never closed.
 */
#include "outside/wz2dbupd/src/sql_script.h"

#include <gtest/gtest.h>

namespace wz::dbupd {
namespace {

struct SplitCase {
  const char* Script;
  std::vector<std::string> Statements;
};

TEST(SplitSqlStatements, SplitsAtSemicolonsOutsideLiteralsAndComments) {
  // The closing semicolon is dropped and quotes stay as written. A block comment leaves one blank,
  // which with the blanks on either side makes the three in "SELECT   1".
  const SplitCase cases[] = {
      {"CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y INTEGER);",
       {"CREATE TABLE A (X INTEGER)", "CREATE TABLE B (Y INTEGER)"}},
      {"INSERT INTO A VALUES ('a;b');", {"INSERT INTO A VALUES ('a;b')"}},
      {"INSERT INTO A VALUES ('it''s; ok');", {"INSERT INTO A VALUES ('it''s; ok')"}},
      {"CREATE TABLE \"X;Y\" (Z INTEGER);", {"CREATE TABLE \"X;Y\" (Z INTEGER)"}},
      {"-- a comment; with a semicolon\nSELECT 1 FROM RDB$DATABASE;", {"SELECT 1 FROM RDB$DATABASE"}},
      {"SELECT /* ; */ 1 FROM RDB$DATABASE", {"SELECT   1 FROM RDB$DATABASE"}},
      {"SELECT '--not a comment' FROM RDB$DATABASE;", {"SELECT '--not a comment' FROM RDB$DATABASE"}},
      {";;  \n -- only comments\n;", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitSqlStatements(c.Script), c.Statements) << c.Script;
  }
}

TEST(SplitSqlStatements, UnterminatedLiteralStaysInTheLastStatement) {
  // A broken script must reach the database as written, so that the error names it.
  EXPECT_EQ(SplitSqlStatements("SELECT 'abc; FROM X"), std::vector<std::string>{"SELECT 'abc; FROM X"});
}

}  // namespace
}  // namespace wz::dbupd
