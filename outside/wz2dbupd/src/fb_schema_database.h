#pragma once
// The updater's database access over the data layer.

#include "outside/wz2dbupd/src/schema_database.h"
#include "platform/data/connection.h"
#include "platform/rtl/string.h"

namespace wz::dbupd {

class TFbSchemaDatabase : public TSchemaDatabase {
public:
  // Opens the database file (a Windows-form path); with create, makes the file and its folder first.
  TFbSchemaDatabase(const String& path, bool create);
  void Exec(const std::string& sql, const std::vector<std::string>& values = {}) override;
  std::vector<std::string> Column(const std::string& sql, const std::vector<std::string>& values = {}) override;
  void StartTransaction() override { FConnection.StartTransaction(); }
  void Commit() override { FConnection.Commit(); }
  void Rollback() override { FConnection.Rollback(); }

private:
  TFDConnection FConnection;
};

// Whether the database file exists on the host.
bool DatabaseFileExists(const String& path);

}  // namespace wz::dbupd
