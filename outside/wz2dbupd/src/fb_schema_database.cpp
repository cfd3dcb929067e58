/*
 * Carries the updater's UTF-8 statements and values to the data layer and turns results back into
 * UTF-8. The constructor opens the one connection that Exec and Column share, so both work inside
 * whatever transaction the caller has started on it.
 */
#include "outside/wz2dbupd/src/fb_schema_database.h"

#include <filesystem>

#include "platform/data/database_path.h"
#include "platform/data/field.h"
#include "platform/data/query.h"

namespace wz::dbupd {
namespace {

std::vector<Variant> ToVariants(const std::vector<std::string>& values) {
  std::vector<Variant> result;
  for (const auto& v : values) result.emplace_back(FromUtf8(v));
  return result;
}

}  // namespace

TFbSchemaDatabase::TFbSchemaDatabase(const String& path, bool create) {
  if (create) {
    std::filesystem::path host = HostDatabasePath(path);
    // The folder has to exist before the connection creates the file in it.
    std::filesystem::create_directories(host.parent_path());
  }
  FConnection.SetDriverName(u"FB");
  FConnection.Params().Add(u"Database=" + path);
  if (create) FConnection.Params().Add(u"CreateDatabase=Yes");
  FConnection.Open();
}

void TFbSchemaDatabase::Exec(const std::string& sql, const std::vector<std::string>& values) {
  FConnection.ExecSQL(FromUtf8(sql), ToVariants(values));
}

std::vector<std::string> TFbSchemaDatabase::Column(const std::string& sql, const std::vector<std::string>& values) {
  TFDQuery q;
  q.SetConnection(&FConnection);
  q.SetSQLText(FromUtf8(sql));
  for (size_t i = 0; i < values.size(); ++i) {
    // Bound by position, so values must follow the order of the parameters in the statement.
    q.Params().Items(static_cast<int>(i)).SetValue(Variant(FromUtf8(values[i])));
  }
  q.Open();
  std::vector<std::string> result;
  for (q.First(); !q.Eof(); q.Next()) {
    TField* f = q.Fields()[0];
    result.push_back(f->IsNull() ? std::string() : ToUtf8(f->AsString()));
  }
  q.Close();
  return result;
}

bool DatabaseFileExists(const String& path) {
  std::error_code ec;
  // With an error code, an unreadable path counts as absent instead of throwing; so does a folder.
  return std::filesystem::is_regular_file(HostDatabasePath(path), ec);
}

}  // namespace wz::dbupd
