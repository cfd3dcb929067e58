#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/driver.h"
#include "platform/data/field_type.h"
#include "platform/data/variant.h"
#include "platform/rtl/string.h"

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IMessageMetadata;
}  // namespace Firebird

namespace wz {

// One column of a result as the engine describes it.
struct FbColumn {
  String Name;      // alias as the statement names it
  String Relation;  // table it comes from (empty for expressions)
  String Field;     // column name in that table
  unsigned SqlType = 0;
  int SubType = 0;
  int Scale = 0;
  unsigned Length = 0;  // bytes in the message
  unsigned CharSet = 0;
  TFieldType FieldType = ftUnknown;
  int Size = 0;  // characters of a text column
  unsigned Offset = 0, NullOffset = 0;
};

using FbRow = std::vector<Variant>;

// A select's rows kept cell by cell as the engine gave them, character columns by their used
// length only (the output message holds each at its declared length).
class FbRowSet : public DbRowSet {
public:
  explicit FbRowSet(std::shared_ptr<const std::vector<FbColumn>> columns) : FColumns(std::move(columns)) {}
  // Keeps the cells of one output message.
  void Add(const unsigned char* message);

  int Count() const override { return FCount; }
  bool IsNull(int row, int column) const override;
  Variant Value(int row, int column) const override;
  bool Int64(int row, int column, int64_t& v) const override;
  bool Amount(int row, int column, Currency& v) const override;
  bool Text(int row, int column, String& v) const override;
  bool DateTime(int row, int column, TDateTime& v) const override;

private:
  static constexpr uint32_t kNullCell = UINT32_MAX;
  const unsigned char* Cell(int row, int column) const;  // nullptr for NULL
  std::shared_ptr<const std::vector<FbColumn>> FColumns;
  std::vector<uint32_t> FCells;  // per row and column: where the cell starts in FData
  std::vector<unsigned char> FData;
  int FCount = 0;
};

class FbAttachment;
class FbHandle;
class EFDDBEngineException;

// A statement on one attachment, prepared on first use and reusable until the attachment goes.
class FbStatement {
public:
  FbStatement(FbAttachment& att, std::string sqlUtf8);
  ~FbStatement();
  FbStatement(const FbStatement&) = delete;
  // False once its attachment has gone; such a statement only raises.
  bool Alive() const { return FAtt != nullptr; }
  void Orphan(bool keep) noexcept;
  FbStatement& operator=(const FbStatement&) = delete;

  // Outside the attachment's transaction, prepares in a transaction of its own that the next
  // execution then runs in (and commits); it is rolled back when the statement goes unexecuted.
  void Prepare();
  bool Prepared() const { return FStmt != nullptr; }
  bool IsSelect();
  unsigned InputCount();
  const std::vector<FbColumn>& Columns();
  std::shared_ptr<const std::vector<FbColumn>> ColumnsPtr();
  // Runs the statement with positional values in the attachment's open transaction, or in a
  // transaction of its own that is committed (rolled back on failure). A select fetches all rows
  // into `rows`. Returns the rows affected. `mustReturnRows` refuses, before running it, a
  // statement that gives no result.
  int64_t Execute(const std::vector<Variant>& params, std::vector<FbRow>* rows, bool mustReturnRows = false);
  // A select's rows kept as the engine's messages, run as Execute runs. nullptr, with nothing
  // run, for any other statement and for a result with blob columns (read inside the transaction).
  std::unique_ptr<FbRowSet> Fetch(const std::vector<Variant>& params);

private:
  friend class FbAttachment;
  void PrepareIn(Firebird::ITransaction* tra);
  int64_t Perform(const std::vector<Variant>& params, std::vector<FbRow>* rows, FbRowSet* kept, bool mustReturnRows);
  int64_t PerformOnce(const std::vector<Variant>& params, std::vector<FbRow>* rows, FbRowSet* kept,
                      bool mustReturnRows);
  int64_t Run(Firebird::ITransaction* tra, const std::vector<Variant>& params, std::vector<FbRow>* rows, FbRowSet* kept,
              bool mustReturnRows);
  Firebird::IMessageMetadata* InputMetadata(const std::vector<Variant>& params, unsigned count);

  // Gives the engine's statement to the attachment's kept ones (`keep`) or frees it.
  void Release(bool keep) noexcept;
  void DropPending() noexcept;

  FbAttachment* FAtt;
  std::string FSql;
  Firebird::IStatement* FStmt = nullptr;
  Firebird::ITransaction* FPending = nullptr;  // prepared in; the next execution runs in it
  Firebird::IMessageMetadata* FInMeta = nullptr;
  Firebird::IMessageMetadata* FOutMeta = nullptr;
  std::shared_ptr<std::vector<FbColumn>> FColumns = std::make_shared<std::vector<FbColumn>>();
  bool FSetsContext;
  unsigned FType = 0;
  bool FSelect = false;
  // The input message of the last execution, kept while the values keep their types and fit.
  Firebird::IMessageMetadata* FBuiltIn = nullptr;
  std::vector<unsigned> FBuiltShape;
};

// One connection's attachment to a database file through the embedded engine (user SYSDBA, charset
// UTF8). The engine's attachment is taken from the module's kept ones (DatabaseAttachments) and
// given back to them; after DatabaseAttachments::LetGo it is attached again at the next statement.
class FbAttachment {
public:
  // `create`: make a new database file (UTF8 default character set); fails when it exists.
  FbAttachment(const std::string& pathUtf8, bool create);
  ~FbAttachment();
  FbAttachment(const FbAttachment&) = delete;
  FbAttachment& operator=(const FbAttachment&) = delete;

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return FTra != nullptr; }
  const std::string& Path() const { return FPath; }

  // The engine's attachment, attaching again when it was let go.
  Firebird::IAttachment* Handle();
  Firebird::ITransaction* Transaction() const { return FTra; }
  Firebird::ITransaction* BeginWork();  // a new transaction for one statement
  void CommitWork(Firebird::ITransaction* tra);
  void RollbackWork(Firebird::ITransaction* tra) noexcept;

private:
  friend class FbStatement;
  friend class DatabaseAttachments;
  FbHandle& Attached();
  // Every statement's engine statement freed (`keep`: given to the kept ones of the handle).
  void Unprepare(bool keep) noexcept;
  // For LetGo (no transaction open): statements unprepared, the engine's attachment handed over.
  std::unique_ptr<FbHandle> LetGoHandle() noexcept;
  void DropPrepared(const std::string& hostPath) noexcept;
  // After `error` on a statement: true when the attachment was a kept one, broken since (shut
  // down from outside, say), and may be replaced for the statement to run once more: a read, or
  // a statement not yet prepared, outside a transaction.
  bool ReplaceBroken(const EFDDBEngineException& error, bool read);
  void Used() { FTakenUp = false; }
  // What a statement about to run means for the attachment: a schema change, a context variable.
  void NoteStatement(bool setsContext, unsigned type);

  std::string FPath;
  std::unique_ptr<FbHandle> FHandle;
  std::vector<FbStatement*> FStatements;
  Firebird::ITransaction* FTra = nullptr;
  bool FTakenUp = false;   // a kept attachment on which no statement has succeeded yet
  bool FCarries = false;   // a statement may have left something for the next user
  bool FSchemaChanged = false;
};

}  // namespace wz
