// Each exported call four ways: through the library; on the bare Firebird API with the same
// attachments and statements, copying into the same records (the reader attaches for its one
// query, a write call holds one attachment and one transaction, the opening one attachment per
// file); kept, one attachment per file kept for the whole run with each statement prepared on each
// call; and the floor, the attachment kept and each statement prepared once. The bare sides build
// their SQL before the timed loop.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "dbaccess/code_converters.h"
#include "dbaccess/wz_query.h"
#include "foundation/calendar/date_object.h"
#include "platform/data/connection.h"
#include "platform/data/database_attachments.h"
#include "platform/data/database_file_gate.h"
#include "platform/data/embedded_engine.h"
#include "platform/rtl/string_list.h"
#include "platform/win/path_mapper.h"
#include "records/staff/exp_staff.h"
#include "records/staff/exp_staff_head.h"
#include "records/staff/imp_staff.h"
#include "records/staff/staff_field_map.h"
#include "tools/wzsuite/suite_setup.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/schema_updater.h"
#include "wzeinfo/staff_records.h"

namespace {

using namespace Firebird;

// Measures reading an employee, updating one, listing the staff heads and opening a company, each
// through the library and at three levels of direct Firebird work. StaffBenchCompany builds one
// sample company in a temporary folder and holds the library's entry points; Bare wraps one
// attachment with at most one open transaction. SQL comes mostly from the library's own builders,
// passes through Joined, runs in Bare, and CopyRow turns the fetched rows into interface records.
// The benchmarks share the one company, so data added by one stays for the next. Direct sides call
// NothingKept right before timing, after their last use of the library.
constexpr int32_t kCompany = 1;

// A sample company opened through the library copy, as a host opens it.
class StaffBenchCompany {
public:
  static StaffBenchCompany& Get() {
    static StaffBenchCompany company;
    return company;
  }

  // The updater library creates the common database and the company, then the main library opens
  // that company and writes one employee. FRoot is declared before FSuite, so the folder exists
  // when the suite is set up in it.
  StaffBenchCompany() : FRoot(MakeRoot()), FSuite(std::make_unique<wzsuite::SuiteSetup>(FRoot)) {
    FUpdaterPath = FSuite->UpdaterCopy();
    FUpdater = Open(FUpdaterPath);
    Sym<decltype(&Wz2CreateComDB)>(FUpdater, "Wz2CreateComDB")(wzsuite::kProgramFolder);
    if (!Sym<decltype(&Wz2CreateCompany)>(FUpdater, "Wz2CreateCompany")(wzsuite::kProgramFolder, kCompany, u"見本商事",
                                                                        1))
      throw std::runtime_error("cannot create the company");
    FLib = Open(FSuite->LibraryCopy());
    Sym<void (*)(int32_t, int32_t)>(FLib, "WZ_OPENDB")(kCompany, 0);
    FGetStaffRec = Sym<bool (*)(int32_t, wz::TWZ_STAFF_Rec*)>(FLib, "WZSTAFF_GETSTAFFREC");
    FUpdateStaffRec = Sym<bool (*)(const wz::TWZ_STAFF_Rec*)>(FLib, "WZSTAFF_UPDATESTAFFREC");
    FHeadList = Sym<void (*)(wz::TWZ_StaffAP, wz::TKDN_List*)>(FLib, "WZSTAFF_GETSTAFFHEADLIST");
    FDBPath = wz::String(wzsuite::kProgramFolder) + u"\\DB\\001\\WZDT001.QDB";
    // The same database under two names: wz connections take the Windows path, the bare Firebird
    // attachment takes the host path.
    FHostPath = wz::PathMapper::ToHost(FDBPath);

    wz::TWZ_STAFF_Rec rec;
    // Zeroing gives every unset field a defined value and also ends the name: its 5 characters
    // fill 10 bytes, and the unit after them is already 0.
    std::memset(&rec, 0, sizeof rec);
    rec.MemNo = 1;
    rec.SaSysID = 1;
    rec.BukaID = 1;
    const std::u16string name = u"山田 太郎";
    std::memcpy(rec.Name, name.data(), name.size() * sizeof(char16_t));
    Sym<bool (*)(wz::TWZ_STAFF_Rec*)>(FLib, "WZSTAFF_UPDATESTFKIHON")(&rec);
    // The update call takes a writable record, and the ID is read back from it, not assumed to be
    // 1.
    FFirstID = rec.ID;
  }
  // The company is closed and the library shut down while its code is still mapped. The suite is
  // released by hand because a member would otherwise outlive this body and the folder's removal;
  // the error_code form keeps a failed removal from throwing out of a destructor.
  ~StaffBenchCompany() {
    Sym<void (*)()>(FLib, "WZ_CLOSEDB")();
    Sym<void (*)()>(FLib, "Shutdown")();
    ::dlclose(FLib);
    ::dlclose(FUpdater);
    FSuite.reset();
    std::error_code ec;
    std::filesystem::remove_all(FRoot, ec);
  }

