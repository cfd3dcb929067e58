// The company's statutory tables with its own rates filled in, the department tables, the
// commuting-allowance limits and the premiums computed from them.
#include "foundation/calendar/date_object.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "platform/rtl/format.h"
#include "records/rates/shaho_rates.h"
#include "records/rates/tbl_ctrl.h"
#include "records/rates/tukin_hikazei.h"

namespace wz {
namespace {

// Builds the insurance tables of the company and of the departments with custom health rates, and
// computes premiums and commuting-allowance limits. TblCtrl and SecTblCtrl load on first use and
// keep the result. Loading starts from the statutory tables for the current pay month, then
// overwrites the rates of the next change and of each earlier date. The next rates come from KANYO
// or BUKA when no OLDRATE row is dated after the date in force, else from a row of OLDRATE or
// SECOLDRT. Fund and care premiums read their rates through CompanyRate and take the monthly
// amount from the table.
bool IsYes(const TField* field) { return !field->IsNull() && field->AsString() == u"1"; }

bool HasValue(const TField* f) { return !f->IsNull(); }
// Null reads as 0, so a fund reduction that was not entered reduces nothing.
Currency ValueOf(const TField* f) { return f->IsNull() ? Currency() : f->AsCurrency(); }

// The effective dates of the query's first column, without those more than two years before the
// newest. No dates at all leave the list empty.
TSekouDateList EarlierDates(TwzQuery& q) {
  TSekouDateList dates;
  for (q.First(); !q.Eof(); q.Next()) {
    TssDate d;
    d.SetDateTime(q.Fields().Fields(0)->AsDateTime());
    dates.push_back(d);
  }
  if (dates.empty()) return dates;
  // Taking the last element as the newest relies on the query being ordered by date, so callers
  // must keep their ORDER BY. With a newest date of 1 September 2020 the cut is 1 September 2018.
  TssDate cut = TssDate::CreateFromDate(dates.back());
  cut.AddY(-2, false);
  // A date equal to the cut stays. The newest date is never below the cut, so a list that had
  // dates still has at least one, which the callers' use of dates.front() needs.
  std::erase_if(dates, [&](const TssDate& d) { return d.Compare(cut) < 0; });
  return dates;
}

TssDate DateOf(const TField* f) {
  TssDate d;
  if (!f->IsNull()) d.SetDateTime(f->AsDateTime());
  return d;
}

// The eight rates of a row of the company's rate columns (aliases prefix + column) at a date:
// the company's own where given (health insurance only when salary and bonus agree), else the
// statutory ones; a welfare-pension fund reduces the employer's total.
struct TRowRates {
  // Each pair holds the whole rate and the employee's share. Apply hands the fields to UpdRate by
  // position, so a new or moved field has to be matched there.
  Currency KenAll, KenStaff, KouIppanAll, KouIppanStaff, KouKounaiAll, KouKounaiStaff, Kou4All, Kou4Staff;
};

// The prefix is New for the next change and Old for an earlier row. The date, the prefecture and
// isNext matter just for the statutory fallbacks, which are looked up separately for each rate.
TRowRates RatesOfRow(TwzQuery& q, const String& prefix, const String& comDB, const TssDate& date,
                     const TWzNum& prefecture, bool isNext) {
  auto f = [&](const char16_t* name) { return q.FieldByName(prefix + name); };
  // Salary and bonus must both be filled and equal; one null or a difference makes the caller fall
  // back to the statutory rate. A salary rate of 50 with a bonus rate of 48 is therefore not used.
  auto same = [&](const char16_t* s, const char16_t* b) {
    return HasValue(f(s)) && HasValue(f(b)) && f(s)->AsCurrency() == f(b)->AsCurrency();
  };
  // The fund flag has the alias NewKKouseiDiv under either prefix, because it comes from KANYO
  // even when the rates come from OLDRATE. A query passed in here must select it under that name.
  bool fund = IsYes(q.FieldByName(u"NewKKouseiDiv"));
  Currency reduction = fund ? ValueOf(f(u"KKouseiDecPer")) : Currency();
  Currency reductionM = fund ? ValueOf(f(u"KKouseiMDecPer")) : Currency();
  TRowRates r;
  r.KenAll = same(u"SKenpoCoPer", u"BKenpoCoPer") ? f(u"SKenpoCoPer")->AsCurrency()
                                                  : ShahoKenpoRate(comDB, &date, &prefecture, isNext);
  r.KenStaff = same(u"SKenpoJyuPer", u"BKenpoJyuPer") ? f(u"SKenpoJyuPer")->AsCurrency()
                                                      : ShahoKenpoRateHalf(comDB, &date, &prefecture, isNext);
  Currency ippan = ShahoKouseiIppanRate(comDB, &date, isNext);
  // The reduction comes off the whole rate and not off the employee's share, so the employer's
  // part is what shrinks. A statutory 180 with a reduction of 30 gives 150.
  r.KouIppanAll = ippan - reduction;
  r.KouIppanStaff = same(u"SKouseiJyuPer", u"BKouseiJyuPer") ? f(u"SKouseiJyuPer")->AsCurrency()
                                                             : ShahoKouseiIppanRateHalf(comDB, &date, isNext);
  r.KouKounaiAll = ShahoKouseiKounaiRate(comDB, &date, isNext) - reductionM;
  // The salary column alone decides here, since the selected columns include no bonus counterpart
  // for this rate.
  r.KouKounaiStaff = HasValue(f(u"SKouseiMJyuPer")) ? f(u"SKouseiMJyuPer")->AsCurrency()
                                                    : ShahoKouseiKounaiRateHalf(comDB, &date, isNext);
  r.Kou4All = ippan - reduction;
  // Differs from KouIppanStaff in that the salary rate is taken without comparing it with the
  // bonus rate. When the two differ, this field holds the company's rate while KouIppanStaff holds
  // the statutory one.
  r.Kou4Staff = HasValue(f(u"SKouseiJyuPer")) ? f(u"SKouseiJyuPer")->AsCurrency()
                                              : ShahoKouseiIppanRateHalf(comDB, &date, isNext);
  return r;
}

// For the next change isNewRate is true and date is null; for an earlier change isNewRate is false
// and date says which set of rates to overwrite.
void Apply(TTblCtrl& ctrl, bool isNewRate, const TssDate* date, const TRowRates& r) {
  ctrl.UpdRate(isNewRate, date, r.KenAll, r.KenStaff, r.KouIppanAll, r.KouIppanStaff, r.KouKounaiAll, r.KouKounaiStaff,
               r.Kou4All, r.Kou4Staff);
}

// The rate columns of KANYO or OLDRATE under the aliases prefix + column.
const char16_t* const kRateColumns[] = {u"KKOUSEIDECPER", u"KKOUSEIMDECPER", u"SKENPOCOPER",
                                        u"SKENPOJYUPER",  u"BKENPOCOPER",    u"BKENPOJYUPER",
                                        u"SKOUSEIJYUPER", u"SKOUSEIMJYUPER", u"BKOUSEIJYUPER"};
// Runs parallel to kRateColumns: entry i here is the alias of column i there. RatesOfRow looks the
// fields up by these names with the prefix in front.
const char16_t* const kRateAliases[] = {u"KKouseiDecPer", u"KKouseiMDecPer", u"SKenpoCoPer",
                                        u"SKenpoJyuPer",  u"BKenpoCoPer",    u"BKenpoJyuPer",
                                        u"SKouseiJyuPer", u"SKouseiMJyuPer", u"BKouseiJyuPer"};

// Adds one line per column, such as "OLDRATE.KKOUSEIDECPER OldKKouseiDecPer,". The last line has
// no comma, so this must be the end of the select list, and whatever precedes it must end with
// one.
void AddRateSelect(TwzQuery& q, const String& table, const String& prefix) {
  constexpr size_t n = sizeof(kRateColumns) / sizeof(kRateColumns[0]);
  for (size_t i = 0; i < n; ++i)
    q.SQL().Add(Format(i + 1 < n ? u"%s.%s %s%s," : u"%s.%s %s%s",
                       {table, String(kRateColumns[i]), prefix, String(kRateAliases[i])}));
}

}  // namespace

// Works on a local object and stores it in FTblCtrl at the very end. If a query throws halfway,
// the member stays empty and the next TblCtrl call tries again instead of using half-filled rates.
void TDMWZInfo_Main::LoadTbl() {
  FTblCtrl.reset();
  TssDate* shahoDate = ShahoSekouDateNow();
  auto ctrl = std::make_unique<TTblCtrl>(ComDBPath());

  // Keeps its initial value when KANYO has no such row, and is passed to the statutory lookups
  // either way.
  TWzNum prefecture;
  {
    auto q = OpenQuery(NowDBPath(), {u" SELECT ", u"TODOUHUCD", u" FROM ", u"KANYO", u" WHERE ",
                                     Format(u"%s = %d", u"EXTRACTNO", MaxLong)});
    if (!q->IsEmpty()) FieldIntToNum(prefecture, q->FieldByName(u"TODOUHUCD"));
  }
  TSekouDateList dates;
  {
    auto q = OpenQuery(NowDBPath(), {u" SELECT ", u"SEKOUDATE", u" FROM ", u"OLDRATE", u" ORDER BY ", u"SEKOUDATE"});
    dates = EarlierDates(*q);
  }
  // Has to come before the UpdRate calls, which overwrite the rates of tables loaded here.
  ctrl->Load(CurrentPayMonth(), shahoDate, &prefecture, dates);

  // The rates of the next change: KANYO itself when it holds the rates in force, else the first
  // earlier-rate row after the date.
  {
    // With 1 March 2019 in force and OLDRATE rows of March 2018 and March 2020, the 2020 row
    // supplies the next rates. Without the 2020 row, KANYO does.
    bool fromKanyo = IsNewNowRate();
    auto q = NewQuery(NowDBPath(), {u"select", Format(u"%s.%s NewKKouseiDiv,", u"KANYO", u"KKOUSEIDIV")});
    AddRateSelect(*q, fromKanyo ? u"KANYO" : u"OLDRATE", u"New");
    q->SQL().Add(u"from");
    if (fromKanyo) {
      q->SQL().Add(Format(u"%s", u"KANYO"));
      q->SQL().Add(u"where");
      q->SQL().Add(Format(u"%s.%s = %d", u"KANYO", u"EXTRACTNO", MaxLong));
    } else {
      // There is no join condition between the two tables: KANYO is narrowed by EXTRACTNO and just
      // adds its fund flag to the OLDRATE row.
      q->SQL().Add(Format(u"%s,%s", u"KANYO", u"OLDRATE"));
      q->SQL().Add(u"where");
      q->SQL().Add(Format(u"%s.%s = %d AND", u"KANYO", u"EXTRACTNO", MaxLong));
      q->SQL().Add(Format(
          u"%s.%s = (select Min(%s) from %s where %s > :NowSekouDate)",
          {String(u"OLDRATE"), String(u"SEKOUDATE"), String(u"SEKOUDATE"), String(u"OLDRATE"), String(u"SEKOUDATE")}));
      q->ParamByName(u"NowSekouDate").SetAsDateTime(shahoDate->DateTime());
    }
    q->SetRequestLive(false);
    q->Open();
    // Without a row the statutory rates of the next change stay as loaded.
    if (!q->IsEmpty()) Apply(*ctrl, true, nullptr, RatesOfRow(*q, u"New", ComDBPath(), *shahoDate, prefecture, true));
  }

  // The earlier rates, each at its own date.
  if (!dates.empty()) {
    auto q = NewQuery(NowDBPath(), {u"select", Format(u"%s.%s TekiyouDate,", u"OLDRATE", u"SEKOUDATE"),
                                    Format(u"%s.%s NewKKouseiDiv,", u"KANYO", u"KKOUSEIDIV")});
    AddRateSelect(*q, u"OLDRATE", u"Old");
    for (const String& line :
         {String(u"from"), Format(u"%s,%s", u"KANYO", u"OLDRATE"), String(u"where"),
          Format(u"%s.%s = %d", u"KANYO", u"EXTRACTNO", MaxLong), String(u"order by"), String(u"TekiyouDate")})
      q->SQL().Add(line);
    q->SetRequestLive(false);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
      TssDate date = DateOf(q->FieldByName(u"TekiyouDate"));
      // Load was given just the dates that EarlierDates kept. Rows before the first of them belong
      // to no loaded table and are skipped.
      if (date.Compare(dates.front()) < 0) continue;
      Apply(*ctrl, false, &date, RatesOfRow(*q, u"Old", ComDBPath(), date, prefecture, false));
    }
  }
  FTblCtrl = std::move(ctrl);
}

