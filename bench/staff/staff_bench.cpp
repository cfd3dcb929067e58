// Reading and writing an employee through the exported functions against the same statements on
// the bare Firebird API, with the same attachments per call: the reader attaches for its one
// query; a write call holds one attachment and one transaction for all its statements.
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <cstring>
#include <functional>
#include <string>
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
#include "platform/data/embedded_engine.h"
#include "platform/rtl/string_list.h"
#include "platform/win/path_mapper.h"
#include "records/staff/exp_staff.h"
#include "records/staff/exp_staff_head.h"
#include "records/staff/imp_staff.h"
#include "records/staff/staff_field_map.h"
#include "tools/wzhost/suite_setup.h"
#include "wzeinfo/kdn_list.h"
#include "wzeinfo/staff_records.h"

namespace {

using namespace Firebird;

constexpr int32_t kCompany = 1;

// A sample company opened through the library copy, as a host opens it.
class StaffBenchCompany {
public:
  static StaffBenchCompany& Get() {
    static StaffBenchCompany company;
    return company;
  }

  StaffBenchCompany() : FRoot(MakeRoot()), FSuite(std::make_unique<wzhost::SuiteSetup>(FRoot)) {
    FUpdater = Open(FSuite->UpdaterCopy());
    Sym<uint8_t (*)(const char16_t*)>(FUpdater, "Wz2CreateComDB")(wzhost::kProgramFolder);
    if (!Sym<uint8_t (*)(const char16_t*, int32_t, const char16_t*, uint8_t)>(FUpdater, "Wz2CreateCompany")(
            wzhost::kProgramFolder, kCompany, u"見本商事", 1))
      throw std::runtime_error("cannot create the company");
    FLib = Open(FSuite->LibraryCopy());
    Sym<void (*)(int32_t, int32_t)>(FLib, "WZ_OPENDB")(kCompany, 0);
    FGetStaffRec = Sym<bool (*)(int32_t, wz::TWZ_STAFF_Rec*)>(FLib, "WZSTAFF_GETSTAFFREC");
    FUpdateStaffRec = Sym<bool (*)(const wz::TWZ_STAFF_Rec*)>(FLib, "WZSTAFF_UPDATESTAFFREC");
    FHeadList = Sym<void (*)(wz::TWZ_StaffAP, wz::TKDN_List*)>(FLib, "WZSTAFF_GETSTAFFHEADLIST");
    FDBPath = wz::String(wzhost::kProgramFolder) + u"\\DB\\001\\WZDT001.QDB";
    FHostPath = wz::PathMapper::ToHost(FDBPath);

    wz::TWZ_STAFF_Rec rec;
    std::memset(&rec, 0, sizeof rec);
    rec.MemNo = 1;
    rec.SaSysID = 1;
    rec.BukaID = 1;
    const std::u16string name = u"山田 太郎";
    std::memcpy(rec.Name, name.data(), name.size() * sizeof(char16_t));
    Sym<bool (*)(wz::TWZ_STAFF_Rec*)>(FLib, "WZSTAFF_UPDATESTFKIHON")(&rec);
    FFirstID = rec.ID;
  }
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
  const std::string& HostPath() const { return FHostPath; }
  void GetStaffRec(int32_t id, wz::TWZ_STAFF_Rec* rec) { FGetStaffRec(id, rec); }
  void UpdateStaffRec(const wz::TWZ_STAFF_Rec* rec) { FUpdateStaffRec(rec); }
  int HeadListCount() {
    wz::TKDN_List list(sizeof(wz::TWZ_StaffHead_Rec));
    FHeadList(wz::WZ_STAFF_ALL, &list);
    return list.Count();
  }

  // Employees beside the first, written straight into the table in one transaction.
  void EnsureEmployees(int count) {
    if (FEmployees >= count) return;
    wz::TFDConnection c;
    wz::SetFBConnectParams(c, FDBPath);
    c.Open();
    c.StartTransaction();
    for (int id = FEmployees + 1; id <= count; ++id) {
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
    FEmployees = count;
  }

private:
  static std::string MakeRoot() {
    std::string templ = (std::filesystem::temp_directory_path() / "wzstaffbench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp");
    return templ;
  }
  static void* Open(const std::string& path) {
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) throw std::runtime_error(::dlerror());
    return h;
  }
  template <class F>
  static F Sym(void* h, const char* name) {
    auto f = reinterpret_cast<F>(::dlsym(h, name));
    if (!f) throw std::runtime_error(name);
    return f;
  }

