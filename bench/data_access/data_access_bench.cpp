// One row of about 200 columns read by ID, and rows inserted, through the query object and through
// the bare Firebird API, each side doing the same database work: per-statement attachments where
// the query object uses its private connection, one open attachment where it finds a registered
// connection.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "dbaccess/wz_query.h"
#include "platform/data/connection.h"
#include "platform/data/embedded_engine.h"
#include "platform/rtl/number_text.h"
#include "platform/win/path_mapper.h"

using namespace wz;
using namespace Firebird;

namespace {

// Column i has type i mod 4, and that order is written out separately in the fixture's type list,
// in ValueOf and in Bare::InsertRow, so a new or moved type has to change in all three. Reads
// cycle through IDs 1 to kRows.
constexpr int kGroups = 50;  // 4 column types each: 200 columns besides ID
constexpr int kRows = 500;

String ColumnName(int i) { return u"C" + IntToStr(i); }

String SelectSql() { return u"SELECT * FROM W200 WHERE ID = :ID"; }

// ID comes first and column i follows at position i + 1. The fixture binds by that position, the
// query object by name, and Bare::InsertRow turns the names into question marks, so the order
// matters to two of the three users.
String InsertSql() {
  String cols = u"ID", vals = u":ID";
  for (int i = 0; i < kGroups * 4; ++i) {
    cols += u", " + ColumnName(i);
    vals += u", :" + ColumnName(i);
  }
  return u"INSERT INTO W200 (" + cols + u") VALUES (" + vals + u")";
}

// Values of column i for row id, by the column's type (i mod 4).
Variant ValueOf(int i, int id) {
  switch (i % 4) {
    // Row 3, column 4 gives 値3004: 5 characters, but 7 bytes in UTF-8. The product is computed in
    // int, so it holds for IDs up to 2,147,483.
    case 0: return Variant(u"値" + IntToStr(id * 1000 + i));
    case 1: return Variant(id + i);
    // The raw value counts ten-thousandths, the same scale as NUMERIC(18,4): row 3, column 2 gives
    // 30002, which is 3.0002. The bare insert can therefore copy the raw number unchanged.
    case 2: return Variant(Currency::FromRaw(int64_t(id) * 10000 + i));
    default: return Variant::FromDateTime(40000.0 + id);
  }
}

struct Fixture {
  std::string root;
  String path;
  std::string hostPath;
  // Starts far above kRows so that inserted rows never meet the fixture's own. It lives here and
  // not in a benchmark because the library may call a benchmark function several times, and a
  // restarted counter would repeat primary keys.
  int nextId = 1000000;

  Fixture() {
    std::string templ = (std::filesystem::temp_directory_path() / "wzbench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable string.
    root = mkdtemp(templ.data());
    // The root has to be set before ToHost is asked for a path, since the folders and the database
    // file belong under it.
    PathMapper::SetSuiteRoot(root);
    std::filesystem::create_directories(PathMapper::ToHost(u"C:\\VOR\\DB"));
    path = u"C:\\VOR\\DB\\BENCH.QDB";
    hostPath = PathMapper::ToHost(path);
    TFDConnection c;
    SetFBConnectParams(c, path);
    c.Params().Add(u"CreateDatabase=Yes");
    c.Open();
    String ddl = u"CREATE TABLE W200 (ID INTEGER NOT NULL PRIMARY KEY";
    const char16_t* types[] = {u" VARCHAR(20)", u" INTEGER", u" NUMERIC(18,4)", u" DATE"};
    for (int i = 0; i < kGroups * 4; ++i) ddl += u", " + ColumnName(i) + types[i % 4];
    c.ExecSQL(ddl + u")");
    c.StartTransaction();
    // One vector serves all rows: slot 0 holds the ID and slot i + 1 column i, matching the
    // parameter order of InsertSql.
    std::vector<Variant> values(kGroups * 4 + 1);
    for (int id = 1; id <= kRows; ++id) {
      values[0] = Variant(id);
      for (int i = 0; i < kGroups * 4; ++i) values[i + 1] = ValueOf(i, id);
      c.ExecSQL(InsertSql(), values);
    }
    c.Commit();
  }
  ~Fixture() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root, ec);
  }
};

Fixture& Fix() {
  // Built on the first call and kept until the process ends. Benchmarks that call Fix() ahead of
  // their loop keep this setup out of the measured time.
  static Fixture f;
  return f;
}

// ---- the bare API

IMaster* Master() {
  // The comma operator makes the engine's preparation run before the master interface is
  // requested, and the static makes both happen once.
  static IMaster* master = (PrepareEmbeddedEngine(), fb_get_master_interface());
  return master;
}