// Pointers handed out by TblCtrl die here. The next TblCtrl call reads everything again, which is
// how changed rates come into effect; the department tables are not touched.
void TDMWZInfo_Main::UnLoadTbl() { FTblCtrl.reset(); }

// Loads on first use. The company keeps ownership, so callers must not hold the pointer across
// LoadTbl or UnLoadTbl.
TTblCtrl* TDMWZInfo_Main::TblCtrl() {
  if (!FTblCtrl) LoadTbl();
  return FTblCtrl.get();
}

// Fills two parallel lists: FSecTblAry[i] is the table of the department FSecIdLst[i]. A list of
// IDs that exists but is empty means loaded with no such departments, so SecTblCtrl does not read
// again.
void TDMWZInfo_Main::LoadSecTbl() {
  FSecIdLst.reset();
  FSecTblAry.clear();
  struct TSec {
    int32_t ID;
    TWzNum Prefecture;
  };
  std::vector<std::unique_ptr<TSec>> secs;
  {
    // Takes in just the departments marked with KKENPOCUSTOM = 1; the others get no table of their
    // own.
    auto q = NewQuery(NowDBPath(),
                      {u"SELECT * ", u"FROM BUKA", u"WHERE EXTRACTNO = :maxlong AND ", u" KKENPOCUSTOM = :custom"});
    q->ParamByName(u"maxlong").SetAsInteger(MaxLong);
    q->ParamByName(u"custom").SetAsString(u"1");
    q->SetRequestLive(false);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
      auto sec = std::make_unique<TSec>();
      sec->ID = q->FieldByName(u"ID")->AsInteger();
      FieldIntToNum(sec->Prefecture, q->FieldByName(u"KKENPOTODOFUCD"));
      secs.push_back(std::move(sec));
    }
  }
  TssDate* shahoDate = ShahoSekouDateNow();
  // Decided once from the company's OLDRATE and applied to every department, so company and
  // departments switch to the next rates together.
  bool newNow = IsNewNowRate();
  auto ids = std::make_unique<std::vector<int32_t>>();
  std::vector<std::unique_ptr<TTblCtrl>> tables;
  for (const auto& sec : secs) {
    auto ctrl = std::make_unique<TTblCtrl>(ComDBPath());
    TSekouDateList dates;
    {
      auto q = NewQuery(NowDBPath(), {u" SELECT ", u"SEKOUDATE", u" FROM ", u"SECOLDRT", u" WHERE ", u"SECID = :secid",
                                      u" ORDER BY ", u"SEKOUDATE"});
      q->ParamByName(u"secid").SetAsInteger(sec->ID);
      q->Open();
      dates = EarlierDates(*q);
    }
    ctrl->LoadForSec(CurrentPayMonth(), shahoDate, &sec->Prefecture, dates);

    // Each of the two rates falls back to the statutory one on its own, using the department's
    // prefecture. A department with just the whole rate entered keeps it and gets the statutory
    // employee's share. There is no comparison of salary and bonus as in RatesOfRow.
    auto healthRates = [&](TwzQuery& q, const String& prefix, const TssDate& date, bool isNext) {
      TField* all = q.FindField(prefix + u"KKenpoCoPer");
      TField* staff = q.FindField(prefix + u"KKenpoJyuPer");
      Currency kenAll =
          all && HasValue(all) ? all->AsCurrency() : ShahoKenpoRate(ComDBPath(), &date, &sec->Prefecture, isNext);
      Currency kenStaff = staff && HasValue(staff) ? staff->AsCurrency()
                                                   : ShahoKenpoRateHalf(ComDBPath(), &date, &sec->Prefecture, isNext);
      return std::pair{kenAll, kenStaff};
    };
    {
      std::unique_ptr<TwzQuery> q;
      if (newNow) {
        q = NewQuery(NowDBPath(),
                     {u"select", Format(u"%s.%s NewKKenpoCoPer,", u"BUKA", u"KKENPOCOPER"),
                      Format(u"%s.%s NewKKenpoJyuPer", u"BUKA", u"KKENPOJYUPER"), u"from", Format(u"%s", u"BUKA"),
                      u"where", Format(u"%s.%s = %d AND ", u"BUKA", u"ID", sec->ID),
                      Format(u"%s.%s = %d", u"BUKA", u"EXTRACTNO", MaxLong)});
      } else {
        q = NewQuery(NowDBPath(),
                     {u"select", Format(u"%s.%s NewKKenpoCoPer,", u"SECOLDRT", u"KKENPOCOPER"),
                      Format(u"%s.%s NewKKenpoJyuPer", u"SECOLDRT", u"KKENPOJYUPER"), u"from",
                      Format(u"%s", u"SECOLDRT"), u"where", Format(u"%s.%s = %d AND ", u"SECOLDRT", u"SECID", sec->ID),
                      Format(u"%s.%s = (select Min(%s) from %s where %s > :NowSekouDate)",
                             {String(u"SECOLDRT"), String(u"SEKOUDATE"), String(u"SEKOUDATE"), String(u"SECOLDRT"),
                              String(u"SEKOUDATE")})});
        q->ParamByName(u"NowSekouDate").SetAsDateTime(shahoDate->DateTime());
      }
      q->SetRequestLive(false);
      q->Open();
      std::pair<Currency, Currency> r;
      if (q->IsEmpty()) {
        // Without a row both next rates are the statutory ones for the department's prefecture.
        r = {ShahoKenpoRate(ComDBPath(), shahoDate, &sec->Prefecture, true),
             ShahoKenpoRateHalf(ComDBPath(), shahoDate, &sec->Prefecture, true)};
      } else {
        r = healthRates(*q, u"New", *shahoDate, true);
      }
      // The six pension rates are left at their default value: department tables serve health
      // insurance, and pension amounts have to come from TblCtrl.
      ctrl->UpdRate(true, nullptr, r.first, r.second, {}, {}, {}, {}, {}, {});
    }
    if (!dates.empty()) {
      auto q =
          NewQuery(NowDBPath(),
                   {u"select", Format(u"%s.%s TekiyouDate,", u"SECOLDRT", u"SEKOUDATE"),
                    Format(u"%s.%s OldKKenpoCoPer,", u"SECOLDRT", u"KKENPOCOPER"),
                    Format(u"%s.%s OldKKenpoJyuPer", u"SECOLDRT", u"KKENPOJYUPER"), u"from", Format(u"%s", u"SECOLDRT"),
                    u"where", Format(u"%s.%s = %d ", u"SECOLDRT", u"SECID", sec->ID), u"order by", u"TekiyouDate"});
      q->SetRequestLive(false);
      q->Open();
      for (q->First(); !q->Eof(); q->Next()) {
        TssDate date = DateOf(q->FieldByName(u"TekiyouDate"));
        // The same cut as in LoadTbl, with this department's own dates.
        if (date.Compare(dates.front()) < 0) continue;
        auto r = healthRates(*q, u"Old", date, false);
        ctrl->UpdRate(false, &date, r.first, r.second, {}, {}, {}, {}, {}, {});
      }
    }
    ids->push_back(sec->ID);
    tables.push_back(std::move(ctrl));
  }
  // The tables go in before the IDs, because a non-null FSecIdLst is what marks both lists as
  // ready.
  FSecTblAry = std::move(tables);
  FSecIdLst = std::move(ids);
}