  int32_t FirstID() const { return FFirstID; }
  // Both halves fall inside the timed iteration, so the library's opening figure includes a close.
  void Reopen() {
    Sym<void (*)()>(FLib, "WZ_CLOSEDB")();
    Sym<void (*)(int32_t, int32_t)>(FLib, "WZ_OPENDB")(kCompany, 0);
  }
  const std::string& UpdaterPath() const { return FUpdaterPath; }
  std::string CommonHostPath() const {
    return wz::PathMapper::ToHost(wz::String(wzsuite::kProgramFolder) + u"\\DB\\WZCOM.QDB");
  }
  const std::string& HostPath() const { return FHostPath; }
  void GetStaffRec(int32_t id, wz::TWZ_STAFF_Rec* rec) { FGetStaffRec(id, rec); }
  void UpdateStaffRec(const wz::TWZ_STAFF_Rec* rec) { FUpdateStaffRec(rec); }
  // The list is told the size of one record, which must match what the export writes. It is built
  // anew on each call, as in the direct versions.
  int HeadListCount() {
    wz::TKDN_List list(sizeof(wz::TWZ_StaffHead_Rec));
    FHeadList(wz::WZ_STAFF_ALL, &list);
    return list.Count();
  }

  // Employees beside the first, written straight into the table in one transaction.
  void EnsureEmployees(int count) {
    // The table only grows. After a call for 10000, a call for 50000 adds IDs 10001 to 50000, and
    // a count already reached returns at once.
    if (FEmployees >= count) return;
    wz::TFDConnection c;
    wz::SetFBConnectParams(c, FDBPath);
    c.Open();
    c.StartTransaction();
    for (int id = FEmployees + 1; id <= count; ++id) {
      // The library chose the first employee's ID; if it lies in this range, that row already
      // exists and a second insert would duplicate the ID.
      if (id == FFirstID) continue;
      c.ExecSQL(
          u"INSERT INTO STKIHON (ID, BEGINNO, EXTRACTNO, MEMNO, NAME, KANA, KANAINITIAL, SEX, BIRTHDAY, "
          u"BUKAID, SYSTEMID, TELNO1, EMAIL, ADDRESS1, UPDKDN) VALUES (:ID, 1, 2147483647, :ID, "
          u"'社員 ' || :ID, 'シャイン', 'シ', '1', '1990-04-01', 1, 1, '03', 'staff@example.jp', "
          u"'東京都千代田区', '1')",
          {wz::Variant(id)});
    }
    c.Commit();
    c.Close();
    // Set only after the commit, so a failed run leaves the count where it was and the next call
    // starts from the same ID.
    FEmployees = count;
  }

private:
  static std::string MakeRoot() {
    std::string templ = (std::filesystem::temp_directory_path() / "wzstaffbench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    return templ;
  }
  static void* Open(const std::string& path) {
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a benchmark;
    // RTLD_LOCAL keeps one library's symbols from serving libraries opened later.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) throw std::runtime_error(::dlerror());
    return h;
  }
  // dlsym knows no types, so F must match the export's real signature. A missing name throws with
  // that name as its message.
  template <class F>
  static F Sym(void* h, const char* name) {
    auto f = reinterpret_cast<F>(::dlsym(h, name));
    if (!f) throw std::runtime_error(name);
    return f;
  }

  std::string FRoot;
  // Held by pointer so that the destructor can release the suite before deleting the folder under
  // it.
  std::unique_ptr<wzsuite::SuiteSetup> FSuite;
  std::string FUpdaterPath;
  void* FUpdater = nullptr;
  void* FLib = nullptr;
  bool (*FGetStaffRec)(int32_t, wz::TWZ_STAFF_Rec*) = nullptr;
  bool (*FUpdateStaffRec)(const wz::TWZ_STAFF_Rec*) = nullptr;
  void (*FHeadList)(wz::TWZ_StaffAP, wz::TKDN_List*) = nullptr;
  wz::String FDBPath;
  std::string FHostPath;
  int32_t FFirstID = 0;
  // Starts at 1 for the employee written by the constructor.
  int FEmployees = 1;
};

// Before a bare side: nothing of the library's side stays attached, so that the bare side pays the
// engine's opening and shutting of the file as it would alone. The library copy lets go after its
// idle time; this program's own connections (the employees written in) at once.
void NothingKept() {
  wz::DatabaseAttachments::LetGo();
  while (wz::DatabaseFileGate::HeldBySibling()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

IMaster* Master() {
  // The comma operator makes sure the engine is prepared before the first request for the master
  // interface; the static runs both once.
  static IMaster* master = (wz::PrepareEmbeddedEngine(), fb_get_master_interface());
  return master;
}

// One attachment and at most one transaction on it. A null FTra means none is open, and Select,
// Run and Exec go by that: they begin and commit their own transaction, or join the one the caller
// began. Errors surface as exceptions through ThrowStatusWrapper, which is why the calls have no
// result checks.
class Bare {
public:
  explicit Bare(const std::string& path) : FStatus(Master()->getStatus()) {
    IXpbBuilder* dpb = Master()->getUtilInterface()->getXpbBuilder(&FStatus, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&FStatus, isc_dpb_user_name, "SYSDBA");
    // Text must arrive as UTF-8 because CopyRow decodes it with FromUtf8.
    dpb->insertString(&FStatus, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&FStatus, isc_dpb_config, "Providers = Engine12");
    FAtt = Master()->getDispatcher()->attachDatabase(&FStatus, path.c_str(), dpb->getBufferLength(&FStatus),
                                                     dpb->getBuffer(&FStatus));
    // The attach call reads the builder's buffer, so the builder can be disposed of only
    // afterwards.
    dpb->dispose();
  }
  ~Bare() {
    // Firebird refuses to detach while a transaction is open, so one left over, for example after
    // an exception, is rolled back first.
    if (FTra) FTra->rollback(&FStatus);
    FAtt->detach(&FStatus);
    FStatus.dispose();
  }

  void Begin() {
    // Read committed with record versions reads the last committed version of a row even while
    // another transaction changes it; nowait turns a write conflict into an immediate error, so no
    // lock wait slips into the timings.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_nowait};
    FTra = FAtt->startTransaction(&FStatus, sizeof tpb, tpb);
  }
  void Commit() {
    FTra->commit(&FStatus);
    // A successful commit releases the interface, so the pointer must not be used again; null also
    // tells the next call that it needs its own transaction.
    FTra = nullptr;
  }

  // Runs a select and fetches every row into one message buffer; onRow, when given, sees each row.
  using RowFn = std::function<void(IMessageMetadata&, const unsigned char*)>;
  int Select(const std::string& sql, const RowFn& onRow = nullptr) {
    const bool own = FTra == nullptr;
    if (own) Begin();
    // Length 0 means the text ends at its NUL, and 3 is the SQL dialect. Preparing happens on each
    // call here, which is the cost that Prepare and Run avoid.
    IStatement* stmt = FAtt->prepare(&FStatus, FTra, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    const int rows = Fetch(stmt, onRow);
    stmt->free(&FStatus);
    if (own) Commit();
    return rows;
  }

  // The floor's statements: prepared once, run again and again.
  IStatement* Prepare(const std::string& sql) {
    // A prepared statement belongs to the attachment, not to this transaction, so it stays usable
    // after the commit. Call this with no transaction open, since Begin overwrites FTra. The
    // caller frees the statement before the Bare is destroyed.
    Begin();
    IStatement* stmt = FAtt->prepare(&FStatus, FTra, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    Commit();
    return stmt;
  }
  int Run(IStatement* stmt, const RowFn& onRow = nullptr) {
    const bool own = FTra == nullptr;
    if (own) Begin();
    int rows = 0;
    // Asking the statement for its type lets one loop run selects and an update alike; for
    // anything but a select the row count stays 0.
    if (stmt->getType(&FStatus) == isc_info_sql_stmt_select)
      rows = Fetch(stmt, onRow);
    else
      stmt->execute(&FStatus, FTra, nullptr, nullptr, nullptr, nullptr);
    if (own) Commit();
    return rows;
  }

  ThrowStatusWrapper& Status() { return FStatus; }

  void Exec(const std::string& sql) {
    const bool own = FTra == nullptr;
    if (own) Begin();
    FAtt->execute(&FStatus, FTra, 0, sql.c_str(), 3, nullptr, nullptr, nullptr, nullptr);
    if (own) Commit();
  }

private:
  int Fetch(IStatement* stmt, const RowFn& onRow) {
    // The same metadata sizes the buffer, is given to the cursor and is passed to onRow, so the
    // offsets a callback looks up match the bytes it sees.
    IMessageMetadata* out = stmt->getOutputMetadata(&FStatus);
    std::vector<unsigned char> row(out->getMessageLength(&FStatus));
    IResultSet* rs = stmt->openCursor(&FStatus, FTra, nullptr, nullptr, out, 0);
    int rows = 0;
    while (rs->fetchNext(&FStatus, row.data()) == IStatus::RESULT_OK) {
      // The buffer is overwritten by the next fetch, so a callback has to copy what it wants to
      // keep.
      if (onRow) onRow(*out, row.data());
      ++rows;
    }
    rs->close(&FStatus);
    out->release();
    return rows;
  }

  ThrowStatusWrapper FStatus;
  IAttachment* FAtt = nullptr;
  ITransaction* FTra = nullptr;
};

// The text as the query object sends it: upper-cased outside quotes, lines joined.
std::string Joined(const wz::TStringList& lines) {
  // CnvSQLLines works on the list in place, so it gets a copy and the caller's lines stay as they
  // were.
  wz::TStringList sql;
  sql.Assign(lines);
  wz::TwzQuery::CnvSQLLines(sql);
  std::string s;
  for (int i = 0; i < sql.Count(); ++i) s += wz::ToUtf8(sql[i]) + "\n";
  return s;
}

// ---- copying a row into an interface record, as a program on the bare API would

std::u16string_view CodeText(wz::TRecCodeKind kind) {
  // A code's number is the position of its character in the returned text.
  switch (kind) {
    case wz::ckSex: return wz::codes::Sex;
    case wz::ckMemDiv: return wz::codes::MemDiv;
    case wz::ckZaisyokuDiv: return wz::codes::ZaisyokuDiv;
    case wz::ckMenkyoDiv: return wz::codes::MenkyoDiv;
    case wz::ckRetireDiv: return wz::codes::RetireDiv;
    default: return u"0123456789ABCDEFGHIJ#";  // the same work: one look-up in a short code text
  }
}

// Column i of the row fills fields[i], so the select list must follow the order of the field map.
// Bytes outside the mapped fields are left alone; a caller that needs them defined clears the
// record first.
template <std::size_t N>
void CopyRow(const std::array<wz::TRecFieldDef, N>& fields, IMessageMetadata& meta, ThrowStatusWrapper& st, IUtil* util,
             const unsigned char* row, uint8_t* bytes) {
  for (unsigned i = 0; i < N; ++i) {
    const wz::TRecFieldDef& def = fields[i];
    const bool isNull = *reinterpret_cast<const short*>(row + meta.getNullOffset(&st, i)) != 0;
    const unsigned char* at = row + meta.getOffset(&st, i);
    // Firebird marks a nullable column in the lowest bit of its type: 449 is a nullable
    // SQL_VARYING, 448. Clearing the bit leaves one value to compare.
    const unsigned type = meta.getType(&st, i) & ~1u;
    uint8_t* to = bytes + def.Offset;
    if (def.Conv == wz::fcText || def.Conv == wz::fcCode) {
      std::string_view raw;
      // A varying column holds a two-byte length followed by the text. A fixed one fills its whole
      // length with trailing blanks, which are cut off below. NULL leaves raw empty.
      if (!isNull && type == SQL_VARYING)
        raw = std::string_view(reinterpret_cast<const char*>(at + 2), *reinterpret_cast<const uint16_t*>(at));
      else if (!isNull)
        raw = std::string_view(reinterpret_cast<const char*>(at), meta.getLength(&st, i));
      while (type == SQL_TEXT && !raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
      const std::u16string value = wz::FromUtf8(raw);
      if (def.Conv == wz::fcText) {
        // Longer text is cut to Capacity characters and the zero goes right after them, so the
        // field needs room for Capacity + 1. With a capacity of 3, five characters become three
        // and a zero at index 3.
        const std::size_t n = std::min<std::size_t>(value.size(), def.Capacity);
        std::memcpy(to, value.data(), n * sizeof(char16_t));
        std::memset(to + n * sizeof(char16_t), 0, sizeof(char16_t));
      } else {
        const auto codes = CodeText(def.Code);
        // Empty text is looked up as '#', while NULL and an unknown character give the field's
        // default. In the fallback text '7' gives 7, 'A' gives 10 and '#' gives 20.
        const auto pos = isNull ? std::u16string_view::npos : codes.find(value.empty() ? u'#' : value[0]);
        const int16_t code = pos == std::u16string_view::npos ? def.Default : static_cast<int16_t>(pos);
        std::memcpy(to, &code, sizeof code);
      }
    } else if (def.Conv == wz::fcDate) {
      int32_t ymd = 0;
      if (!isNull) {
        unsigned y, m, d;
        util->decodeDate(*reinterpret_cast<const ISC_DATE*>(at), &y, &m, &d);
        // 1990-04-01 becomes 1990 * 10000 + 4 * 100 + 1 = 19900401; a NULL date stays 0.
        ymd = static_cast<int32_t>(y * 10000 + m * 100 + d);
      }
      std::memcpy(to, &ymd, sizeof ymd);
    } else {
      int64_t v = 0;
      if (type == SQL_SHORT) v = *reinterpret_cast<const int16_t*>(at);
      if (type == SQL_LONG) v = *reinterpret_cast<const int32_t*>(at);
      if (type == SQL_INT64) v = *reinterpret_cast<const int64_t*>(at);
      if (def.Conv == wz::fcAmount) {
        // Amounts are held in ten-thousandths. A whole-number column with 1500 becomes 15000000; a
        // column with a scale is taken as its stored integer, which suits four decimals.
        if (meta.getScale(&st, i) == 0) v *= 10000;
        // NULL is the integer marker INT32_MIN on the same scale. The widening comes before the
        // multiplication, which would overflow 32 bits.
        const int64_t raw = isNull ? static_cast<int64_t>(INT32_MIN) * 10000 : v;
        std::memcpy(to, &raw, sizeof raw);
      } else {
        const int32_t n = isNull ? INT32_MIN : static_cast<int32_t>(v);
        std::memcpy(to, &n, sizeof n);
      }
    }
  }
}

// ---- WZSTAFF_GETSTAFFREC

std::string StaffRecSql(int32_t id) {
  wz::TStringList sql;
  // The same builder as the library's reader, so both sides run the same query.
  wz::TExpStaff::BuildSql(sql, id);
  return Joined(sql);
}

void BM_GetStaffRec_Library(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  wz::TWZ_STAFF_Rec rec;
  for (auto _ : state) {
    c.GetStaffRec(c.FirstID(), &rec);
    benchmark::DoNotOptimize(rec);
  }
}

void BM_GetStaffRec_Bare(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  const std::string text = StaffRecSql(c.FirstID());
  IUtil* util = Master()->getUtilInterface();
  wz::TWZ_STAFF_Rec rec;
  NothingKept();
  for (auto _ : state) {
    // Built inside the loop, so attaching and detaching are part of each measured read.
    Bare bare(c.HostPath());
    bare.Select(text, [&](IMessageMetadata& meta, const unsigned char* row) {
      CopyRow(wz::StaffRecFields, meta, bare.Status(), util, row, reinterpret_cast<uint8_t*>(&rec));
    });
    benchmark::DoNotOptimize(rec);
  }
}

void BM_GetStaffRec_Kept(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  const std::string text = StaffRecSql(c.FirstID());
  IUtil* util = Master()->getUtilInterface();
  // Attached once before timing; the loop still prepares the statement on each pass, because it
  // goes through Select.
  Bare bare(c.HostPath());
  wz::TWZ_STAFF_Rec rec;
  NothingKept();
  for (auto _ : state) {
    bare.Select(text, [&](IMessageMetadata& meta, const unsigned char* row) {
      CopyRow(wz::StaffRecFields, meta, bare.Status(), util, row, reinterpret_cast<uint8_t*>(&rec));
    });
    benchmark::DoNotOptimize(rec);
  }
}

void BM_GetStaffRec_Floor(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  IUtil* util = Master()->getUtilInterface();
  Bare bare(c.HostPath());
  IStatement* stmt = bare.Prepare(StaffRecSql(c.FirstID()));
  wz::TWZ_STAFF_Rec rec;
  NothingKept();
  for (auto _ : state) {
    bare.Run(stmt, [&](IMessageMetadata& meta, const unsigned char* row) {
      CopyRow(wz::StaffRecFields, meta, bare.Status(), util, row, reinterpret_cast<uint8_t*>(&rec));
    });
    benchmark::DoNotOptimize(rec);
  }
  // Freed while bare still holds its attachment, which the destructor then detaches.
  stmt->free(&bare.Status());
}

// ---- WZSTAFF_UPDATESTAFFREC: a changed telephone number each time, so every call writes; no pay
// date closes, so the row changes in place. Ten numbers in turn, their statements built beforehand.

struct UpdateTexts {
  // recs[n] feeds the library and statements[n] the direct sides, so an index stands for the same
  // change on both.
  std::vector<wz::TWZ_STAFF_Rec> recs;
  std::vector<std::vector<std::string>> statements;  // per number: the five statements of one call
};

UpdateTexts MakeUpdateTexts(StaffBenchCompany& c) {
  UpdateTexts t;
  wz::TWZ_STAFF_Rec rec;
  // Starting from the stored record means that the telephone number is the one field these records
  // vary.
  c.GetStaffRec(c.FirstID(), &rec);
  const std::string id = std::to_string(rec.ID);
  wz::TssDate scratch;
  for (int n = 0; n < 10; ++n) {
    // Gives "00" to "09". Neighbours in the cycle differ, also from "09" back to "00", so an
    // update never meets the value it is about to write.
    std::u16string tel = u"0" + std::u16string(1, static_cast<char16_t>(u'0' + n));
    std::memset(rec.Tel2, 0, sizeof rec.Tel2);
    std::memcpy(rec.Tel2, tel.data(), tel.size() * sizeof(char16_t));
    wz::TStringList changed, update;
    wz::TImpStaffHead::BuildChangeSql(changed, rec);
    wz::TImpStaffHead::BuildUpdateSql(update, rec, u"X.QDB", scratch);
    t.recs.push_back(rec);
    // The update has to stay last: the bare and kept loops run all but the last entry as selects
    // and the last through Exec.
    t.statements.push_back(
        {"SELECT COUNT(*) CNT FROM STKIHON WHERE ID = " + id, Joined(changed),
         "SELECT MAX(RENEWNO) RENEWNO FROM SHIKYUBI WHERE RENEWNO <> 2147483647",
         // 13: the sample company's renew number
         "SELECT COUNT(*) CNT FROM STKIHON WHERE ID = " + id + " AND BEGINNO < 13 AND EXTRACTNO = 2147483647",
         Joined(update)});
  }
  return t;
}

void BM_UpdateStaffRec_Library(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  const UpdateTexts t = MakeUpdateTexts(c);
  int n = 0;
  for (auto _ : state) c.UpdateStaffRec(&t.recs[n++ % 10]);
}

void BM_UpdateStaffRec_Bare(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  const UpdateTexts t = MakeUpdateTexts(c);
  int n = 0;
  NothingKept();
  for (auto _ : state) {
    const auto& statements = t.statements[n++ % 10];
    Bare bare(c.HostPath());
    // The transaction is opened here so that the selects and the update join it, and one commit
    // ends them together.
    bare.Begin();
    for (std::size_t i = 0; i + 1 < statements.size(); ++i) bare.Select(statements[i]);
    bare.Exec(statements.back());
    bare.Commit();
  }
}

void BM_UpdateStaffRec_Kept(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  const UpdateTexts t = MakeUpdateTexts(c);
  Bare bare(c.HostPath());
  int n = 0;
  NothingKept();
  for (auto _ : state) {
    const auto& statements = t.statements[n++ % 10];
    bare.Begin();
    for (std::size_t i = 0; i + 1 < statements.size(); ++i) bare.Select(statements[i]);
    bare.Exec(statements.back());
    bare.Commit();
  }
}

void BM_UpdateStaffRec_Floor(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  const UpdateTexts t = MakeUpdateTexts(c);
  Bare bare(c.HostPath());
  std::vector<std::vector<IStatement*>> prepared;
  // Ten numbers with five statements give fifty prepared statements, made before the loop because
  // Prepare opens and commits a transaction of its own.
  for (const auto& statements : t.statements) {
    prepared.emplace_back();
    for (const std::string& sql : statements) prepared.back().push_back(bare.Prepare(sql));
  }
  int n = 0;
  NothingKept();
  for (auto _ : state) {
    bare.Begin();
    for (IStatement* stmt : prepared[n++ % 10]) bare.Run(stmt);
    bare.Commit();
  }
  for (auto& statements : prepared)
    for (IStatement* stmt : statements) stmt->free(&bare.Status());
}

// ---- WZSTAFF_GETSTAFFHEADLIST over state.range(0) employees

std::string HeadListSql() {
  wz::TStringList sql;
  wz::TExpStaffHead::BuildSql(sql, false);
  return Joined(sql);
}

void BM_HeadList_Library(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  // The rows are added before timing starts, so inserting them is not measured.
  c.EnsureEmployees(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(c.HeadListCount());
}

// With a statement given, it is run and text is ignored; with a null one, text is prepared anew.
// The direct head list versions share this, so they differ only in attaching and preparing.
void CopyHeads(Bare& bare, IStatement* stmt, const std::string& text, wz::TKDN_List& list) {
  IUtil* util = Master()->getUtilInterface();
  auto onRow = [&](IMessageMetadata& meta, const unsigned char* row) {
    wz::TWZ_StaffHead_Rec rec;
    // CopyRow writes just the mapped fields, so the rest of the record must be cleared for each
    // row.
    std::memset(&rec, 0, sizeof rec);
    CopyRow(wz::StaffHeadRecFields, meta, bare.Status(), util, row, reinterpret_cast<uint8_t*>(&rec));
    list.Add(&rec);
  };
  if (stmt)
    bare.Run(stmt, onRow);
  else
    bare.Select(text, onRow);
}

void BM_HeadList_Bare(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  // Runs before NothingKept, which then drops the connection that the inserts may have used.
  c.EnsureEmployees(static_cast<int>(state.range(0)));
  const std::string text = HeadListSql();
  NothingKept();
  for (auto _ : state) {
    wz::TKDN_List list(sizeof(wz::TWZ_StaffHead_Rec));
    Bare bare(c.HostPath());
    CopyHeads(bare, nullptr, text, list);
    benchmark::DoNotOptimize(list.Count());
  }
}

void BM_HeadList_Kept(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  c.EnsureEmployees(static_cast<int>(state.range(0)));
  const std::string text = HeadListSql();
  Bare bare(c.HostPath());
  NothingKept();
  for (auto _ : state) {
    wz::TKDN_List list(sizeof(wz::TWZ_StaffHead_Rec));
    CopyHeads(bare, nullptr, text, list);
    benchmark::DoNotOptimize(list.Count());
  }
}

void BM_HeadList_Floor(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  c.EnsureEmployees(static_cast<int>(state.range(0)));
  Bare bare(c.HostPath());
  IStatement* stmt = bare.Prepare(HeadListSql());
  NothingKept();
  for (auto _ : state) {
    wz::TKDN_List list(sizeof(wz::TWZ_StaffHead_Rec));
    CopyHeads(bare, stmt, std::string(), list);
    benchmark::DoNotOptimize(list.Count());
  }
  stmt->free(&bare.Status());
}

// ---- WZ_OPENDB of a closed company whose data are current: the updater's check of the common
// database, the company list, the renew number, the data version and the settings row.

const std::vector<std::string>& OpenCompanyStatements() {
  static const std::vector<std::string> statements = {
      "SELECT MAX(RENEWNO) RENEWNO FROM SHIKYUBI WHERE RENEWNO <> 2147483647",
      "SELECT DATAVER FROM KANYO WHERE EXTRACTNO = 2147483647", "SELECT * FROM KANYO WHERE EXTRACTNO=2147483647"};
  return statements;
}
// The number in the text has to equal kCompany.
const std::string kCompanyListSql = "SELECT PATH FROM KANYOTBL WHERE KANYOCD = 1";

void BM_OpenDB_Library(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  for (auto _ : state) c.Reopen();
}

// The company object already holds this library open, so dlopen here raises a reference count and
// dlclose lowers it again: the figure covers the check itself, not a fresh load from disk.
void RunUpdaterCheck(StaffBenchCompany& c) {
  void* updater = ::dlopen(c.UpdaterPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  auto update = reinterpret_cast<decltype(&Wz2UpdateComDBVer)>(::dlsym(updater, "Wz2UpdateComDBVer"));
  benchmark::DoNotOptimize(update(wzsuite::kProgramFolder));
  ::dlclose(updater);
}

void BM_OpenDB_Bare(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  NothingKept();
  for (auto _ : state) {
    {
      // The inner scope detaches the common database before the updater's check runs.
      Bare common(c.CommonHostPath());
      common.Select(kCompanyListSql);
    }
    RunUpdaterCheck(c);
    Bare company(c.HostPath());
    for (const std::string& sql : OpenCompanyStatements()) company.Select(sql);
  }
}

void BM_OpenDB_Kept(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  // Both attachments outlive the loop, so the common database stays attached here while the
  // updater's check runs.
  Bare common(c.CommonHostPath());
  Bare company(c.HostPath());
  NothingKept();
  for (auto _ : state) {
    common.Select(kCompanyListSql);
    RunUpdaterCheck(c);
    for (const std::string& sql : OpenCompanyStatements()) company.Select(sql);
  }
}

void BM_OpenDB_Floor(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  Bare common(c.CommonHostPath());
  Bare company(c.HostPath());
  IStatement* list = common.Prepare(kCompanyListSql);
  std::vector<IStatement*> prepared;
  for (const std::string& sql : OpenCompanyStatements()) prepared.push_back(company.Prepare(sql));
  NothingKept();
  for (auto _ : state) {
    // An iteration here is the company list and the three company statements; the updater's check
    // is not part of it.
    common.Run(list);
    for (IStatement* stmt : prepared) company.Run(stmt);
  }
  // Each statement is freed with the status of the attachment it was prepared on.
  list->free(&common.Status());
  for (IStatement* stmt : prepared) stmt->free(&company.Status());
}

BENCHMARK(BM_OpenDB_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDB_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDB_Kept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDB_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetStaffRec_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetStaffRec_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetStaffRec_Kept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetStaffRec_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateStaffRec_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateStaffRec_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateStaffRec_Kept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateStaffRec_Floor)->Unit(benchmark::kMillisecond);
// Benchmarks run by default in the order they are registered. With the head lists last, the ones
// above meet a table with a single employee. Arg supplies the state.range(0) that EnsureEmployees
// receives.
BENCHMARK(BM_HeadList_Library)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadList_Bare)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadList_Kept)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadList_Floor)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
