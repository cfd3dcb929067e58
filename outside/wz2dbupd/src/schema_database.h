#pragma once
// What the updater needs of a database: run a statement, read one column, group statements.

#include <string>
#include <vector>

namespace wz::dbupd {

class TSchemaDatabase {
public:
  virtual ~TSchemaDatabase() = default;
  // Runs one statement, committed on its own unless a transaction is open; values bind to its
  // ":name" parameters in order.
  virtual void Exec(const std::string& sql, const std::vector<std::string>& values = {}) = 0;
  // The first column of every row as text; NULL gives the empty text.
  virtual std::vector<std::string> Column(const std::string& sql, const std::vector<std::string>& values = {}) = 0;
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

}  // namespace wz::dbupd