// Returns null for an unknown department and for one without custom health rates, so callers must
// check. The pointer lasts until the next LoadSecTbl.
TTblCtrl* TDMWZInfo_Main::SecTblCtrl(int32_t secID) {
  if (!FSecIdLst) LoadSecTbl();
  for (size_t i = 0; i < FSecIdLst->size(); ++i)
    if ((*FSecIdLst)[i] == secID) return FSecTblAry[i].get();
  return nullptr;
}

// Gives the employee's share of the health premium, or 0 when the department has no table of its
// own.
Currency TDMWZInfo_Main::SecKKenpoPremium(int32_t secId, bool isNewRate, bool isNewTbl, Currency pay,
                                          const TssDate* targetSIDate) {
  TTblCtrl* ctrl = SecTblCtrl(secId);
  if (ctrl == nullptr) return Currency();
  return ctrl->SSIKenPremium(isNewRate, isNewTbl, pay, targetSIDate).Premium[pkStaff];
}

// True when no OLDRATE row is dated later than the date in force, which means that KANYO holds the
// current rates. A row dated exactly on that date does not count as later.
bool TDMWZInfo_Main::IsNewNowRate() {
  TssDate* now = ShahoSekouDateNow();
  auto q = NewQuery(NowDBPath(),
                    {u"select", u"  Count(*) Cnt", u"from", u"  OLDRATE", u"where", u"  SEKOUDATE > :NowSekouDate"});
  q->ParamByName(u"NowSekouDate").SetAsDateTime(now->DateTime());
  q->Open();
  // Count(*) returns a row even for an empty table, so no test for an empty result is needed.
  return q->FieldByName(u"Cnt")->AsInteger() == 0;
}

