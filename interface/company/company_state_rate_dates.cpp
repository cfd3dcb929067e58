// The enforcement dates of the social-insurance rates for the selected company.
#include "dbaccess/code_converters.h"
#include "dbaccess/field_values.h"
#include "foundation/calendar/date_object.h"
#include "interface/company/company_sql.h"
#include "interface/company/company_state.h"
#include "platform/rtl/format.h"
#include "records/rates/shaho_rates.h"

namespace wz {

using namespace WZInfo_Func;
namespace {

// NewestPayDate reports a missing date as 0; turning it into an empty date lets the caller use
// IsEmpty throughout.
TssDate DateFromYMD(int32_t ymd) {
  TssDate d;
  if (ymd != 0) d.SetDateTime(YMDToDate(ymd));
  return d;
}

}  // namespace

// The date the rates now in force are looked up for.
void TDMWZInfo_Main::GetShahoTargetDate(TssDate& target) {
  // Timing chooses the salary date: 1 and 3 take the first day of the newest pay month, other
  // values the newest pay date, and 1 and 2 then go back a month. A pay month of May 2024 gives 1
  // April for timing 1 and 1 May for timing 3.
  int32_t timing = 0;
  {
    auto q = OpenQuery(NowDBPath(), {u"select", Format(u"%s ShahoTiming", u"KAIGOCHOUSHUUKBN"), u"from",
                                     Format(u"%s", u"KANYO"), u"where", Format(u"%s = %d", u"EXTRACTNO", MaxLong)});
    if (!q->IsEmpty()) timing = ShahoTimingFromField(q->FieldByName(u"ShahoTiming"), 0);
  }
  TssDate fallback;
  {
    auto q = OpenQuery(NowDBPath(), {Format(u"select Max(%s) SekouDt from %s", u"SEKOUDATE", u"OLDRATE")});
    if (!FirstIsNull(*q, u"SekouDt")) fallback.SetDateTime(q->FieldByName(u"SekouDt")->AsDateTime());
  }
  TssDate salary;
  if (timing == 1 || timing == 3) {
    TssDate* month = CurrentPayMonth();
    if (!month->IsEmpty()) {
      // Copied, since month points to the cached pay month.
      salary = TssDate::CreateFromDate(*month);
      salary.SetDD(1);
      if (timing == 1) salary.AddM(-1, false);
    }
  } else {
    TWz_StfRelDate_Rec newest{};
    // -1 searches across the pay systems.
    LatestSaPaydate(newest, -1);
    salary = DateFromYMD(newest.RelDate);
    if (timing == 2 && !salary.IsEmpty()) salary.AddM(-1, false);
  }
  TWz_StfRelDate_Rec bonusRec{};
  LatestBoPaydate(bonusRec, -1);
  TssDate bonus = DateFromYMD(bonusRec.RelDate);

  // With no pay date at all, the newest SEKOUDATE is used as it is, without the lower limit below.
  if (salary.IsEmpty() && bonus.IsEmpty()) {
    target.Assign(fallback);
    return;
  }
  // The later date wins; if one is empty, the other is taken.
  TssDate later = salary.IsEmpty() ? bonus : (bonus.IsEmpty() || salary.Compare(bonus) >= 0 ? salary : bonus);
  TssDate earliest = TssDate::CreateFromSeireki(2003, 4, 1);
  target.Assign(later.Compare(earliest) < 0 ? earliest : later);
}

// Picks the newest SEKOUDATE not after the target. With rows for 1 March 2023 and 1 March 2024, a
// target of 15 February 2024 gives the 2023 row.
TssDate* TDMWZInfo_Main::ShahoSekouDateNow() {
  if (FNowSekouDate) return FNowSekouDate.get();
  TssDate target;
  GetShahoTargetDate(target);
  auto q = NewQuery(NowDBPath(), {u"select", Format(u"Max(%s) TekiyouDate", u"SEKOUDATE"), u"from",
                                  Format(u"%s", u"OLDRATE"), u"where", Format(u"%s <= :TargetSIDate", u"SEKOUDATE")});
  q->ParamByName(u"TargetSIDate").SetAsDateTime(target.DateTime());
  q->Open();
  auto date = std::make_unique<TssDate>();
  if (!FirstIsNull(*q, u"TekiyouDate")) date->SetDateTime(q->FieldByName(u"TekiyouDate")->AsDateTime());
  FNowSekouDate = std::move(date);
  return FNowSekouDate.get();
}

// The lookup runs on the common database, and its result is kept for later calls.
TssDate* TDMWZInfo_Main::ToShahoSekouDateNow(const TssDate* nowSekouDt) {
  if (FToSekouDate) return FToSekouDate.get();
  auto date = std::make_unique<TssDate>();
  ShahoNextTekiyouDate(ComDBPath(), nowSekouDt, date.get());
  FToSekouDate = std::move(date);
  return FToSekouDate.get();
}

}  // namespace wz
