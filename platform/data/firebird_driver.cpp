/*
 * Runs SQL through the engine's interface and turns its message buffers into Variants or a compact
 * row set in memory. A statement is prepared at first need, from one the handle kept or by the
 * engine. Perform adds a single retry to PerformOnce, which chooses the transaction and calls Run
 * to fill the input message, execute and read the output. The column list in FColumns gives the
 * offsets and types for decoding, and a row set works from the same list. The row set lays its
 * cells end to end in FData and notes where each starts in FCells.
 */
#include "platform/data/firebird_driver.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/data/database_error.h"
#include "platform/data/embedded_engine.h"
#include "platform/data/firebird_engine.h"
#include "platform/data/firebird_handle.h"

namespace wz {

using namespace Firebird;
using fb::Master;
using fb::Status;

namespace {

constexpr int kDateDelta = 15018;                // ISC dates count from 1858-11-17, TDateTime from 1899-12-30
constexpr int64_t kTimeUnitsPerDay = 864000000;  // ISC time: 1/10,000 s
constexpr unsigned kUtf8 = 4, kOctets = 1;

[[noreturn]] void NotConnected() { throw EDatabaseError(u"The connection to the database is closed"); }

// Column lengths come in bytes, so PrepareIn divides by this to get characters: a UTF-8
// VARCHAR(20) has length 80, and 80 / 4 gives size 20.
int BytesPerChar(unsigned charSet) {
  switch (charSet) {
    case kUtf8: return 4;
    case 3: return 3;  // UNICODE_FSS
    default: return 1;
  }
}

TFieldType MapType(const FbColumn& c) {
  switch (c.SqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
      if (c.CharSet == kOctets) return c.SqlType == SQL_TEXT ? ftBytes : ftVarBytes;
      return ftWideString;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      // A negative scale counts decimals. Up to four fit a Currency, so scale -2 maps to
      // ftCurrency and scale -6 to ftFMTBcd; ScaledValue splits at the same limit.
      if (c.Scale < 0) return c.Scale >= -4 ? ftCurrency : ftFMTBcd;
      return c.SqlType == SQL_SHORT ? ftSmallint : c.SqlType == SQL_LONG ? ftInteger : ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ftFloat;
    case SQL_TYPE_DATE: return ftDate;
    case SQL_TYPE_TIME: return ftTime;
    case SQL_TIMESTAMP: return ftDateTime;
    case SQL_BLOB: return c.SubType == 1 ? ftWideMemo : ftBlob;
    case SQL_BOOLEAN: return ftBoolean;
    default: return ftUnknown;
  }
}

// 12345 with scale -2 becomes the Currency 123.45. With scale -6 it becomes the double 0.012345,
// which is no longer exact decimal arithmetic.
Variant ScaledValue(int64_t v, int scale) {
  if (scale == 0) return Variant(v);
  if (scale >= -4) return Variant(Currency::FromScaled(v, -scale));
  return Variant(static_cast<double>(v) * std::pow(10.0, scale));
}

TDateTime FromIsc(ISC_DATE date, ISC_TIME time) {
  // Rounds tenths of a millisecond to the nearest millisecond: 12345 units give (12345 + 5) / 10 =
  // 1235 ms.
  int64_t ms = (static_cast<int64_t>(time) + 5) / 10;
  return static_cast<double>(date - kDateDelta) + static_cast<double>(ms) / 86400000.0;
}

void ToIsc(TDateTime dt, ISC_DATE& date, ISC_TIME& time) {
  // floor, not truncation, keeps the fraction from going negative before the TDateTime epoch:
  // -0.25 splits into day -1 and 0.75 of a day, that is 648,000,000 units.
  double days = std::floor(dt);
  auto units = static_cast<int64_t>(std::llround((dt - days) * kTimeUnitsPerDay));
  // A time just short of midnight can round up to a full day of units, which is no valid ISC time,
  // so it is carried into the date as time 0.
  if (units >= kTimeUnitsPerDay) {
    units -= kTimeUnitsPerDay;
    days += 1;
  }
  date = static_cast<ISC_DATE>(static_cast<int64_t>(days) + kDateDelta);
  time = static_cast<ISC_TIME>(units);
}

std::string ReadBlob(IAttachment* att, ITransaction* tra, ISC_QUAD id) {
  Status st;
  IBlob* blob = att->openBlob(st.get(), tra, &id, 0, nullptr);
  st.Check();
  std::string out;
  char seg[32768];
  for (;;) {
    unsigned got = 0;
    int r = blob->getSegment(st.get(), sizeof seg, seg, &got);
    // RESULT_SEGMENT means the buffer took only part of a segment. The rest comes with the next
    // call, so both results append and go on.
    if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT) {
      out.append(seg, got);
      continue;
    }
    if (r == IStatus::RESULT_NO_DATA) break;
    blob->release();
    st.Raise();
  }
  blob->close(st.get());
  st.Check();
  return out;
}

ISC_QUAD WriteBlob(IAttachment* att, ITransaction* tra, const std::string& data) {
  Status st;
  ISC_QUAD id{};
  IBlob* blob = att->createBlob(st.get(), tra, &id, 0, nullptr);
  st.Check();
  // 70,000 bytes go out as 32,768, 32,768 and 4,464. Empty data skips the loop and still yields a
  // blob, an empty one rather than NULL.
  for (size_t pos = 0; pos < data.size(); pos += 32768) {
    auto n = static_cast<unsigned>(std::min<size_t>(32768, data.size() - pos));
    blob->putSegment(st.get(), n, data.data() + pos);
    if (st.Failed()) {
      blob->release();
      st.Raise();
    }
  }
  blob->close(st.get());
  st.Check();
  return id;
}

bool IsNullCell(const FbColumn& c, const unsigned char* message) {
  short n;
  std::memcpy(&n, message + c.NullOffset, sizeof n);
  return n != 0;
}

// The bytes of a character column; CHAR text loses its padding, binary CHAR keeps it.
std::string_view CellBytes(const FbColumn& c, const unsigned char* p) {
  if (c.SqlType == SQL_VARYING) {
    uint16_t n;
    std::memcpy(&n, p, 2);
    return {reinterpret_cast<const char*>(p + 2), n};
  }
  std::string_view s(reinterpret_cast<const char*>(p), c.Length);
  if (c.CharSet != kOctets)
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsWholeNumberColumn(const FbColumn& c) {
  return c.SqlType == SQL_SHORT || c.SqlType == SQL_LONG || c.SqlType == SQL_INT64;
}

// The stored integer of a SMALLINT, INTEGER or BIGINT column, before its scale.
int64_t CellInteger(const FbColumn& c, const unsigned char* p) {
  // memcpy instead of a pointer cast, since the cells of a row set are packed without padding and
  // an integer may start at an odd address.
  switch (c.SqlType) {
    case SQL_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case SQL_LONG: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: {
      int64_t v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
}

// A DATE, TIME or TIMESTAMP column as a TDateTime; false for any other column.
bool CellDateTime(const FbColumn& c, const unsigned char* p, TDateTime& v) {
  switch (c.SqlType) {
    case SQL_TYPE_DATE: {
      ISC_DATE d;
      std::memcpy(&d, p, sizeof d);
      v = FromIsc(d, 0);
      return true;
    }
    case SQL_TYPE_TIME: {
      ISC_TIME t;
      std::memcpy(&t, p, sizeof t);
      // FromIsc subtracts kDateDelta again, so the day part is 0 and only the fraction of the day
      // remains.
      v = FromIsc(kDateDelta, t);
      return true;
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP ts;
      std::memcpy(&ts, p, sizeof ts);
      v = FromIsc(ts.timestamp_date, ts.timestamp_time);
      return true;
    }
    default: return false;
  }
}

bool IsTextColumn(const FbColumn& c) { return c.SqlType == SQL_TEXT || c.SqlType == SQL_VARYING; }

// A cell that is not NULL: `p` points at its bytes, `text` holds those of a character column.
// Blobs are read through the attachment and transaction given.
Variant CellValue(const FbColumn& c, const unsigned char* p, std::string_view text, IAttachment* att,
                  ITransaction* tra) {
  // Character bytes come in through `text` because an engine message and a row set store CHAR
  // columns differently; the other types have the same bytes in both.
  if (IsTextColumn(c)) return c.CharSet == kOctets ? Variant::FromBytes(std::string(text)) : Variant(FromUtf8(text));
  TDateTime dt;
  if (CellDateTime(c, p, dt)) return Variant::FromDateTime(dt);
  switch (c.SqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: return ScaledValue(CellInteger(c, p), c.Scale);
    case SQL_FLOAT: {
      float v;
      std::memcpy(&v, p, 4);
      return Variant(static_cast<double>(v));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double v;
      std::memcpy(&v, p, 8);
      return Variant(v);
    }
    case SQL_BOOLEAN: return Variant(*p != FB_FALSE);
    case SQL_BLOB: {
      ISC_QUAD id;
      std::memcpy(&id, p, sizeof id);
      std::string data = ReadBlob(att, tra, id);
      if (c.SubType == 1) return Variant(FromUtf8(data));
      return Variant::FromBytes(std::move(data));
    }
    default: return Variant();
  }
}

// One cell of an output message.
Variant DecodeCell(const FbColumn& c, const unsigned char* message, IAttachment* att, ITransaction* tra) {
  if (IsNullCell(c, message)) return Variant();
  const unsigned char* p = message + c.Offset;
  return CellValue(c, p, IsTextColumn(c) ? CellBytes(c, p) : std::string_view(), att, tra);
}

// Whether the text may set a context variable, which would stay with the attachment.
bool SetsContext(const std::string& sql) {
  static constexpr std::string_view kCall = "RDB$SET_CONTEXT";
  // Only the statement's side is upper-cased, so kCall has to be in capitals. A match inside a
  // literal or an SQL comment counts too; its cost is merely that the attachment is not kept.
  return std::search(sql.begin(), sql.end(), kCall.begin(), kCall.end(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         }) != sql.end();
}

// A character cell as a row set keeps it: its length in two bytes, then the bytes.
std::string_view KeptText(const unsigned char* p) {
  uint16_t n;
  std::memcpy(&n, p, 2);
  return {reinterpret_cast<const char*>(p + 2), n};
}

}  // namespace

// ---- FbStatement

FbStatement::FbStatement(FbAttachment& att, std::string sqlUtf8)
    : FAtt(&att), FSql(std::move(sqlUtf8)), FSetsContext(SetsContext(FSql)) {
  // Only registers the statement; the engine is not asked until Prepare, so a syntax error shows
  // up there and not here.
  FAtt->FStatements.push_back(this);
}

FbStatement::~FbStatement() {
  if (FAtt) {
    auto& v = FAtt->FStatements;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  // FAtt is still set at this point, which lets Release hand the prepared statement to the handle
  // for the next user of the same SQL text. After Orphan there is nothing left to hand on.
  Release(true);
}

void FbStatement::Release(bool keep) noexcept {
  const bool live = FAtt != nullptr && FAtt->FHandle && !FAtt->FHandle->Foreign();
  if (live) DropPending();
  FPending = nullptr;
  // The engine objects leave the members before they are kept or freed, so a second Release finds
  // no Stmt and returns. FColumns is copied rather than moved: Perform needs it to reset a row set
  // after ReplaceBroken has released the statement.
  FbPrepared prepared{FStmt, FInMeta, FOutMeta, FColumns, FType, FBuiltIn, std::move(FBuiltShape)};
  FStmt = nullptr;
  FInMeta = FOutMeta = FBuiltIn = nullptr;
  FBuiltShape.clear();
  if (prepared.Stmt == nullptr || !live) return;  // nothing, or the parent's: left untouched
  // A statement that changes the schema is not run twice on purpose; keep only what may repeat.
  if (keep && FType != isc_info_sql_stmt_ddl)
    FAtt->FHandle->KeepPrepared(FSql, std::move(prepared));
  else
    prepared.Free();
}

void FbStatement::Orphan(bool keep) noexcept {
  Release(keep);
  FAtt = nullptr;
}

// Outside an open transaction the statement is prepared in the transaction its next execution
// runs in, so a prepare followed by an execution costs one transaction, not two.
void FbStatement::Prepare() {
  if (FStmt) return;
  if (!FAtt) NotConnected();
  // Two rounds at most. A broken attachment is replaced after the first failure; a failure in the
  // second round is raised. Preparing counts as a read for ReplaceBroken, since nothing has been
  // executed yet.
  for (bool again = true;; again = false) {
    try {
      if (FAtt->Transaction()) return PrepareIn(FAtt->Transaction());
      ITransaction* tra = FAtt->BeginWork();
      try {
        PrepareIn(tra);
      } catch (...) {
        FAtt->RollbackWork(tra);
        throw;
      }
      // Stays open until PerformOnce takes it over or DropPending rolls it back.
      FPending = tra;
      return;
    } catch (const EFDDBEngineException& e) {
      if (!again || !FAtt->ReplaceBroken(e, true)) throw;
    }
  }
}

void FbStatement::DropPending() noexcept {
  if (FPending) FAtt->RollbackWork(FPending);
  FPending = nullptr;
}

void FbStatement::PrepareIn(ITransaction* tra) {
  FbPrepared kept;
  // A kept statement brings its metadata and columns along, so the engine is not called at all.
  // Only FSelect has to be worked out again from the type.
  if (FAtt->Attached().TakePrepared(FSql, kept)) {
    FStmt = kept.Stmt;
    FInMeta = kept.InMeta;
    FOutMeta = kept.OutMeta;
    FColumns = std::move(kept.Columns);
    FType = kept.Type;
    FSelect = FType == isc_info_sql_stmt_select || FType == isc_info_sql_stmt_select_for_upd;
    FBuiltIn = kept.BuiltIn;
    FBuiltShape = std::move(kept.BuiltShape);
    return;
  }
  Status st;
  IStatement* stmt = FAtt->Handle()->prepare(st.get(), tra, 0, FSql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
  st.Check();
  // Stored before the metadata is asked for, so that Release can free the statement if one of
  // those calls fails.
  FStmt = stmt;
  FInMeta = stmt->getInputMetadata(st.get());
  FOutMeta = stmt->getOutputMetadata(st.get());
  unsigned type = stmt->getType(st.get());
  if (st.Failed()) {
    Release(false);
    st.Raise();
  }
  FType = type;
  FSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
  auto columns = std::make_shared<std::vector<FbColumn>>();
  unsigned n = FOutMeta->getCount(st.get());
  for (unsigned i = 0; i < n; ++i) {
    FbColumn c;
    c.Name = FromUtf8(FOutMeta->getAlias(st.get(), i));
    c.Relation = FromUtf8(FOutMeta->getRelation(st.get(), i));
    c.Field = FromUtf8(FOutMeta->getField(st.get(), i));
    // The lowest bit only says that the column may be NULL. Without it the type compares equal to
    // the SQL_ constants: 449 becomes 448, SQL_VARYING.
    c.SqlType = FOutMeta->getType(st.get(), i) & ~1u;
    c.SubType = FOutMeta->getSubType(st.get(), i);
    c.Scale = FOutMeta->getScale(st.get(), i);
    c.Length = FOutMeta->getLength(st.get(), i);
    c.CharSet = FOutMeta->getCharSet(st.get(), i);
    c.Offset = FOutMeta->getOffset(st.get(), i);
    c.NullOffset = FOutMeta->getNullOffset(st.get(), i);
    c.FieldType = MapType(c);
    if (c.SqlType == SQL_TEXT || c.SqlType == SQL_VARYING)
      c.Size = static_cast<int>(c.Length) / BytesPerChar(c.CharSet);
    columns->push_back(std::move(c));
  }
  FColumns = std::move(columns);
  if (st.Failed()) {
    Release(false);
    st.Raise();
  }
}

bool FbStatement::IsSelect() {
  Prepare();
  return FSelect;
}

unsigned FbStatement::InputCount() {
  Prepare();
  Status st;
  unsigned n = FInMeta->getCount(st.get());
  st.Check();
  return n;
}

const std::vector<FbColumn>& FbStatement::Columns() {
  Prepare();
  return *FColumns;
}

// Shares ownership of the list, so the caller may hold it after the statement is released or
// prepared anew, which puts another list in FColumns.
std::shared_ptr<const std::vector<FbColumn>> FbStatement::ColumnsPtr() {
  Prepare();
  return FColumns;
}

int64_t FbStatement::Execute(const std::vector<Variant>& params, std::vector<FbRow>* rows, bool mustReturnRows) {
  return Perform(params, rows, nullptr, mustReturnRows);
}

std::unique_ptr<FbRowSet> FbStatement::Fetch(const std::vector<Variant>& params) {
  if (!FAtt) NotConnected();
  Prepare();
  // nullptr tells the caller that nothing has been run and that the statement has to go through
  // Execute instead.
  if (!FSelect) return nullptr;
  // A row set would hold just the blob's id, and reading the content takes the transaction, which
  // is over once Perform returns outside an explicit one.
  for (const FbColumn& c : *FColumns)
    if (c.SqlType == SQL_BLOB) return nullptr;
  auto kept = std::make_unique<FbRowSet>(FColumns);
  Perform(params, nullptr, kept.get(), true);
  return kept;
}

// A kept attachment found broken at its first statement is replaced once for a read; a write is
// never run again without the caller knowing.
int64_t FbStatement::Perform(const std::vector<Variant>& params, std::vector<FbRow>* rows, FbRowSet* kept,
                             bool mustReturnRows) {
  if (!FAtt) NotConnected();
  try {
    return PerformOnce(params, rows, kept, mustReturnRows);
  } catch (const EFDDBEngineException& e) {
    // Has to be read before ReplaceBroken, which releases the statement. With no FStmt the failure
    // came while preparing, so nothing was executed and replacing is allowed whatever the
    // statement is.
    const bool known = FStmt != nullptr;
    if (!FAtt->ReplaceBroken(e, !known || FSelect)) throw;
    if (!known) {
      Prepare();  // on the new attachment: a write still raises, and the caller decides
      // Raises the first error again, the one that was caught, although the attachment has been
      // replaced by now and the statement is prepared on it.
      if (!FSelect) throw;
    }
  }
  // The failed attempt may have delivered some rows before it broke; left in place, they would
  // appear twice.
  if (rows) rows->clear();
  if (kept) *kept = FbRowSet(FColumns);
  return PerformOnce(params, rows, kept, mustReturnRows);
}

int64_t FbStatement::PerformOnce(const std::vector<Variant>& params, std::vector<FbRow>* rows, FbRowSet* kept,
                                 bool mustReturnRows) {
  if (ITransaction* open = FAtt->Transaction()) {
    // Prepare may have run before the explicit transaction was started. Its own transaction is of
    // no use then, while the prepared statement remains usable in the open one. Nothing is
    // committed on this path: that is up to Commit or Rollback.
    DropPending();
    if (!FStmt) PrepareIn(open);
    FAtt->NoteStatement(FSetsContext, FType);
    int64_t affected = Run(open, params, rows, kept, mustReturnRows);
    FAtt->Used();
    return affected;
  }
  ITransaction* tra = FPending ? FPending : FAtt->BeginWork();
  // Ownership passes to `tra`. Left set, the same transaction could be rolled back a second time
  // by Release.
  FPending = nullptr;
  int64_t affected = 0;
  try {
    if (!FStmt) PrepareIn(tra);
    FAtt->NoteStatement(FSetsContext, FType);
    affected = Run(tra, params, rows, kept, mustReturnRows);
  } catch (...) {
    FAtt->RollbackWork(tra);
    throw;
  }
  // Outside the try block on purpose: CommitWork ends the transaction itself when it fails, and
  // the handler above would do so again.
  FAtt->CommitWork(tra);
  FAtt->Used();
  return affected;
}

IMessageMetadata* FbStatement::InputMetadata(const std::vector<Variant>& params, unsigned count) {
  Status st;
  // A value whose type matches the parameter's is sent as declared; any other is described by its
  // own type and the engine converts it. Text keeps the declared length when it fits, so the
  // message shape stays the same from one execution to the next.
  constexpr unsigned kAsDeclared = 0x20000;
  // Three numbers for each parameter: type, length with character set, and scale. Comparing this
  // list with FBuiltShape tells whether the last built metadata can serve again.
  std::vector<unsigned> shape;
  shape.reserve(count * 3);
  bool allDeclared = true;
  for (unsigned i = 0; i < count; ++i) {
    const Variant& v = params[i];
    unsigned orig = FInMeta->getType(st.get(), i) & ~1u;
    int origScale = FInMeta->getScale(st.get(), i);
    unsigned type = orig, length = 0, charSet = 0;
    int scale = 0;
    // 40000 for a SMALLINT parameter does not fit, so it is described as a BIGINT and the engine
    // decides about the conversion; 400 goes as declared.
    auto fits = [&](int64_t lo, int64_t hi) { return v.AsInt64() >= lo && v.AsInt64() <= hi; };
    bool declared = false;
    switch (v.Type()) {
      case TVarType::Null: declared = true; break;
      case TVarType::String:
      case TVarType::Bytes: {
        if (orig == SQL_BLOB) {
          declared = true;
          break;
        }
        unsigned want = v.Type() == TVarType::String ? kUtf8 : kOctets;
        unsigned declaredLength = FInMeta->getLength(st.get(), i);
        // An empty text still gets length 1 in its description; the actual length of 0 is written
        // into the message by Run.
        length = std::max(1u, static_cast<unsigned>(v.AsBytes().size()));
        declared = orig == SQL_VARYING && FInMeta->getCharSet(st.get(), i) == want && length <= declaredLength;
        type = SQL_VARYING;
        charSet = want;
        // For a UTF-8 CHAR(20) parameter, 80 bytes long, every text up to 80 bytes is described
        // with length 80 and so gives one shape. A text of 100 bytes is described with 100 and not
        // cut.
        if (orig == SQL_VARYING || orig == SQL_TEXT) length = std::max(length, declaredLength);
        break;
      }
      case TVarType::Integer:
        declared = origScale == 0 && ((orig == SQL_SHORT && fits(INT16_MIN, INT16_MAX)) ||
                                      (orig == SQL_LONG && fits(INT32_MIN, INT32_MAX)) || orig == SQL_INT64);
        type = SQL_INT64, length = 8;
        break;
      case TVarType::Currency:
        // For a parameter with another scale, such as NUMERIC(18,2), the value is described with
        // scale -4 and the engine rescales it.
        declared = orig == SQL_INT64 && origScale == -4;
        type = SQL_INT64, length = 8, scale = -4;
        break;
      case TVarType::Float:
        declared = orig == SQL_DOUBLE;
        type = SQL_DOUBLE, length = 8;
        break;
      case TVarType::DateTime:
        // A DATE parameter is taken as declared because Run writes the day alone for it. A TIME
        // parameter is not: it receives a timestamp for the engine to convert.
        declared = orig == SQL_TIMESTAMP || orig == SQL_TYPE_DATE;
        type = SQL_TIMESTAMP, length = 8;
        break;
      case TVarType::Boolean:
        declared = orig == SQL_BOOLEAN;
        type = SQL_BOOLEAN, length = 1;
        break;
    }
    if (declared) {
      type = orig | kAsDeclared;
      length = charSet = 0;
      scale = 0;
      // The declared message has no room for NULL in this parameter, so metadata is built in which
      // each parameter is nullable.
      if (!FInMeta->isNullable(st.get(), i) && v.IsNull()) allDeclared = false;
    } else {
      allDeclared = false;
    }
    shape.push_back(type);
    // Length in the lower 24 bits, character set above: 80 bytes of UTF-8 give 0x04000050. The
    // builder loop below takes the two apart again.
    shape.push_back(length | (charSet << 24));
    shape.push_back(static_cast<unsigned>(scale));
  }
  st.Check();
  // The statement owns whatever is returned here, FInMeta or FBuiltIn, so the caller must not
  // release it.
  if (allDeclared) return FInMeta;
  if (FBuiltIn && shape == FBuiltShape) return FBuiltIn;

  IMetadataBuilder* b = FInMeta->getBuilder(st.get());
  st.Check();
  for (unsigned i = 0; i < count; ++i) {
    unsigned type = shape[i * 3];
    if (type & kAsDeclared) {
      // The builder starts from the declared metadata, so length, scale and character set are
      // already right. The mask removes the kAsDeclared flag, and the 1 makes the parameter
      // nullable.
      b->setType(st.get(), i, (type & 0xFFFF) | 1);
    } else {
      b->setType(st.get(), i, type | 1);
      b->setLength(st.get(), i, shape[i * 3 + 1] & 0xFFFFFF);
      b->setScale(st.get(), i, static_cast<int>(shape[i * 3 + 2]));
      b->setCharSet(st.get(), i, shape[i * 3 + 1] >> 24);
    }
  }
  IMessageMetadata* meta = b->getMetadata(st.get());
  b->release();
  st.Check();
  // The old metadata goes only after the new one was obtained. If building fails, FBuiltIn and
  // FBuiltShape still belong together.
  if (FBuiltIn) FBuiltIn->release();
  FBuiltIn = meta;
  FBuiltShape = std::move(shape);
  return FBuiltIn;
}

int64_t FbStatement::Run(ITransaction* tra, const std::vector<Variant>& params, std::vector<FbRow>* rows,
                         FbRowSet* kept, bool mustReturnRows) {
  Status st;
  if (mustReturnRows && !FSelect && FColumns->empty())
    throw EDatabaseError(u"The statement returns no result set; use ExecSQL");
  IAttachment* att = FAtt->Handle();
  unsigned inCount = FInMeta->getCount(st.get());
  st.Check();
  // Surplus values are ignored; InputMetadata and the loop below index `params` up to inCount and
  // rely on this check.
  if (params.size() < inCount) throw EDatabaseError(u"Too few parameter values for the statement");
  IMessageMetadata* inMeta = inCount > 0 ? InputMetadata(params, inCount) : nullptr;
  std::vector<unsigned char> inBuf;

  if (inMeta) {
    inBuf.assign(inMeta->getMessageLength(st.get()), 0);
    for (unsigned i = 0; i < inCount; ++i) {
      const Variant& v = params[i];
      unsigned char* p = inBuf.data() + inMeta->getOffset(st.get(), i);
      auto* nul = reinterpret_cast<short*>(inBuf.data() + inMeta->getNullOffset(st.get(), i));
      st.Check();
      if (v.IsNull()) {
        *nul = -1;
        continue;
      }
      *nul = 0;
      unsigned type = inMeta->getType(st.get(), i) & ~1u;
      switch (type) {
        case SQL_BLOB: {
          // The content is stored first, in the statement's own transaction, and the message
          // carries only the resulting id. A rollback takes the blob away with the rest.
          ISC_QUAD id = WriteBlob(att, tra, v.AsBytes());
          std::memcpy(p, &id, sizeof id);
          break;
        }
        case SQL_VARYING: {
          std::string bytes = v.AsBytes();
          auto n = static_cast<uint16_t>(bytes.size());
          // Raised before anything is copied, so the two-byte length above is used only when it
          // holds the full size.
          if (bytes.size() > 32765) throw EDatabaseError(u"A text parameter is longer than 32765 bytes");
          std::memcpy(p, &n, 2);
          std::memcpy(p + 2, bytes.data(), bytes.size());
          break;
        }
        case SQL_SHORT: {
          // InputMetadata leaves a parameter as SMALLINT or INTEGER only if the value is within
          // its range, so narrowing loses nothing.
          auto x = static_cast<int16_t>(v.AsInt64());
          std::memcpy(p, &x, 2);
          break;
        }
        case SQL_LONG: {
          auto x = static_cast<int32_t>(v.AsInt64());
          std::memcpy(p, &x, 4);
          break;
        }
        case SQL_INT64: {
          // A Currency is sent as its raw integer, in line with the scale of -4 that InputMetadata
          // requires or sets for it.
          int64_t raw = v.Type() == TVarType::Currency ? v.AsCurrency().Raw() : v.AsInt64();
          std::memcpy(p, &raw, 8);
          break;
        }
        case SQL_TYPE_DATE: {
          ISC_DATE d = static_cast<ISC_DATE>(static_cast<int64_t>(std::floor(v.AsDateTime())) + kDateDelta);
          std::memcpy(p, &d, sizeof d);
          break;
        }
        case SQL_DOUBLE: {
          double d = v.AsFloat();
          std::memcpy(p, &d, 8);
          break;
        }
        case SQL_TIMESTAMP: {
          ISC_TIMESTAMP ts;
          ToIsc(v.AsDateTime(), ts.timestamp_date, ts.timestamp_time);
          std::memcpy(p, &ts, sizeof ts);
          break;
        }
        case SQL_BOOLEAN: *p = v.AsBoolean() ? FB_TRUE : FB_FALSE; break;
        default: break;
      }
    }
  }

  unsigned outLen = FOutMeta->getMessageLength(st.get());
  st.Check();
  // At least one byte, so that data() gives a usable address even if the statement has no output.
  std::vector<unsigned char> outBuf(std::max(1u, outLen));
  auto decode = [&]() {
    FbRow row;
    row.reserve(FColumns->size());
    // Blob cells are read here and now, which is why rows are decoded while `tra` is still open.
    for (const FbColumn& c : *FColumns) row.push_back(DecodeCell(c, outBuf.data(), att, tra));
    return row;
  };

  const unsigned char* inData = inMeta ? inBuf.data() : nullptr;
  if (FSelect) {
    IResultSet* rs = FStmt->openCursor(st.get(), tra, inMeta, const_cast<unsigned char*>(inData), FOutMeta, 0);
    st.Check();
    for (;;) {
      int r = rs->fetchNext(st.get(), outBuf.data());
      if (r == IStatus::RESULT_OK) {
        // The row set takes precedence over `rows`. With neither, the cursor is still read to its
        // end, so an error in a late row is raised all the same.
        if (kept)
          kept->Add(outBuf.data());
        else if (rows)
          rows->push_back(decode());
        continue;
      }
      if (r == IStatus::RESULT_NO_DATA) break;
      rs->release();
      st.Raise();
    }
    rs->close(st.get());
    if (st.Failed()) {
      // A close that succeeds gives up the cursor object itself; after a failed one it has to be
      // released by hand.
      rs->release();
      st.Raise();
    }
    return 0;
  }
  FStmt->execute(st.get(), tra, inMeta, const_cast<unsigned char*>(inData), FOutMeta, outLen ? outBuf.data() : nullptr);
  st.Check();
  // A statement without a cursor, such as an INSERT with RETURNING, answers with a single message
  // and so adds one row.
  if (rows && !FColumns->empty()) rows->push_back(decode());
  auto affected = static_cast<int64_t>(FStmt->getAffectedRecords(st.get()));
  // The statement has already run, so a missing count is reported as 0 rather than as a failure.
  if (st.Failed()) affected = 0;
  return affected;
}

void FbRowSet::Add(const unsigned char* message) {
  for (const FbColumn& c : *FColumns) {
    if (IsNullCell(c, message)) {
      FCells.push_back(kNullCell);
      continue;
    }
    // Positions are kept in 32 bits and kNullCell is reserved as the mark for NULL; the margin of
    // 65536 leaves room for the cell about to be added.
    if (FData.size() > kNullCell - 65536) throw EDatabaseError(u"The result is too large to be held in memory");
    FCells.push_back(static_cast<uint32_t>(FData.size()));
    const unsigned char* p = message + c.Offset;
    if (IsTextColumn(c)) {
      const std::string_view s = CellBytes(c, p);
      // Text is stored as two length bytes and its content, for CHAR and VARCHAR alike, as
      // KeptText expects. A CHAR(10) holding "ab" in a one-byte character set takes 4 bytes
      // instead of 10.
      const auto n = static_cast<uint16_t>(s.size());
      const auto* bytes = reinterpret_cast<const unsigned char*>(&n);
      FData.insert(FData.end(), bytes, bytes + 2);
      FData.insert(FData.end(), s.begin(), s.end());
    } else {
      FData.insert(FData.end(), p, p + c.Length);
    }
  }
  ++FCount;
}

const unsigned char* FbRowSet::Cell(int row, int column) const {
  // NULL cells have an entry too, which makes this arithmetic work: with 3 columns, row 2, column
  // 1 is entry 7. Row and column are not checked, and the pointer returned holds only until the
  // next Add.
  const uint32_t at = FCells[static_cast<size_t>(row) * FColumns->size() + column];
  return at == kNullCell ? nullptr : FData.data() + at;
}

bool FbRowSet::IsNull(int row, int column) const { return Cell(row, column) == nullptr; }

Variant FbRowSet::Value(int row, int column) const {
  const FbColumn& c = (*FColumns)[column];
  const unsigned char* p = Cell(row, column);
  if (p == nullptr) return Variant();
  // No attachment or transaction is needed, because Fetch makes no row set for a statement with a
  // blob column, the one case where CellValue uses them.
  return CellValue(c, p, IsTextColumn(c) ? KeptText(p) : std::string_view(), nullptr, nullptr);
}

bool FbRowSet::Int64(int row, int column, int64_t& v) const {
  const FbColumn& c = (*FColumns)[column];
  const unsigned char* p = Cell(row, column);
  // A scaled column is refused, as its stored integer is not its value: 123.45 in a NUMERIC(9,2)
  // is stored as 12345. False therefore does not mean NULL, and `v` is left as it was.
  if (p == nullptr || c.Scale != 0 || !IsWholeNumberColumn(c)) return false;
  v = CellInteger(c, p);
  return true;
}

bool FbRowSet::Amount(int row, int column, Currency& v) const {
  const FbColumn& c = (*FColumns)[column];
  const unsigned char* p = Cell(row, column);
  // Takes just the scales that Int64 refuses and a Currency can hold, -1 to -4. Whole numbers and
  // finer scales answer false.
  if (p == nullptr || c.Scale >= 0 || c.Scale < -4 || !IsWholeNumberColumn(c)) return false;
  v = Currency::FromScaled(CellInteger(c, p), -c.Scale);
  return true;
}

bool FbRowSet::Text(int row, int column, String& v) const {
  const FbColumn& c = (*FColumns)[column];
  const unsigned char* p = Cell(row, column);
  // Binary columns are turned away because their bytes are not UTF-8 text; Value returns them as
  // bytes.
  if (p == nullptr || !IsTextColumn(c) || c.CharSet == kOctets) return false;
  v = FromUtf8(KeptText(p));
  return true;
}

bool FbRowSet::DateTime(int row, int column, TDateTime& v) const {
  const unsigned char* p = Cell(row, column);
  // The null test comes first, since CellDateTime reads from `p` without checking it.
  return p != nullptr && CellDateTime((*FColumns)[column], p, v);
}

}  // namespace wz