// The company's rate column in force: the earlier-rate row of the next change after the target
// date, KANYO when it holds the rates in force, or the row after the date now in force.
Currency TDMWZInfo_Main::CompanyRate(bool isNewRate, const TssDate* targetSIDate, const String& column,
                                     const String& other) {
  std::unique_ptr<TwzQuery> q;
  // With isNewRate false, KANYO is not consulted: the search goes to the first OLDRATE row
  // strictly after the target date. For rows of March 2018 and March 2020, a target of March 2018
  // finds the 2020 row.
  if (isNewRate && IsNewNowRate()) {
    q = OpenQuery(NowDBPath(), {u"select", Format(u"%s,", column), Format(u"%s", other), u"from", u"KANYO", u"where",
                                Format(u"%s = %d", u"EXTRACTNO", MaxLong)});
  } else {
    const char16_t* param = isNewRate ? u"NowSekouDate" : u"TargetSekouDate";
    q = NewQuery(NowDBPath(), {u"select", Format(u"%s,", column), Format(u"%s", other), u"from", u"OLDRATE", u"where",
                               Format(u"%s = (select Min(%s) from %s where %s > :%s)",
                                      {String(u"SEKOUDATE"), String(u"SEKOUDATE"), String(u"OLDRATE"),
                                       String(u"SEKOUDATE"), String(param)})});
    // For the next rates the date in force replaces the caller's target date, which is then
    // ignored.
    const TssDate* date = isNewRate ? ShahoSekouDateNow() : targetSIDate;
    // No target date finds no row, which gives the rate 0.
    if (date == nullptr || date->IsEmpty())
      q->ParamByName(param).Clear();
    else
      q->ParamByName(param).SetAsDateTime(date->DateTime());
    q->Open();
  }
  // A missing row and a null column both give 0 instead of an error, and KikinPremium then comes
  // to 0.
  if (q->IsEmpty()) return Currency();
  TField* f = q->FieldByName(column);
  return f->IsNull() ? Currency() : f->AsCurrency();
}

