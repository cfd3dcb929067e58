/*
 * Looks up insurance rates by date, with one query per read and nothing kept between calls. The
 * date picks the table, the public function picks the column and ReadRate picks the row; the
 * half-rate variants halve what the full-rate ones return. A null date, a missing row and a null
 * column all give 0, so a caller cannot tell them apart.
 */
#include "records/rates/shaho_rates.h"

#include "dbaccess/wz_query.h"
#include "foundation/calendar/date_object.h"
#include "foundation/containers/wz_num.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/format.h"

namespace wz {
namespace {

// The prefecture table applies from this date on, the national table before it.
bool IsPrefectureTableDate(const TssDate& date) {
  TssDate start = TssDate::CreateFromSeireki(2009, 9, 1);
  return date.Compare(start) >= 0;
}

const char16_t* TableFor(const TssDate& date) { return IsPrefectureTableDate(date) ? u"SHAHOR09" : u"SHAHORT"; }

// The rate column of the current or next row of the table.
Currency ReadRate(const String& dbName, const TssDate& date, const String& table, const String& column, bool isNext) {
  // Table and column names cannot be bound as parameters, so they become part of the text; callers
  // must pass only fixed names or a number already checked, as ShahoKenpoRate does with its range
  // test.
  TwzQuery q;
  q.SetDatabaseName(dbName);
  q.SetRequestLive(false);
  q.SQL().Add(u"select ShahoRate.TEKIYOUDATE Dt, ShahoRate." + column + u" Rate");
  q.SQL().Add(u"from " + table + u" ShahoRate");
  q.SQL().Add(isNext ? u"where ShahoRate.TEKIYOUDATE > :TargetSIDate"
                     : u"where ShahoRate.TEKIYOUDATE <= :TargetSIDate");
  q.SQL().Add(u"order by ShahoRate.TEKIYOUDATE");
  q.ParamByName(u"TargetSIDate").SetAsDateTime(date.DateTime());
  q.Open();
  if (q.IsEmpty()) return Currency();
  // Rows come in ascending date order. With rows of 2015-03-01 and 2016-03-01 and a date of
  // 2015-10-01, the current rate is the last row found, 2015-03-01, and the next rate the first
  // one found, 2016-03-01.
  if (isNext)
    q.First();
  else
    q.Last();
  TField* rate = q.FieldByName(u"Rate");
  return rate->IsNull() ? Currency() : rate->AsCurrency();
}

Currency Half(Currency rate) { return MulDiv(rate, Currency(1), Currency(2)); }

}  // namespace

Currency ShahoKenpoRate(const String& dbName, const TssDate* date, const TWzNum* toDoFuKenCD, bool isNext) {
  if (date == nullptr) return Currency();
  // The national table has one column for the whole country, so the prefecture may be null or out
  // of range here.
  if (!IsPrefectureTableDate(*date)) return ReadRate(dbName, *date, u"SHAHORT", u"KENPO", isNext);
  if (toDoFuKenCD == nullptr || toDoFuKenCD->IsNull()) return Currency();
  int32_t prefecture = toDoFuKenCD->AsInteger();
  if (prefecture < 1 || prefecture > 47) return Currency();
  return ReadRate(dbName, *date, u"SHAHOR09", Format(u"KENPO%d", prefecture), isNext);
}

Currency ShahoKouseiIppanRate(const String& dbName, const TssDate* date, bool isNext) {
  if (date == nullptr) return Currency();
  return ReadRate(dbName, *date, TableFor(*date), u"KOUSEIIPPAN", isNext);
}

Currency ShahoKouseiKounaiRate(const String& dbName, const TssDate* date, bool isNext) {
  if (date == nullptr) return Currency();
  return ReadRate(dbName, *date, TableFor(*date), u"KOUSEIKOUNAI", isNext);
}

Currency ShahoKenpoRateHalf(const String& dbName, const TssDate* date, const TWzNum* toDoFuKenCD, bool isNext) {
  return Half(ShahoKenpoRate(dbName, date, toDoFuKenCD, isNext));
}

Currency ShahoKouseiIppanRateHalf(const String& dbName, const TssDate* date, bool isNext) {
  return Half(ShahoKouseiIppanRate(dbName, date, isNext));
}

Currency ShahoKouseiKounaiRateHalf(const String& dbName, const TssDate* date, bool isNext) {
  return Half(ShahoKouseiKounaiRate(dbName, date, isNext));
}

void ShahoNextTekiyouDate(const String& dbName, const TssDate* date, TssDate* nextDate) {
  if (date == nullptr || nextDate == nullptr) return;
  TwzQuery q;
  q.SetDatabaseName(dbName);
  q.SetRequestLive(false);
  q.SQL().Add(u"select ShahoRate.TEKIYOUDATE Dt");
  // The table follows date as in the rate reads, so the date found belongs to the row that the
  // pension reads take with isNext.
  q.SQL().Add(String(u"from ") + TableFor(*date) + u" ShahoRate");
  q.SQL().Add(u"where ShahoRate.TEKIYOUDATE > :TargetSIDate");
  q.SQL().Add(u"order by ShahoRate.TEKIYOUDATE");
  q.ParamByName(u"TargetSIDate").SetAsDateTime(date->DateTime());
  q.Open();
  TDateTime next = 0;
  if (!q.IsEmpty()) {
    q.First();
    TField* dt = q.FieldByName(u"Dt");
    if (!dt->IsNull()) next = dt->AsDateTime();
  }
  nextDate->SetDateTime(next);
}

}  // namespace wz