  std::string FRoot;
  std::unique_ptr<wzhost::SuiteSetup> FSuite;
  void* FUpdater = nullptr;
  void* FLib = nullptr;
  bool (*FGetStaffRec)(int32_t, wz::TWZ_STAFF_Rec*) = nullptr;
  bool (*FUpdateStaffRec)(const wz::TWZ_STAFF_Rec*) = nullptr;
  void (*FHeadList)(wz::TWZ_StaffAP, wz::TKDN_List*) = nullptr;
  wz::String FDBPath;
  std::string FHostPath;
  int32_t FFirstID = 0;
  int FEmployees = 1;
};

IMaster* Master() {
  static IMaster* master = (wz::PrepareEmbeddedEngine(), fb_get_master_interface());
  return master;
}

class Bare {
public:
  explicit Bare(const std::string& path) : FStatus(Master()->getStatus()) {
    IXpbBuilder* dpb = Master()->getUtilInterface()->getXpbBuilder(&FStatus, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&FStatus, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&FStatus, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&FStatus, isc_dpb_config, "Providers = Engine12");
    FAtt = Master()->getDispatcher()->attachDatabase(&FStatus, path.c_str(), dpb->getBufferLength(&FStatus),
                                                     dpb->getBuffer(&FStatus));
    dpb->dispose();
  }
  ~Bare() {
    if (FTra) FTra->rollback(&FStatus);
    FAtt->detach(&FStatus);
    FStatus.dispose();
  }

  void Begin() {
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                        isc_tpb_nowait};
    FTra = FAtt->startTransaction(&FStatus, sizeof tpb, tpb);
  }
  void Commit() {
    FTra->commit(&FStatus);
    FTra = nullptr;
  }

