// The selected company's payroll calendar.
#include <algorithm>

#include "dbaccess/code_converters.h"
#include "dbaccess/field_values.h"
#include "foundation/calendar/date_object.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "interface/company/nen_ver_inf.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/format.h"

namespace wz {

using namespace WZInfo_Func;

// The date is read once and stays owned by this object. A null SYSTEMYEAR gives an empty date, not
// a null pointer. Callers who want to shift the date must copy it first, as IsNenchoKikan does, or
// they change the cached year for everyone.
TssDate* TDMWZInfo_Main::CurrentYear() {
  if (FCurrentYear) return FCurrentYear.get();
  auto q = OpenQuery(NowDBPath(), {Format(u"select %s CurrentYear from %s where %s = %d", u"SYSTEMYEAR", u"KANYO",
                                          u"EXTRACTNO", MaxLong)});
  auto date = std::make_unique<TssDate>();
  if (!FirstIsNull(*q, u"CurrentYear")) date->SetDateTime(q->FieldByName(u"CurrentYear")->AsDateTime());
  FCurrentYear = std::move(date);
  return FCurrentYear.get();
}

// Finds the newest SUPM among the pay dates of one BONUSDIV. The caller must pair the same cache
// with the same bonusDiv, since a filled cache is returned without looking at it. An empty result
// is cached too, so a company without pay months is not asked again.
TssDate* TDMWZInfo_Main::PayMonth(std::unique_ptr<TssDate>& cache, const char16_t* bonusDiv) {
  if (cache) return cache.get();
  auto q = OpenQuery(NowDBPath(), {Format(u"select Max(%s) PayMonth from %s where %s = '%s' and %s is not null",
                                          u"SUPM", GetQualifiedTblName(u"SHIKYUBI"), u"BONUSDIV", bonusDiv, u"SUPM")});
  auto date = std::make_unique<TssDate>();
  if (!FirstIsNull(*q, u"PayMonth")) date->SetDateTime(q->FieldByName(u"PayMonth")->AsDateTime());
  cache = std::move(date);
  return cache.get();
}

// BONUSDIV '1' selects salary and '2' bonus, here and in the other methods of this class that take
// it.
TssDate* TDMWZInfo_Main::CurrentPayMonth() { return PayMonth(FCurrentPayMonth, u"1"); }
TssDate* TDMWZInfo_Main::CurrentBoPayMonth() { return PayMonth(FCurrentBoPayMonth, u"2"); }

int32_t TDMWZInfo_Main::GetLastProcYM() {
  TssDate* month = CurrentPayMonth();
  // 0 stands for a company without a salary pay month.
  if (month->IsEmpty()) return 0;
  return DateToYM(month->DateTime());
}

bool TDMWZInfo_Main::NenchoIsPaydateBase() {
  if (!FPaydateBaseLoaded) {
    auto q = OpenQuery(NowDBPath(), {Format(u"select %s PaydateBase from %s where %s = %d", u"NENCHODIV", u"KANYO",
                                            u"EXTRACTNO", MaxLong)});
    // Index 0 means the pay date counts, and that is also the answer without a KANYO row.
    // IsCalcNow and IsNenchoKikan use it to choose between the SUPDATE and SUPM columns.
    FPaydateBase = q->IsEmpty() || Flag12FromField(q->FieldByName(u"PaydateBase"), 0) == 0;
    FPaydateBaseLoaded = true;
  }
  return FPaydateBase;
}

// Takes the first row in descending SUPDATE order instead of a Max, because the id has to come
// from the same row as the date. Without a row it returns id -1 and date 0, and
// CachedLatestPaydate relies on that 0.
void TDMWZInfo_Main::NewestPayDate(const char16_t* bonusDiv, int32_t sysID, int32_t& id, int32_t& date) {
  auto q = NewQuery(NowDBPath(), {Format(u"select %s PaydateID, %s Paydate from %s where %s = '%s' and %s is not null",
                                         u"ID", u"SUPDATE", u"SHIKYUBI", u"BONUSDIV", bonusDiv, u"SUPDATE")});
  // A negative sysID leaves the filter out and searches across the pay systems; 0 is a real filter
  // value.
  if (sysID >= 0) q->SQL().Add(Format(u"and %s = %d", u"SYSID", sysID));
  q->SQL().Add(Format(u"order by %s desc", u"SUPDATE"));
  q->Open();
  id = -1;
  date = 0;
  if (q->IsEmpty()) return;
  q->First();
  id = q->FieldByName(u"PaydateID")->AsInteger();
  date = DateToYMD(q->FieldByName(u"Paydate")->AsDateTime());
}

namespace {

// The cache holds a found date only, for the pay system it was found for.
template <class Lookup>
void CachedLatestPaydate(TWz_StfRelDate_Rec& rec, int32_t sysID, int32_t& date, int32_t& id, int32_t& cachedSysID,
                         Lookup lookup) {
  // A date of 0 means nothing was found, so the lookup runs again until a pay date exists. After a
  // hit for system 3, another call for 3 is served from the cache, while a call for -1 queries
  // again and replaces it.
  if (date == 0 || sysID != cachedSysID) {
    lookup(id, date);
    cachedSysID = sysID;
  }
  rec.RelDate = date;
  rec.RelDateID = id;
}

}  // namespace

// Salary and bonus keep separate cache fields, so alternating between the two does not force new
// queries.
void TDMWZInfo_Main::LatestSaPaydate(TWz_StfRelDate_Rec& rec, int32_t sysID) {
  CachedLatestPaydate(rec, sysID, FLatestSaPaydate, FLatestSaPaydateID, FLatestSaSysID,
                      [&](int32_t& id, int32_t& date) { NewestPayDate(u"1", sysID, id, date); });
}

void TDMWZInfo_Main::LatestBoPaydate(TWz_StfRelDate_Rec& rec, int32_t sysID) {
  CachedLatestPaydate(rec, sysID, FLatestBoPaydate, FLatestBoPaydateID, FLatestBoSysID,
                      [&](int32_t& id, int32_t& date) { NewestPayDate(u"2", sysID, id, date); });
}

// True when a pay date row with RENEWNO MaxLong for this system has its date column filled. Unlike
// in NewestPayDate, a negative sysID here means no system and gives false.
bool TDMWZInfo_Main::IsCalcNow(int32_t sysID, const char16_t* bonusDiv) {
  if (sysID < 0) return false;
  const char16_t* column = NenchoIsPaydateBase() ? u"SUPDATE" : u"SUPM";
  auto q = NewQuery(NowDBPath(),
                    {Format(u"SELECT %s Paydate   ", column), Format(u"  FROM %s           ", u"SHIKYUBI"),
                     u"       WHERE               ", Format(u"  %s.%s =   %d   AND", u"SHIKYUBI", u"RENEWNO", MaxLong),
                     Format(u"  %s.%s =   %d   AND", u"SHIKYUBI", u"SYSID", sysID),
                     Format(u"  %s.%s = '%s'    ", u"SHIKYUBI", u"BONUSDIV", bonusDiv)});
  q->SetAutoRequestLive(false);
  q->SetRequestLive(false);
  q->Open();
  // Rows with a null date may come first, so the loop goes on until it meets a filled one.
  for (q->First(); !q->Eof(); q->Next())
    if (!q->FieldByName(u"Paydate")->IsNull()) return true;
  return false;
}

bool TDMWZInfo_Main::IsSaCalcNow(int32_t saSysID) { return IsCalcNow(saSysID, u"1"); }
bool TDMWZInfo_Main::IsBoCalcNow(int32_t boSysID) { return IsCalcNow(boSysID, u"2"); }

// Counts the member's rows in the given statement table, limited to pay dates whose RENEWNO is
// MaxLong. Statements of other pay dates do not count.
bool TDMWZInfo_Main::ExistRec(int32_t memID, const char16_t* table) {
  auto q = OpenQuery(NowDBPath(),
                     {u"select Count(*) Cnt", Format(u"from %s Mei", table), u"where",
                      Format(u"Mei.%s =  %d and", u"MEMID", memID), Format(u"Mei.%s in (", u"SHIKYUBIID"),
                      Format(u"select %s from %s where %s = %d", u"ID", u"SHIKYUBI", u"RENEWNO", MaxLong), u")"});
  return FirstInt(*q, u"Cnt", 0) > 0;
}

bool TDMWZInfo_Main::ExistSaRec(int32_t memID) { return ExistRec(memID, u"SALARY"); }
bool TDMWZInfo_Main::ExistBoRec(int32_t memID) { return ExistRec(memID, u"BONUS"); }

// Works in two stages: the employee's adjustment counter must not lag behind the counters that
// affect it, and then a statement for the current pay date must exist in a calculated state. The
// switches at the top pick the salary or bonus tables and columns for both stages.
bool TDMWZInfo_Main::Calced(int32_t memID, bool bonus) {
  const char16_t* statements = bonus ? u"BONUS" : u"SALARY";
  const char16_t* systems = bonus ? u"BTAIKEI" : u"STAIKEI";
  const char16_t* sysColumn = bonus ? u"BONUSSYSID" : u"SYSTEMID";
  const char16_t* adjColumn = bonus ? u"BOADJUSTCOUNT" : u"SAADJUSTCOUNT";
  const char16_t* code = bonus ? u"2" : u"1";
  int32_t co = 0, sys = 0, sec = 0, stf = 0;
  {
    auto q = OpenQuery(
        NowDBPath(),
        {u"select", Format(u"Co.%s  CoAdj,", u"ADJUSTCOUNT"), Format(u"Sys.%s SysAdj,", u"ADJUSTCOUNT"),
         Format(u"Sec.%s SecAdj,", u"ADJUSTCOUNT"), Format(u"Stf.%s StfAdj", adjColumn), u"from",
         Format(u"%s Co,", u"KANYO"), Format(u"%s Sys,", systems), Format(u"%s Sec,", u"BUKA"),
         Format(u"%s Stf", u"STKIHON"), u"where", Format(u"Co.%s  = %d     and", u"EXTRACTNO", MaxLong),
         Format(u"Sys.%s = %d     and", u"EXTRACTNO", MaxLong), Format(u"Sec.%s = %d     and", u"EXTRACTNO", MaxLong),
         Format(u"Stf.%s = %d     and", u"ID", memID), Format(u"Stf.%s = %d     and", u"EXTRACTNO", MaxLong),
         Format(u"Sys.%s = Stf.%s and", u"ID", sysColumn), Format(u"Sec.%s = Stf.%s", u"ID", u"BUKAID")});
    co = FirstInt(*q, u"CoAdj", 0);
    sys = FirstInt(*q, u"SysAdj", 0);
    sec = FirstInt(*q, u"SecAdj", 0);
    stf = FirstInt(*q, u"StfAdj", 0);
  }
  // With company 5, system 3 and department 4, an employee counter of 5 goes on to the statement
  // check, while 4 is behind the company and ends here as not calculated.
  if (stf < std::max({co, sys, sec, stf})) return false;
  // The selects nest: the employee gives the pay system, and the system gives the id of its pay
  // date with RENEWNO MaxLong. Both are compared with =, so each may return one row at most; a
  // second row would make the query fail.
  String inner = Format(u"select %s from %s where %s = %d and %s = %d", sysColumn, u"STKIHON", u"ID", memID,
                        u"EXTRACTNO", MaxLong);
  String payDate = Format(u"select %s from %s where %s = '%s' and %s = %d and %s = (%s)", u"ID", u"SHIKYUBI",
                          u"BONUSDIV", code, u"RENEWNO", MaxLong, u"SYSID", inner);
  // Only statements whose CALCCOND is the code for 1, 3 or 4 count as calculated.
  auto q = OpenQuery(NowDBPath(), {u"select", u"  Count(*) Cnt", u"from", Format(u"%s Meisai", statements), u"where",
                                   Format(u"Meisai.%s = %d   and", u"MEMID", memID),
                                   Format(u"Meisai.%s = (%s) and", u"SHIKYUBIID", payDate),
                                   Format(u"Meisai.%s in ('%s', '%s', '%s')", u"CALCCOND", CalcCondToCode(1),
                                          CalcCondToCode(3), CalcCondToCode(4))});
  return FirstInt(*q, u"Cnt", 0) > 0;
}

bool TDMWZInfo_Main::SaCalced(int32_t memID) { return Calced(memID, false); }
bool TDMWZInfo_Main::BoCalced(int32_t memID) { return Calced(memID, true); }

bool TDMWZInfo_Main::IsNenchoKikan() {
  if (!FIsNenchoKikanLoaded) {
    // Works on a copy, because the next lines move the date to December and CurrentYear returns
    // the cached object itself.
    TssDate nendo = TssDate::CreateFromDate(*CurrentYear());
    nendo.SetMM(12);
    nendo.SetGetumatu();
    auto q = NewQuery(NowDBPath(), {Format(u"SELECT COUNT(*) CNT FROM %s", u"SHIKYUBI"),
                                    Format(u"WHERE %s =  %d and", u"RENEWNO", MaxLong),
                                    Format(u"%s <= :Nendo", NenchoIsPaydateBase() ? u"SUPDATE" : u"SUPM")});
    q->ParamByName(u"Nendo").SetAsDateTime(nendo.DateTime());
    q->Open();
    // One pay date with RENEWNO MaxLong up to that limit is enough.
    FIsNenchoKikan = FirstInt(*q, u"CNT", 0) > 0;
    FIsNenchoKikanLoaded = true;
  }
  return FIsNenchoKikan;
}

bool TDMWZInfo_Main::NenchoPrgIsInstalled() {
  if (FNenchoPrgIsInstalledLoaded) return FNenchoPrgIsInstalled;
  FNenchoPrgIsInstalledLoaded = true;
  int32_t year = CurrentYear()->YYYY();
  TNenVerInf common;
  ReadNenVerInf(ComDBPath(), common);
  // These kinds need matching version data in the common and the company database; kinds 1, 2 and
  // 5 look at the common one alone. For processing year 2024, common 2024 with company 2023 gives
  // false on kind 0, but true on kind 1.
  if (FSysKind == 0 || FSysKind == 3 || FSysKind == 4) {
    TNenVerInf company;
    ReadNenVerInf(NowDBPath(), company);
    FNenchoPrgIsInstalled = common.ExistVerFile && company.ExistVerFile && common.Year == year && company.Year == year;
  } else if (FSysKind == 1 || FSysKind == 2 || FSysKind == 5) {
    FNenchoPrgIsInstalled = common.ExistVerFile && common.Year == year;
  }
  return FNenchoPrgIsInstalled;
}

bool TDMWZInfo_Main::IsExistReInRec(int32_t memID, const TssDate* retireDate) {
  // Without a retirement date there is nothing to match, so no query is made.
  if (retireDate == nullptr || retireDate->IsEmpty()) return false;
  auto q = NewQuery(NowDBPath(),
                    {u"SELECT COUNT(*) CNT", Format(u"FROM  %s", u"REINCOME"),
                     Format(u"WHERE %s = %d and", u"MEMID", memID), Format(u"      %s = :RetireDate", u"RETIREDATE")});
  q->ParamByName(u"RetireDate").SetAsDateTime(retireDate->DateTime());
  q->Open();
  return FirstInt(*q, u"CNT", 0) > 0;
}

}  // namespace wz
