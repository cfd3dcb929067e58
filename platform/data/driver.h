#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data/field_type.h"
#include "platform/data/variant.h"
#include "platform/rtl/string.h"

namespace wz {

// What every driver tells about one column of a result.
struct DbColumn {
  String Name;      // alias as the statement names it
  String Relation;  // table it comes from (empty for expressions)
  String Field;     // column name in that table
  TFieldType FieldType = ftUnknown;
  int Size = 0;  // characters of a text column
};

using DbRow = std::vector<Variant>;

// The rows of a result kept in the driver's own row buffers; a cell is decoded when it is read.
class DbRowSet {
public:
  virtual ~DbRowSet() = default;
  virtual int Count() const = 0;
  virtual bool IsNull(int row, int column) const = 0;
  // The cell as a value (NULL as the empty value).
  virtual Variant Value(int row, int column) const = 0;
  // The cell decoded straight into `v` when the column holds values of that kind as they are
  // (whole numbers, amounts of up to four decimals, text, dates and times); false for NULL and for
  // any other column, whose Value() converts.
  virtual bool Int64(int row, int column, int64_t& v) const = 0;
  virtual bool Amount(int row, int column, Currency& v) const = 0;
  virtual bool Text(int row, int column, String& v) const = 0;
  virtual bool DateTime(int row, int column, TDateTime& v) const = 0;
};
// One parameter of a stored procedure call. Inputs carry their value in; outputs, input-outputs
// and the result get the value the server gives back.
struct DbProcParam {
  String Name;  // as the procedure names it, "@" included on SQL Server
  TParamType Direction = ptInput;
  TFieldType DataType = ftUnknown;
  Variant Value;
};

using DbColumns = std::shared_ptr<const std::vector<DbColumn>>;

// A statement on one session, prepared on first use and reusable until the session goes.
class DbStatement {
public:
  virtual ~DbStatement() = default;
  // False once its session has gone; such a statement only raises.
  virtual bool Alive() const = 0;
  virtual void Prepare() = 0;
  virtual bool Prepared() const = 0;
  // The result's columns, valid once the statement has been prepared or run. Their tables and
  // fields (`Relation`, `Field`) may be left empty unless `withOrigins`: only an editable result
  // needs them, and some drivers ask the server for each.
  virtual DbColumns Columns(bool withOrigins = true) = 0;
  // Runs the statement with positional values in the session's open transaction, or on its own
  // (committed at once, nothing kept on failure). A select fetches all rows into `rows`. Returns
  // the rows affected. `mustReturnRows` refuses a statement that gives no result: before running
  // it, unless its text begins with SELECT (a driver may run a SELECT to learn its result).
  virtual int64_t Execute(const std::vector<Variant>& params, std::vector<DbRow>* rows,
                          bool mustReturnRows = false) = 0;
  // Runs a select as Execute does and keeps its rows in the driver's buffers. nullptr, with
  // nothing run, when the driver keeps none for this statement: the caller uses Execute.
  virtual std::unique_ptr<DbRowSet> Fetch(const std::vector<Variant>& params) {
    (void)params;
    return nullptr;
  }
};

// One open connection to a database through a driver.
class DbSession {
public:
  virtual ~DbSession() = default;
  virtual void StartTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
  // A statement with "?" at each parameter place.
  virtual std::unique_ptr<DbStatement> NewStatement(const String& sql) = 0;
  // Primary key columns of a table, in key order; empty when it has none.
  virtual std::vector<String> PrimaryKey(const String& table) = 0;
  // Calls a stored procedure with its parameters in declaration order.
  virtual void ExecProc(const String& schema, const String& name, std::vector<DbProcParam>& params) = 0;
  // What makes an UPDATE or DELETE by a WHERE clause touch at most one row (empty when the
  // server has no such clause).
  virtual String SingleRowSuffix() const = 0;
};

}  // namespace wz