  // Runs a select and fetches every row into one message buffer; onRow, when given, sees each row.
  using RowFn = std::function<void(IMessageMetadata&, const unsigned char*)>;
  int Select(const std::string& sql, const RowFn& onRow = nullptr) {
    const bool own = FTra == nullptr;
    if (own) Begin();
    IStatement* stmt = FAtt->prepare(&FStatus, FTra, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* out = stmt->getOutputMetadata(&FStatus);
    std::vector<unsigned char> row(out->getMessageLength(&FStatus));
    IResultSet* rs = stmt->openCursor(&FStatus, FTra, nullptr, nullptr, out, 0);
    int rows = 0;
    while (rs->fetchNext(&FStatus, row.data()) == IStatus::RESULT_OK) {
      if (onRow) onRow(*out, row.data());
      ++rows;
    }
    rs->close(&FStatus);
    out->release();
    stmt->free(&FStatus);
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
  ThrowStatusWrapper FStatus;
  IAttachment* FAtt = nullptr;
  ITransaction* FTra = nullptr;
};

// The text as the query object sends it: upper-cased outside quotes, lines joined.
std::string Joined(const wz::TStringList& lines) {
  wz::TStringList sql;
  sql.Assign(lines);
  wz::TwzQuery::CnvSQLLines(sql);
  std::string s;
  for (int i = 0; i < sql.Count(); ++i) s += wz::ToUtf8(sql[i]) + "\n";
  return s;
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
  wz::TStringList sql;
  wz::TExpStaff::BuildSql(sql, c.FirstID());
  const std::string text = Joined(sql);
  for (auto _ : state) {
    Bare bare(c.HostPath());
    benchmark::DoNotOptimize(bare.Select(text));
  }
}

void BM_UpdateStaffRec_Library(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  wz::TWZ_STAFF_Rec rec;
  c.GetStaffRec(c.FirstID(), &rec);
  int n = 0;
  for (auto _ : state) {
    // A changed telephone number each time, so every call writes; no pay date closes, so the row
    // changes in place.
    std::u16string tel = u"0" + std::u16string(1, static_cast<char16_t>(u'0' + (n++ % 10)));
    std::memset(rec.Tel2, 0, sizeof rec.Tel2);
    std::memcpy(rec.Tel2, tel.data(), tel.size() * sizeof(char16_t));
    c.UpdateStaffRec(&rec);
  }
}

void BM_UpdateStaffRec_Bare(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  wz::TWZ_STAFF_Rec rec;
  c.GetStaffRec(c.FirstID(), &rec);
  const std::string id = std::to_string(rec.ID);
  wz::TssDate scratch;
  int n = 0;
  for (auto _ : state) {
    std::u16string tel = u"0" + std::u16string(1, static_cast<char16_t>(u'0' + (n++ % 10)));
    std::memset(rec.Tel2, 0, sizeof rec.Tel2);
    std::memcpy(rec.Tel2, tel.data(), tel.size() * sizeof(char16_t));
    // The statements of one head update, on one attachment in one transaction.
    wz::TStringList changed, update;
    wz::TImpStaffHead::BuildChangeSql(changed, rec);
    wz::TImpStaffHead::BuildUpdateSql(update, rec, u"X.QDB", scratch);
    Bare bare(c.HostPath());
    bare.Begin();
    bare.Select("SELECT COUNT(*) CNT FROM STKIHON WHERE ID = " + id);
    bare.Select(Joined(changed));
    bare.Select("SELECT MAX(RENEWNO) RENEWNO FROM SHIKYUBI WHERE RENEWNO <> 2147483647");
    bare.Select("SELECT COUNT(*) CNT FROM STKIHON WHERE ID = " + id + " AND BEGINNO < 1 AND EXTRACTNO = 2147483647");
    bare.Exec(Joined(update));
    bare.Commit();
  }
}

void BM_HeadList_Library(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  c.EnsureEmployees(10000);
  for (auto _ : state) benchmark::DoNotOptimize(c.HeadListCount());
}

void BM_HeadList_Bare(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  c.EnsureEmployees(10000);
  wz::TStringList sql;
  wz::TExpStaffHead::BuildSql(sql, false);
  const std::string text = Joined(sql);
  for (auto _ : state) {
    Bare bare(c.HostPath());
    benchmark::DoNotOptimize(bare.Select(text));
  }
}

// The same fetch, each row copied into a head record by hand as a program on the bare API would.
std::u16string_view HeadCodes(wz::TRecCodeKind kind) {
  switch (kind) {
    case wz::ckSex: return wz::codes::Sex;
    case wz::ckMemDiv: return wz::codes::MemDiv;
    case wz::ckZaisyokuDiv: return wz::codes::ZaisyokuDiv;
    case wz::ckMenkyoDiv: return wz::codes::MenkyoDiv;
    default: return wz::codes::RetireDiv;
  }
}

void BM_HeadList_BareToRecords(benchmark::State& state) {
  StaffBenchCompany& c = StaffBenchCompany::Get();
  c.EnsureEmployees(10000);
  wz::TStringList sql;
  wz::TExpStaffHead::BuildSql(sql, false);
  const std::string text = Joined(sql);
  IUtil* util = Master()->getUtilInterface();
  for (auto _ : state) {
    wz::TKDN_List list(sizeof(wz::TWZ_StaffHead_Rec));
    Bare bare(c.HostPath());
    bare.Select(text, [&](IMessageMetadata& meta, const unsigned char* row) {
      wz::TWZ_StaffHead_Rec rec;
      std::memset(&rec, 0, sizeof rec);
      auto* bytes = reinterpret_cast<uint8_t*>(&rec);
      for (unsigned i = 0; i < wz::StaffHeadRecFields.size(); ++i) {
        const wz::TRecFieldDef& def = wz::StaffHeadRecFields[i];
        const bool isNull = *reinterpret_cast<const short*>(row + meta.getNullOffset(&bare.Status(), i)) != 0;
        const unsigned char* at = row + meta.getOffset(&bare.Status(), i);
        uint8_t* to = bytes + def.Offset;
        if (def.Conv == wz::fcText || def.Conv == wz::fcCode) {
          const auto len = *reinterpret_cast<const uint16_t*>(at);
          const std::u16string value =
              isNull ? std::u16string() : wz::FromUtf8(std::string_view(reinterpret_cast<const char*>(at + 2), len));
          if (def.Conv == wz::fcText) {
            const std::size_t n = std::min<std::size_t>(value.size(), def.Capacity);
            std::memcpy(to, value.data(), n * sizeof(char16_t));
          } else {
            const auto codes = HeadCodes(def.Code);
            const auto pos = isNull ? std::u16string_view::npos : codes.find(value.empty() ? u'#' : value[0]);
            const int16_t code = pos == std::u16string_view::npos ? def.Default : static_cast<int16_t>(pos);
            std::memcpy(to, &code, sizeof code);
          }
        } else if (def.Conv == wz::fcDate) {
          int32_t ymd = 0;
          if (!isNull) {
            unsigned y, m, d;
            util->decodeDate(*reinterpret_cast<const ISC_DATE*>(at), &y, &m, &d);
            ymd = static_cast<int32_t>(y * 10000 + m * 100 + d);
          }
          std::memcpy(to, &ymd, sizeof ymd);
        } else {
          const int32_t v = isNull ? INT32_MIN : *reinterpret_cast<const int32_t*>(at);
          std::memcpy(to, &v, sizeof v);
        }
      }
      list.Add(&rec);
    });
    benchmark::DoNotOptimize(list.Count());
  }
}

BENCHMARK(BM_GetStaffRec_Library);
BENCHMARK(BM_GetStaffRec_Bare);
BENCHMARK(BM_UpdateStaffRec_Library);
BENCHMARK(BM_UpdateStaffRec_Bare);
BENCHMARK(BM_HeadList_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadList_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadList_BareToRecords)->Unit(benchmark::kMillisecond);

}  // namespace