Currency TDMWZInfo_Main::KikinPremium(bool isNewRate, bool isNewTbl, int32_t houshuu, TShahoAssort shahoAssort,
                                      const TssDate* targetSIDate) {
  // These two kinds of membership use the rate column with the M; the others use the general one.
  bool underground = shahoAssort == saKNMember || shahoAssort == saKMember;
  Currency rate = underground ? CompanyRate(isNewRate, targetSIDate, u"KKOUSEIMJYUPER", u"KKOUSEIJYUPER")
                              : CompanyRate(isNewRate, targetSIDate, u"KKOUSEIJYUPER", u"KKOUSEIMJYUPER");
  TSIStrct* row = TblCtrl()->SIDataFromSum(isNewTbl, houshuu);
  // No table row for this pay, or a row without this amount, gives a premium of 0.
  if (row == nullptr || row->InternalNGetugaku.IsNull()) return Currency();
  // The rate is per thousand: an amount of 300,000 at 12.5 gives 3,750.
  return MulDiv(Currency(row->InternalNGetugaku.AsInteger()), rate, Currency(1000));
}

// Computes care and health insurance together and takes off the health premium already charged, so
// that the two deductions add up to the jointly rounded sum. With 300,000, a care rate of 8, a
// health rate of 50 and 15,000 already charged, the result is 17,400 - 15,000 = 2,400.
Currency TDMWZInfo_Main::KaigoPremium(bool isNewRate, bool isNewTbl, int32_t houshuu, Currency kenpoRate,
                                      int32_t autoKenpoGaku, bool is50c51u, const TssDate* targetSIDate) {
  Currency careRate = CompanyRate(isNewRate, targetSIDate, u"KAIGOJYUPER", u"KAIGOJYUPER");
  TSIStrct* row = TblCtrl()->SIDataFromSum(isNewTbl, houshuu);
  // Returns before the subtraction; otherwise a missing row would give minus autoKenpoGaku.
  if (row == nullptr || row->Getugaku.IsNull()) return Currency();
  // Trunc(amount x (care rate + health rate) / 1000 + 0.49 or 0), exactly: the rate carries four
  // decimals, so the sum is in units of 1/10,000,000 yen.
  __int128 n =
      static_cast<__int128>(row->Getugaku.AsInteger()) * (careRate + kenpoRate).Raw() + (is50c51u ? 4900000 : 0);
  // Adding 0.49 before cutting off makes exactly half a yen go down: 5,610.50 becomes 5,610.99 and
  // gives 5,610, while 5,610.60 becomes 5,611.09 and gives 5,611. With is50c51u false both give
  // 5,610.
  int64_t premium = static_cast<int64_t>(n / 10000000);
  return Currency(premium - autoKenpoGaku);
}