// Holds one status object and at most one attachment. Attach must come before ReadRow or
// InsertRow. The throwing status wrapper turns engine errors into exceptions, which is why the
// calls below check no error codes.
struct Bare {
  ThrowStatusWrapper st{Master()->getStatus()};
  IAttachment* att = nullptr;
  ~Bare() {
    // Covers the benchmarks that attach once and never call Detach. The status goes last because
    // detaching still reports through it.
    if (att) att->detach(&st);
    st.dispose();
  }
  void Attach() {
    IXpbBuilder* dpb = Master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    // Limits this attachment to the embedded engine provider.
    dpb->insertString(&st, isc_dpb_config, "Providers = Engine12");
    att = Master()->getDispatcher()->attachDatabase(&st, Fix().hostPath.c_str(), dpb->getBufferLength(&st),
                                                    dpb->getBuffer(&st));
    dpb->dispose();
  }
  void Detach() {
    att->detach(&st);
    // Cleared so that the destructor does not detach a second time.
    att = nullptr;
  }
  ITransaction* Start() {
    // Read committed with record versions reads the latest committed version of a row; with
    // nowait, a lock conflict fails at once instead of waiting. The caller commits the
    // transaction.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_nowait};
    return att->startTransaction(&st, sizeof tpb, tpb);
  }

  // Reads the row into native values, as a caller of the bare API would.
  long ReadRow(int id) {
    ITransaction* tra = Start();
    IStatement* stmt =
        att->prepare(&st, tra, 0, "SELECT * FROM W200 WHERE ID = ?", 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    IMessageMetadata* out = stmt->getOutputMetadata(&st);
    // Message buffers have no fixed layout: every value and null flag is found through the offsets
    // the metadata reports.
    std::vector<unsigned char> inBuf(in->getMessageLength(&st));
    std::memcpy(inBuf.data() + in->getOffset(&st, 0), &id, 4);
    *reinterpret_cast<short*>(inBuf.data() + in->getNullOffset(&st, 0)) = 0;
    std::vector<unsigned char> outBuf(out->getMessageLength(&st));
    IResultSet* rs = stmt->openCursor(&st, tra, in, inBuf.data(), out, 0);
    long sum = 0;
    unsigned n = out->getCount(&st);
    // The ID is the primary key, so this passes at most once; an unknown ID leaves the sum at 0.
    while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) {
      for (unsigned i = 0; i < n; ++i) {
        const unsigned char* p = outBuf.data() + out->getOffset(&st, i);
        if (*reinterpret_cast<const short*>(outBuf.data() + out->getNullOffset(&st, i))) continue;
        // The lowest bit of the type code only says that the column may be null. Clearing it lets
        // 497, a nullable SQL_LONG, match 496.
        switch (out->getType(&st, i) & ~1u) {
          case SQL_VARYING: {
            // A varying value is a two-byte length followed by that many bytes.
            uint16_t len;
            std::memcpy(&len, p, 2);
            std::string s(reinterpret_cast<const char*>(p + 2), len);
            sum += static_cast<long>(s.size());
            break;
          }
          case SQL_LONG: {
            int32_t v;
            std::memcpy(&v, p, 4);
            sum += v;
            break;
          }
          case SQL_INT64: {
            int64_t v;
            std::memcpy(&v, p, 8);
            // The remainder keeps the sum small: 30006 adds 4. The sum only forces each value to
            // be read, and the query side's total differs, as it counts characters rather than
            // UTF-8 bytes.
            sum += static_cast<long>(v % 7);
            break;
          }
          case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, p, 4);
            sum += d;
            break;
          }
        }
      }
    }
    // The cursor is closed before its statement is freed and its transaction committed.
    rs->close(&st);
    in->release();
    out->release();
    stmt->free(&st);
    tra->commit(&st);
    return sum;
  }

  void InsertRow(int id) {
    ITransaction* tra = Start();
    // Runs on the first insert only, so later calls reuse the text. Each name with its colon
    // becomes one question mark, as ":ID, :C0" becomes "?, ?"; the loop ends when no colon is
    // left.
    static const std::string sql = [] {
      std::string s = ToUtf8(InsertSql());
      for (size_t pos; (pos = s.find(':')) != std::string::npos;) {
        size_t end = pos + 1;
        while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_')) ++end;
        s.replace(pos, end - pos, "?");
      }
      return s;
    }();
    IStatement* stmt = att->prepare(&st, tra, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* in = stmt->getInputMetadata(&st);
    std::vector<unsigned char> buf(in->getMessageLength(&st));
    unsigned n = in->getCount(&st);
    for (unsigned i = 0; i < n; ++i) {
      unsigned char* p = buf.data() + in->getOffset(&st, i);
      *reinterpret_cast<short*>(buf.data() + in->getNullOffset(&st, i)) = 0;
      if (i == 0) {
        std::memcpy(p, &id, 4);
        continue;
      }
      // Parameter 0 is the ID, so parameter i carries column i - 1.
      Variant v = ValueOf(static_cast<int>(i - 1), id);
      switch ((i - 1) % 4) {
        case 0: {
          std::string s = ToUtf8(v.AsString());
          auto len = static_cast<uint16_t>(s.size());
          std::memcpy(p, &len, 2);
          std::memcpy(p + 2, s.data(), s.size());
          break;
        }
        case 1: {
          auto x = static_cast<int32_t>(v.AsInt64());
          std::memcpy(p, &x, 4);
          break;
        }
        case 2: {
          int64_t raw = v.AsCurrency().Raw();
          std::memcpy(p, &raw, 8);
          break;
        }
        default: {
          // Day 0 is 30 December 1899 for the date value and 17 November 1858 for the engine,
          // 15018 days earlier. Row 3 holds 40003 and is stored as 55021.
          ISC_DATE d = static_cast<ISC_DATE>(v.AsDateTime()) + 15018;
          std::memcpy(p, &d, 4);
          break;
        }
      }
    }
    stmt->execute(&st, tra, in, buf.data(), nullptr, nullptr);
    in->release();
    stmt->free(&st);
    tra->commit(&st);
  }
};

