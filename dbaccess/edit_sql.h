#pragma once
#include <memory>
#include <vector>

#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/string_list.h"

namespace wz {

// One column of a statement: its name and its value already written as SQL text.
class TSqlItem {
public:
  // Empty text is NULL; a parameter reference stays as given; else a quoted literal with quotes
  // doubled (N'' on SQL Server).
  static std::unique_ptr<TSqlItem> CreateStr(const String& name, const String& value, bool isParam, bool isSQLServer);
  // The same, but empty text is '' (or N'').
  static std::unique_ptr<TSqlItem> CreateStrNoNull(const String& name, const String& value, bool isParam,
                                                   bool isSQLServer);
  static std::unique_ptr<TSqlItem> CreateNum(const String& name, const TWzNum& value);  // cleared: NULL
  static std::unique_ptr<TSqlItem> CreateInt(const String& name, int32_t value);
  static std::unique_ptr<TSqlItem> CreateCurr(const String& name, Currency value);
  static std::unique_ptr<TSqlItem> CreateDate(const String& name, const TssDate& value);  // empty: NULL
  static std::unique_ptr<TSqlItem> CreateDateTime(const String& name, TDateTime value, bool isNull);

  TSqlItem(String name, String value) : FItemName(std::move(name)), FItemValue(std::move(value)) {}
  const String& ItemName() const { return FItemName; }
  const String& ItemValue() const { return FItemValue; }
  String ItemDef4Update() const;  // "name = value"

private:
  String FItemName;
  String FItemValue;
};

// Builds the INSERT, UPDATE and DELETE texts of one table from columns to write and key columns.
class TEditSql {
public:
  bool IsSQLServer() const { return FIsSQLServer; }
  void SetIsSQLServer(bool value) { FIsSQLServer = value; }
  const String& TableName() const { return FTableName; }
  void SetTableName(const String& value) { FTableName = value; }
  int WriteCount() const { return static_cast<int>(FWriteData.size()); }
  int KeyCount() const { return static_cast<int>(FKeyData.size()); }

  void Clear();
  // A ".QDB" file means the embedded engine; any other name is a server connection.
  void JudgeSQLServer(const String& dbname);

  void AddItem(const String& name, const String& value, bool isParam);
  void AddItem(const String& name, const char16_t* value, bool isParam) { AddItem(name, String(value), isParam); }
  void AddItemNoNull(const String& name, const String& value, bool isParam);
  void AddItem(const String& name, const TWzNum& value);
  void AddItem(const String& name, int32_t value);
  void AddItem(const String& name, Currency value);
  void AddItem(const String& name, const TssDate& value);
  void AddItem(const String& name, TDateTime value, bool isNull);
  void AddKey(const String& name, const String& value, bool isParam);
  void AddKey(const String& name, const char16_t* value, bool isParam) { AddKey(name, String(value), isParam); }
  void AddKey(const String& name, const TWzNum& value);
  void AddKey(const String& name, int32_t value);
  void AddKey(const String& name, const TssDate& value);

  // Each fills `sql` (emptied first); Insert and Update answer False with nothing to write.
  bool SetInsertSql(TStringList& sql) const;
  bool SetUpdateSql(TStringList& sql) const;
  bool SetDeleteSql(TStringList& sql) const;

private:
  void AddWhere(TStringList& sql) const;

  bool FIsSQLServer = false;
  std::vector<std::unique_ptr<TSqlItem>> FWriteData;
  std::vector<std::unique_ptr<TSqlItem>> FKeyData;
  String FTableName;
};

}  // namespace wz