bool TDMWZInfo_Main::IsDspSecKKenpo() {
  auto q = NewQuery(NowDBPath(), {u"SELECT * FROM KANYO", u"WHERE ", u"EXTRACTNO = :maxlong"});
  q->ParamByName(u"maxlong").SetAsInteger(MaxLong);
  q->SetRequestLive(false);
  q->Open();
  if (q->IsEmpty()) return false;
  // Both settings must be 1; a null in either counts as no.
  return IsYes(q->FieldByName(u"KENPODIV")) && IsYes(q->FieldByName(u"KENPOTYPE"));
}

bool TDMWZInfo_Main::IsShahoAdjust() {
  auto q = OpenQuery(NowDBPath(), {u"SELECT * FROM SYSCTRL WHERE RECNO = 1 "});
  // The value 2 switches the adjustment off; other values, such as 1, leave it on.
  return FirstString(*q, u"ISSHAHOADJUST") != u"2";
}

// Creates the limit table on the first call and keeps it. The end date of the old limits is read
// at that moment, so a later change in SYSCTRL is not seen while the object lives.
int32_t TDMWZInfo_Main::THikazeiCtrl(TTukinWay tw, const TssDate* targetYMD, Currency kyori) {
  if (!FTHikazeiCtrl) {
    auto ctrl = std::make_unique<TTukinHikazeiDBCtrl>(ComDBPath());
    TssDate oldEnd;
    {
      auto q = OpenQuery(NowDBPath(), {u"SELECT * FROM SYSCTRL WHERE RECNO = 1 "});
      if (!q->IsEmpty()) FieldToDate(oldEnd, q->FieldByName(u"THIKAZEIOLDEND"));
    }
    // Without a stored date the old limits end on 31 December 2015.
    if (oldEnd.IsEmpty()) oldEnd = TssDate::CreateFromSeireki(2015, 12, 31);
    ctrl->SetOldEnd(oldEnd);
    FTHikazeiCtrl = std::move(ctrl);
  }
  switch (tw) {
    // The distance counts for cars alone; the train limit depends on the date.
    case twCar: return FTHikazeiCtrl->HikazeiLimitFindCar(targetYMD, kyori);
    case twTrain: return FTHikazeiCtrl->HikazeiLimitFindTrain(targetYMD);
    // Other ways of commuting get the largest value, which works as no limit when an allowance is
    // compared with it.
    default: return MaxLong;
  }
}

}  // namespace wz
