/*
 * Takes an engine attachment from DatabaseAttachments for one connection and gives it back with a
 * verdict on whether it may be kept. NoteStatement and ReplaceBroken gather what speaks against
 * keeping it, and the destructor settles the question after ending an open transaction and cutting
 * the statements loose. An explicit transaction lives in FTra; a statement outside one runs
 * between BeginWork and CommitWork or RollbackWork. The handle can be let go in between, so
 * Attached takes a new one when FHandle is empty.
 */
#include "platform/data/database_attachments.h"
#include "platform/data/firebird_driver.h"
#include "platform/data/firebird_engine.h"
#include "platform/data/firebird_handle.h"

namespace wz {

using namespace Firebird;
using fb::Status;

namespace {

// Errors of an attachment that no longer works, whatever the statement.
bool IsBroken(int code) {
  switch (code) {
    case isc_att_shutdown:
    case isc_shutdown:
    case isc_shutinprog:
    case isc_bad_db_handle:
    case isc_conn_lost:
    case isc_network_error:
    case isc_lost_db_connection:
    case isc_io_error: return true;
    default: return false;
  }
}

// Whether the schema holds what a statement may leave in an attachment for its next user: a
// temporary table that keeps its rows across transactions, or PSQL that sets a context variable.
constexpr const char* kCarriesSql =
    "SELECT "
    "(SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_TYPE = 4)"
    " + (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_SOURCE CONTAINING 'RDB$SET_CONTEXT')"
    " + (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
    " AND RDB$TRIGGER_SOURCE CONTAINING 'RDB$SET_CONTEXT')"
    " + (SELECT COUNT(*) FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_SOURCE CONTAINING 'RDB$SET_CONTEXT')"
    " + (SELECT COUNT(*) FROM RDB$PACKAGES WHERE RDB$PACKAGE_BODY_SOURCE CONTAINING 'RDB$SET_CONTEXT')"
    " FROM RDB$DATABASE";

}  // namespace

FbAttachment::FbAttachment(const std::string& pathUtf8, bool create) : FPath(pathUtf8) {
  DatabaseAttachments::Enlist(this);
  try {
    FHandle = DatabaseAttachments::Take(pathUtf8, create);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the entry made by Enlist has to
    // be removed here.
    DatabaseAttachments::Delist(this);
    throw;
  }
  // A handle nobody has used gives 0 and FTakenUp false; a reused one gives true, which
  // ReplaceBroken requires before it swaps the attachment.
  FTakenUp = FHandle->Uses++ > 0;
}

FbAttachment::~FbAttachment() {
  DatabaseAttachments::Delist(this);
  const bool live = FHandle && !FHandle->Foreign();
  bool clean = live && !FCarries;
  if (live && FTra) {
    RollbackWork(FTra);
    clean = false;  // a connection closed inside its transaction: its attachment is not kept
  }
  FTra = nullptr;
  // A statement may outlive its connection: Orphan clears its FAtt, so its own destructor no
  // longer reaches into FStatements.
  for (FbStatement* s : std::vector<FbStatement*>(FStatements)) s->Orphan(clean);
  if (clean && (FSchemaChanged || FHandle->SchemaUnread())) {
    try {
      // Runs in a transaction of its own, since FTra is null by now, and is destroyed before Give
      // moves the handle away. A count above zero or an error means the attachment is not kept.
      FbStatement check(*this, kCarriesSql);
      std::vector<FbRow> rows;
      check.Execute({}, &rows);
      clean = !rows.empty() && rows[0][0].AsInt64() == 0;
      FHandle->SetSchemaUnread(false);
    } catch (...) {
      clean = false;
    }
  }
  DatabaseAttachments::Give(std::move(FHandle), clean);
}

FbHandle& FbAttachment::Attached() {
  if (!FHandle) {
    FHandle = DatabaseAttachments::Take(FPath, false);
    FTakenUp = FHandle->Uses++ > 0;
  }
  return *FHandle;
}

IAttachment* FbAttachment::Handle() { return Attached().Attachment(); }

void FbAttachment::Unprepare(bool keep) noexcept {
  for (FbStatement* s : FStatements) s->Release(keep);
}

std::unique_ptr<FbHandle> FbAttachment::LetGoHandle() noexcept {
  // Must come before the move: Release frees the prepared objects only while FHandle is still set.
  Unprepare(false);
  FTakenUp = false;
  return std::move(FHandle);
}

void FbAttachment::DropPrepared(const std::string& hostPath) noexcept {
  if (FHandle && FHandle->Path() == hostPath) FHandle->DropPrepared();
}

bool FbAttachment::ReplaceBroken(const EFDDBEngineException& error, bool read) {
  if (!IsBroken(error.ErrorCode())) return false;
  FCarries = true;  // never kept again
  // An open transaction would lose its earlier work on another attachment, and a write might be
  // done twice.
  if (!FTakenUp || FTra != nullptr || !read) return false;
  Unprepare(false);
  FTakenUp = false;
  FCarries = false;
  DatabaseAttachments::Give(std::move(FHandle), false);
  FHandle = DatabaseAttachments::Take(FPath, false, true);
  // FTakenUp stays false, so a second failure on the new attachment is raised instead of replaced
  // again.
  ++FHandle->Uses;
  return true;
}

void FbAttachment::NoteStatement(bool setsContext, unsigned type) {
  if (type == isc_info_sql_stmt_ddl) {
    DatabaseAttachments::SchemaChanging(FPath);
    FSchemaChanged = true;
  }
  if (setsContext) FCarries = true;
}

ITransaction* FbAttachment::BeginWork() {
  static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                      isc_tpb_nowait};
  Status st;
  ITransaction* tra = Handle()->startTransaction(st.get(), sizeof tpb, tpb);
  st.Check();
  return tra;
}

void FbAttachment::CommitWork(ITransaction* tra) {
  Status st;
  tra->commit(st.get());
  if (st.Failed()) {
    // A failed commit leaves the transaction alive; it is ended here before the error goes up.
    RollbackWork(tra);
    st.Raise();
  }
}

void FbAttachment::RollbackWork(ITransaction* tra) noexcept {
  try {
    Status st;
    tra->rollback(st.get());
    if (st.Failed()) tra->release();
  } catch (...) {}  // an engine exception through its interface: the transaction goes with the attachment
}

void FbAttachment::StartTransaction() {
  if (FTra) throw EDatabaseError(u"A transaction is already active");
  FTra = BeginWork();
}

void FbAttachment::Commit() {
  if (!FTra) throw EDatabaseError(u"No transaction is active");
  ITransaction* tra = FTra;
  // Cleared first, because CommitWork ends the transaction even when it raises.
  FTra = nullptr;
  CommitWork(tra);
}

void FbAttachment::Rollback() {
  if (!FTra) throw EDatabaseError(u"No transaction is active");
  Status st;
  FTra->rollback(st.get());
  if (st.Failed()) {
    FTra->release();
    FTra = nullptr;
    st.Raise();
  }
  FTra = nullptr;
}

}  // namespace wz
