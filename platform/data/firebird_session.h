#pragma once
#include <memory>
#include <string>

#include "platform/data/driver.h"

namespace wz {

class FbAttachment;

// The embedded engine behind the driver-neutral session: a database file (user SYSDBA, charset
// UTF8).
class FbSession : public DbSession {
public:
  // `create`: make a new database file; fails when it exists.
  FbSession(const std::string& pathUtf8, bool create);
  ~FbSession() override;

  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  std::unique_ptr<DbStatement> NewStatement(const String& sql) override;
  // The engine has no schemas: `schema` is not used; outputs come back in declaration order.
  void ExecProc(const String& schema, const String& name, std::vector<DbProcParam>& params) override;
  std::vector<String> PrimaryKey(const String& table) override;
  String SingleRowSuffix() const override { return u" ROWS 1"; }

private:
  std::unique_ptr<FbAttachment> FAttachment;
};

}  // namespace wz