// ---- the query object

long ReadThroughQuery(int id) {
  // A new query object per call, so its setup is part of the measured time, just as ReadRow
  // prepares its statement anew.
  TwzQuery q;
  q.SetDatabaseName(Fix().path);
  q.SQL().Add(SelectSql());
  q.ParamByName(u"ID").SetAsInteger(id);
  q.Open();
  long sum = 0;
  // Starts after the ID field, which the bare read does add to its sum.
  for (int i = 1; i < q.FieldCount(); ++i) {
    TField* f = q.Fields()[i];
    if (f->IsNull()) continue;
    switch (f->DataType()) {
      case ftWideString: sum += static_cast<long>(f->AsString().size()); break;
      case ftInteger: sum += f->AsInteger(); break;
      case ftCurrency: sum += static_cast<long>(f->AsCurrency().Raw() % 7); break;
      default: sum += static_cast<long>(f->AsDateTime()); break;
    }
  }
  q.Close();
  return sum;
}

void InsertThroughQuery(int id) {
  TwzQuery q;
  q.SetDatabaseName(Fix().path);
  q.SQL().Add(InsertSql());
  q.ParamByName(u"ID").SetAsInteger(id);
  for (int i = 0; i < kGroups * 4; ++i) q.ParamByName(ColumnName(i)).SetValue(ValueOf(i, id));
  q.ExecSQL();
}

struct Registered {
  TFDConnection c;
  Registered() {
    SetFBConnectParams(c, Fix().path);
    // The name carries the database path and is set before opening. The object has to outlive the
    // loop it serves.
    c.SetConnectionName(u"WZINFO:" + Fix().path);
    c.Open();
  }
};

void BM_Read_Query_PrivateConnection(benchmark::State& state) {
  Fix();
  int id = 0;
  // The counter wraps over the rows: 0 gives ID 1, 499 gives 500, and 500 gives 1 again.
  for (auto _ : state) benchmark::DoNotOptimize(ReadThroughQuery(id++ % kRows + 1));
}

void BM_Read_Bare_AttachPerStatement(benchmark::State& state) {
  Fix();
  Bare b;
  int id = 0;
  for (auto _ : state) {
    b.Attach();
    benchmark::DoNotOptimize(b.ReadRow(id++ % kRows + 1));
    b.Detach();
  }
}

void BM_Read_Query_RegisteredConnection(benchmark::State& state) {
  Fix();
  Registered r;
  int id = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReadThroughQuery(id++ % kRows + 1));
}

void BM_Read_Bare_OneAttachment(benchmark::State& state) {
  Fix();
  Bare b;
  b.Attach();
  int id = 0;
  for (auto _ : state) benchmark::DoNotOptimize(b.ReadRow(id++ % kRows + 1));
}

void BM_Insert_Query_PrivateConnection(benchmark::State& state) {
  // Inserted rows are not removed, so the table grows through the insert benchmarks.
  for (auto _ : state) InsertThroughQuery(Fix().nextId++);
}

void BM_Insert_Bare_AttachPerStatement(benchmark::State& state) {
  Fix();
  Bare b;
  for (auto _ : state) {
    b.Attach();
    b.InsertRow(Fix().nextId++);
    b.Detach();
  }
}

void BM_Insert_Query_RegisteredConnection(benchmark::State& state) {
  Fix();
  Registered r;
  for (auto _ : state) InsertThroughQuery(Fix().nextId++);
}

void BM_Insert_Bare_OneAttachment(benchmark::State& state) {
  Fix();
  Bare b;
  b.Attach();
  for (auto _ : state) b.InsertRow(Fix().nextId++);
}

}  // namespace

// One attach and detach and nothing else: what each statement on a private connection pays first.
// With FIREBIRD set to a folder whose firebird.conf says "ServerMode = Super" (and links to the
// engine's messages) it shows the engine's default mode instead of the suite's.
void BM_AttachDetach(benchmark::State& state) {
  Fix();
  for (auto _ : state) {
    // Created inside the loop, so obtaining and disposing the status object is timed too.
    Bare b;
    b.Attach();
    b.Detach();
  }
}

// Benchmarks run in the order registered unless told otherwise, so the reads see the table before
// the inserts enlarge it.
BENCHMARK(BM_AttachDetach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_Query_PrivateConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_Bare_AttachPerStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_Query_RegisteredConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_Bare_OneAttachment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert_Query_PrivateConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert_Bare_AttachPerStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert_Query_RegisteredConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert_Bare_OneAttachment)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
