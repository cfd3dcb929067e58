/*
 * Loads insurance grade tables and rates, and computes premiums on monthly pay and bonuses from
 * them. TSICtrl::Load fills two generations of grade rows, a list of dated earlier rates and one
 * set of next rates, which stay in memory until the next load. A monthly premium goes from
 * GradeRow through a rate lookup to MonthlyPremium; a bonus is cut and capped first and needs no
 * grade row. The other controllers return amounts stored with a row or compute them from bounds
 * fixed in the code. Dated rates must be added in ascending order, because the lookups compare
 * neighbours from the end.
 */
#include "records/rates/si_tables.h"

#include "dbaccess/db_common.h"
#include "dbaccess/field_values.h"
#include "dbaccess/wz_query.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "records/rates/bonus_caps.h"
#include "records/rates/shaho_rates.h"

namespace wz {
namespace {

// A null column leaves the cell as it was, so it stays null in a new row. Load and GradeRow depend
// on this to recognise rows without a grade.
void ReadInt(TWzNum& cell, const TField* field) {
  if (!field->IsNull()) cell.SetAsInteger(field->AsInteger());
}

// x * rate / 1000 rounded to four decimals, ties to even.
Currency PerMille(Currency amount, Currency rate) { return MulDiv(amount, rate, Currency(1000)); }

// Trunc(amount * rate / 1000 + addend) in whole yen, computed exactly.
Currency TruncPerMille(Currency amount, Currency rate, Currency addend) {
  // Both raw factors carry the currency scale, so their product carries it twice and the addend is
  // multiplied up to match before the single division. For 123,000 at 49.55 with an addend of
  // 0.49, 6,094.65 becomes 6,095.14 and the result is 6,095. The 128-bit type leaves room for the
  // product of two 64-bit raw values.
  const __int128 scale = Currency::Scale;
  __int128 n = static_cast<__int128>(amount.Raw()) * rate.Raw() + static_cast<__int128>(addend.Raw()) * scale * 1000;
  return Currency(static_cast<int64_t>(n / (scale * scale * 1000)));
}

Currency StaffAddend(TAdjustFrac frac) {
  switch (frac) {
    case afUp: return StrToCurr(u"0.99");
    case af5c6u:
    case af50c51u: return StrToCurr(u"0.49");
    case af50cOver50u: return StrToCurr(u"0.4999");
    default: return Currency();
  }
}

// The element order must match TPremiumKind: total, company, staff. The company's share is the
// remainder, so both shares add up to the total even when halving had to round.
TShahoRateRec Shares(Currency total, Currency staff) { return TShahoRateRec{total, total - staff, staff}; }

bool IsUndergroundWorker(TShahoAssort a) { return a == saKNMember || a == saKMember; }

String DateText(const TssDate* date) {
  if (date == nullptr) return u"notAssigned";
  if (date->IsEmpty()) return u"Empty";
  return date->DateString(u"yyyyMMdd");
}

[[noreturn]] void RaiseUnexpectedDate(const char16_t* operation, const TssDate* date) {
  throw Exception(Format(u"%sで意図していない日付が使用されました。(%s)", {String(operation), DateText(date)}));
}

// A null source clears the target, so an earlier value cannot survive the copy.
void CopyNum(TWzNum& target, const TWzNum& source) {
  if (source.IsNull())
    target.Clear();
  else
    target.Assign(source);
}

// The fixed grade bounds of the premium-amount tables.
constexpr int32_t kLamB[50] = {0,      92000,  96000,  100000, 104000, 108000, 112000, 116000, 120000, 124000,
                               128000, 132000, 136000, 140000, 145000, 150000, 155000, 160000, 165000, 170000,
                               175000, 180000, 186000, 192000, 198000, 204000, 210000, 216000, 223000, 230000,
                               238000, 246000, 255000, 264000, 274000, 284000, 295000, 306000, 318000, 330000,
                               343000, 356000, 370000, 384000, 399000, 414000, 430000, 447000, 465000, 484000};
// The struct exists because a constexpr function cannot return a plain array.
struct TLamBounds {
  int32_t v[50];
};
constexpr TLamBounds MakeLamA() {
  TLamBounds a{};
  a.v[0] = 0;
  a.v[1] = 88000;
  // Shifts the bounds of kLamB up by one grade to make room for 88,000 as grade 1: 92,000 becomes
  // grade 2 and 465,000 grade 49, while 484,000 drops out.
  for (int i = 1; i <= 48; ++i) a.v[i + 1] = kLamB[i];
  return a;
}
constexpr TLamBounds kLamA = MakeLamA();
static_assert(kLamA.v[49] == 465000 && kLamB[49] == 484000);

}  // namespace

TSICtrl::TSICtrl(const String& dbPath, const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                 const TSekouDateList& oldRateTekiyouDateLst)
    : TTblCtrlBase(dbPath) {
  Load(dt, shahoDate, toDoFuKenCD, oldRateTekiyouDateLst);
}

// Replaces the whole state: row pointers handed out earlier by SIData or SIDataFromSum become
// invalid, and changes made through UpdRate are lost.
void TSICtrl::SIReload(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                       const TSekouDateList& oldRateTekiyouDateLst) {
  Load(dt, shahoDate, toDoFuKenCD, oldRateTekiyouDateLst);
}

void TSICtrl::Load(const TssDate* dt, const TssDate* shahoDate, const TWzNum* toDoFuKenCD,
                   const TSekouDateList& oldRateTekiyouDateLst) {
  lstTTbl[0].clear();
  lstTTbl[1].clear();
  FSIRateLst.clear();
  // Index 0 holds the older generation and index 1 the newer. Without a usable date both come from
  // the same table, so the isNew argument of the readers makes no difference.
  if (dt == nullptr || dt->IsEmpty()) {
    FTables = {u"SITbl", u"SITbl"};
    FReadTypeIsOld = false;
  } else if (UsesRateTable2016(dt)) {
    FTables = {u"SITblOd2", u"SITbl"};
    FReadTypeIsOld = false;
  } else {
    FTables = {u"SITblOld", u"SITblOd2"};
    FReadTypeIsOld = true;
  }
  for (int g = 0; g < 2; ++g) {
    TRowList<TSIStrct>& rows = lstTTbl[g];
    auto q = OpenTable(FTables[g], u"1");
    for (q->First(); !q->Eof(); q->Next()) {
      auto row = std::make_unique<TSIStrct>();
      ReadInt(row->KenpoRank, q->FieldByName(u"CAT_KENPORANK"));
      ReadInt(row->NenkinRank, q->FieldByName(u"CAT_NENKINRANK"));
      ReadInt(row->Nichigaku, q->FieldByName(u"AMNT_NICHIGAKU"));
      ReadInt(row->Getugaku, q->FieldByName(u"AMNT_GETUGAKU"));
      ReadInt(row->PayFrom, q->FieldByName(u"AMNT_FROM"));
      CopyNum(row->InternalNRank, row->NenkinRank);
      CopyNum(row->InternalNNichigaku, row->Nichigaku);
      CopyNum(row->InternalNGetugaku, row->Getugaku);
      // Each row ends where the next one begins, so PayTo is an exclusive bound. The last row
      // keeps a null PayTo, which SIDataFromSum reads as open-ended.
      if (!rows.empty()) CopyNum(rows.back()->PayTo, row->PayFrom);
      rows.push_back(std::move(row));
    }
    q->Close();
    // The health-insurance grades reach further than the pension grades: rows outside take the
    // nearest pension grade.
    auto takeFrom = [](TSIStrct& row, const TSIStrct& source) {
      CopyNum(row.InternalNRank, source.NenkinRank);
      CopyNum(row.InternalNNichigaku, source.Nichigaku);
      CopyNum(row.InternalNGetugaku, source.Getugaku);
    };
    // If only rows 2 to 4 of six have a pension grade, first is 2 and last is 4: rows 0 and 1 take
    // the values of row 2, and row 5 those of row 4. If no row has one, first reaches the size and
    // nothing is filled; otherwise the backward search must stop at first at the latest.
    size_t first = 0;
    while (first < rows.size() && rows[first]->InternalNRank.IsNull()) ++first;
    if (first < rows.size()) {
      for (size_t i = 0; i < first; ++i) takeFrom(*rows[i], *rows[first]);
      size_t last = rows.size() - 1;
      while (rows[last]->InternalNRank.IsNull()) --last;
      for (size_t i = last + 1; i < rows.size(); ++i) takeFrom(*rows[i], *rows[last]);
    }
  }
  for (const TssDate& date : oldRateTekiyouDateLst) AddSIRateLst(date, toDoFuKenCD);
  // The new rates are those of the first row after shahoDate, not the ones in force on it; a null
  // date leaves them all 0.
  FSIRateNew = shahoDate ? ReadRates(*shahoDate, toDoFuKenCD, true) : TSIRateRec{};
}

TSIRateRec TSICtrl::ReadRates(const TssDate& date, const TWzNum* toDoFuKenCD, bool isNext) const {
  TSIRateRec r;
  r.Kenpo = Shares(ShahoKenpoRate(FDBPath, &date, toDoFuKenCD, isNext),
                   ShahoKenpoRateHalf(FDBPath, &date, toDoFuKenCD, isNext));
  r.KouIppan = Shares(ShahoKouseiIppanRate(FDBPath, &date, isNext), ShahoKouseiIppanRateHalf(FDBPath, &date, isNext));
  r.KouKounai =
      Shares(ShahoKouseiKounaiRate(FDBPath, &date, isNext), ShahoKouseiKounaiRateHalf(FDBPath, &date, isNext));
  // The tables are not asked for a separate Kou4 rate, so it equals KouIppan until UpdRate sets
  // another.
  r.Kou4 = r.KouIppan;
  return r;
}

// Appends without sorting, so the date must be later than that of the last entry for ReadEntry and
// UpdEntry to find the right period. The stored rate is the one in force on the given date.
void TSICtrl::AddSIRateLst(const TssDate& oldTekiyouDate, const TWzNum* toDoFuKenCD) {
  auto entry = std::make_unique<TSIRateTarget>();
  entry->TargetDate = oldTekiyouDate;
  entry->Rate = ReadRates(oldTekiyouDate, toDoFuKenCD, false);
  FSIRateLst.push_back(std::move(entry));
}

// A read of a date before an entry's date takes that entry; a date on or after the newest has none.
TSIRateRec* TSICtrl::ReadEntry(const TssDate* date, const char16_t* operation) const {
  if (date != nullptr && !date->IsEmpty() && !FSIRateLst.empty()) {
    // With entries of 2015-09-01 and 2016-09-01, a date of 2016-03-01 takes the second, 2015-01-01
    // the first, and 2016-09-01 leaves the loop and raises. Testing i == 0 first keeps i - 1 from
    // wrapping around; it also means that a lone entry is returned without comparing dates.
    for (size_t i = FSIRateLst.size() - 1;; --i) {
      if (i == 0) return &FSIRateLst[0]->Rate;
      if (date->Compare(FSIRateLst[i]->TargetDate) >= 0) break;
      if (date->Compare(FSIRateLst[i - 1]->TargetDate) >= 0) return &FSIRateLst[i]->Rate;
    }
  }
  RaiseUnexpectedDate(operation, date);
}

// An update with an entry's own date changes that entry.
TSIRateRec* TSICtrl::UpdEntry(const TssDate* date) const {
  if (date != nullptr && !date->IsEmpty() && !FSIRateLst.empty()) {
    // Selects differently from ReadEntry, so the two loops cannot be merged: with entries of
    // 2015-09-01 and 2016-09-01, a date of 2016-03-01 changes the first entry here, and 2016-09-01
    // changes the second instead of raising.
    for (size_t i = FSIRateLst.size() - 1;; --i) {
      if (i == 0) return &FSIRateLst[0]->Rate;
      if (date->Compare(FSIRateLst[i]->TargetDate) >= 0) return &FSIRateLst[i]->Rate;
      if (date->Compare(FSIRateLst[i - 1]->TargetDate) >= 0) return &FSIRateLst[i - 1]->Rate;
    }
  }
  RaiseUnexpectedDate(u"UpdRate", date);
}

void TSICtrl::UpdRate(bool isNewRate, const TssDate* targetSIDate, Currency kenAll, Currency kenStaff,
                      Currency kouIppanAll, Currency kouIppanStaff, Currency kouKounaiAll, Currency kouKounaiStaff,
                      Currency kou4All, Currency kou4Staff) {
  // For the new rate the date is ignored and may be null. The change affects only the rates in
  // memory; the company's shares are derived again from the totals.
  TSIRateRec* target = isNewRate ? &FSIRateNew : UpdEntry(targetSIDate);
  target->Kenpo = Shares(kenAll, kenStaff);
  target->KouIppan = Shares(kouIppanAll, kouIppanStaff);
  target->KouKounai = Shares(kouKounaiAll, kouKounaiStaff);
  target->Kou4 = Shares(kou4All, kou4Staff);
}

TShahoRateRec TSICtrl::GetKenpoRate(bool isNewRate, const TssDate* targetSIDate) const {
  return isNewRate ? FSIRateNew.Kenpo : ReadEntry(targetSIDate, u"GetKenpoRate")->Kenpo;
}

TShahoRateRec TSICtrl::GetKouseiRate(TShahoAssort shahoAssort, bool isNewRate, const TssDate* targetSIDate) const {
  const TSIRateRec& r = isNewRate ? FSIRateNew : *ReadEntry(targetSIDate, u"GetKouseiRate");
  return IsUndergroundWorker(shahoAssort) ? r.KouKounai : r.KouIppan;
}

TSIStrct* TSICtrl::SIData(bool isNew, int32_t i) const {
  const TRowList<TSIStrct>& rows = lstTTbl[isNew ? 1 : 0];
  if (i < 0 || static_cast<size_t>(i) >= rows.size()) throw EListError(Format(u"List index out of bounds (%d)", i));
  return rows[i].get();
}

TSIStrct* TSICtrl::SIDataFromSum(bool isNew, int32_t sum) const {
  // A negative sum counts as 0. A sum equal to a row's PayTo belongs to the following row.
  if (sum < 0) sum = 0;
  for (const auto& row : lstTTbl[isNew ? 1 : 0]) {
    int32_t from = row->PayFrom.IsNull() ? 0 : row->PayFrom.AsInteger();
    int32_t to = row->PayTo.IsNull() ? MaxLong : row->PayTo.AsInteger();
    if (from <= sum && sum < to) return row.get();
  }
  return nullptr;
}

int32_t TSICtrl::GetSIRankCount(bool isNew) const { return static_cast<int32_t>(lstTTbl[isNew ? 1 : 0].size()); }

// The highest row with a grade whose lower pay the pay reaches; nil below every row.
const TSIStrct* TSICtrl::GradeRow(bool isNewTbl, Currency pay, bool pension) const {
  const TRowList<TSIStrct>& rows = lstTTbl[isNewTbl ? 1 : 0];
  // Going backwards finds the highest row first, which requires rows in ascending order of
  // PayFrom. For the pension the filled-in InternalNRank is tested, so a pay above the pension
  // range still finds a row, carrying the nearest pension grade.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const TSIStrct& row = **it;
    const TWzNum& rank = pension ? row.InternalNRank : row.KenpoRank;
    if (rank.IsNull() || row.PayFrom.IsNull()) continue;
    if (pay >= Currency(row.PayFrom.AsInteger())) return &row;
  }
  return nullptr;
}

// Expects a row from GradeRow, which guarantees a grade. The premium is based on the row's
// standard amount, not the actual pay, and keeps four decimals: 200,000 at 91.15 gives 18,230, and
// at a staff rate of 45.575 gives 9,115.
TPremiumRec TSICtrl::MonthlyPremium(const TSIStrct& row, bool pension, const TShahoRateRec& rates) {
  TPremiumRec result;
  result.Rank = (pension ? row.InternalNRank : row.KenpoRank).AsInteger();
  Currency amount((pension ? row.InternalNGetugaku : row.Getugaku).AsInteger());
  for (int k = 0; k < 3; ++k) result.Premium[k] = PerMille(amount, rates[k]);
  return result;
}

// The rates are read only for a matching row, so a pay below every grade raises nothing.
TPremiumRec TSICtrl::SSIKenPremium(bool isNewRate, bool isNewTbl, Currency pay, const TssDate* targetSIDate) const {
  const TSIStrct* row = GradeRow(isNewTbl, pay, false);
  if (row == nullptr) return TPremiumRec{};
  return MonthlyPremium(*row, false, GetKenpoRate(isNewRate, targetSIDate));
}

TPremiumRec TSICtrl::SSIKouPremium(bool isNewRate, bool isNewTbl, Currency pay, TShahoAssort shahoAssort,
                                   const TssDate* targetSIDate) const {
  const TSIStrct* row = GradeRow(isNewTbl, pay, true);
  if (row == nullptr) return TPremiumRec{};
  return MonthlyPremium(*row, true, GetKouseiRate(shahoAssort, isNewRate, targetSIDate));
}

// Only the staff share is brought to whole yen; the company bears the rest, fractions included.
// For 123,000 at 99.10 in total and 49.55 for staff, af50c51u gives 12,189.3 in total, 6,095 for
// staff and 6,094.3 for the company. Rank stays 0, as no grade is involved.
TPremiumRec TSICtrl::BonusPremium(Currency standardBonus, TAdjustFrac stfAdfFrac, const TShahoRateRec& rates) {
  TPremiumRec result;
  result.Premium[pkAll] = PerMille(standardBonus, rates[pkAll]);
  result.Premium[pkStaff] = stfAdfFrac == afNone
                                ? PerMille(standardBonus, rates[pkStaff])
                                : TruncPerMille(standardBonus, rates[pkStaff], StaffAddend(stfAdfFrac));
  result.Premium[pkCompany] = result.Premium[pkAll] - result.Premium[pkStaff];
  return result;
}

TPremiumRec TSICtrl::BSIKenPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac,
                                   const TssDate* targetSIDate) const {
  // False selects the cap per payment, which does not depend on a date, hence the null.
  Currency standard = KenpoStdBonus(false, nullptr, pay);
  return BonusPremium(standard, stfAdfFrac, GetKenpoRate(isNewRate, targetSIDate));
}

TPremiumRec TSICtrl::BSIKouPremium(bool isNewRate, Currency pay, TAdjustFrac stfAdfFrac, TShahoAssort shahoAssort,
                                   const TssDate* targetSIDate) const {
  Currency standard = KouseiStdBonus(pay);
  return BonusPremium(standard, stfAdfFrac, GetKouseiRate(shahoAssort, isNewRate, targetSIDate));
}

TPremiumTableCtrl::TPremiumTableCtrl(const String& dbPath, const String& table, bool descending)
    : TTblCtrlBase(dbPath), FTable(table), FDescending(descending) {
  // In a constructor this virtual call runs the version of this class, so an override in a derived
  // class would not be reached.
  LoadTables();
}

void TPremiumTableCtrl::LoadTables() {
  lstTbl.clear();
  auto q = OpenTable(FTable, u"1");
  auto readRow = [&] {
    auto row = std::make_unique<TPremiumStrct>();
    ReadInt(row->Rank, q->FieldByName(u"CAT_RANK"));
    ReadInt(row->Premium[pkAll], q->FieldByName(u"AMNT_ALL"));
    ReadInt(row->Premium[pkCompany], q->FieldByName(u"AMNT_COMPANY"));
    ReadInt(row->Premium[pkStaff], q->FieldByName(u"AMNT_STAFF"));
    ReadInt(row->PayFrom, q->FieldByName(u"AMNT_FROM"));
    if (!lstTbl.empty()) CopyNum(lstTbl.back()->PayTo, row->PayFrom);
    lstTbl.push_back(std::move(row));
  };
  // A descending table is read from its end, so that lstTbl is ascending in both cases; the PayTo
  // link in readRow and the backward search in Premium depend on that order.
  if (FDescending) {
    for (q->Last(); !q->Bof(); q->Prior()) readRow();
  } else {
    for (q->First(); !q->Eof(); q->Next()) readRow();
  }
  q->Close();
}

TPremiumRec TPremiumTableCtrl::Premium(Currency pay) const {
  TPremiumRec result;
  for (auto it = lstTbl.rbegin(); it != lstTbl.rend(); ++it) {
    const TPremiumStrct& row = **it;
    // Rows without a lower bound are skipped. The first row that passes is the highest one
    // reached, and null cells in it leave the result's zeros in place.
    if (row.PayFrom.IsNull() || pay < Currency(row.PayFrom.AsInteger())) continue;
    if (!row.Rank.IsNull()) result.Rank = row.Rank.AsInteger();
    for (int k = 0; k < 3; ++k)
      if (!row.Premium[k].IsNull()) result.Premium[k] = Currency(row.Premium[k].AsInteger());
    break;
  }
  return result;
}

TPremiumStrct* TPremiumTableCtrl::Data(int32_t i) const {
  if (i < 0 || static_cast<size_t>(i) >= lstTbl.size()) throw EListError(Format(u"List index out of bounds (%d)", i));
  return lstTbl[i].get();
}

TLAMRec TLAMCtrl::LAMPremium(int32_t useDate, Currency pay) const {
  const int32_t* bounds = kLamB;
  int32_t rates[2] = {7, 8};
  // Periods are matched by their exact start date written as yyyymmdd, so callers must pass that
  // start and not a day within the period: 20010402 would get the rates 7 and 8. Values from
  // 20050401 on raise.
  if (useDate == 19990401) {
    bounds = kLamA.v;
    rates[0] = 4;
    rates[1] = 5;
  } else if (useDate == 20010401) {
    rates[0] = 6;
    rates[1] = 7;
  } else if (useDate != 20021001 && useDate >= 20050401) {
    throw Exception(u"料額表による計算は廃止されています[TLAMCtrl.LAMPremium]");
  }
  int grade = 0;
  for (int i = 49; i >= 0; --i)
    if (pay >= Currency(bounds[i])) {
      grade = i;
      break;
    }
  // The top grade has no upper bound to form a midpoint with, and bounds[50] would lie outside the
  // array. It is therefore treated like grade 0: the premium is computed on the pay itself and
  // Rank is reported as 0.
  if (grade == 49) grade = 0;
  TLAMRec result;
  result.Rank = grade;
  Currency amounts[2];
  for (int k = 0; k < 2; ++k) {
    if (grade == 0) {
      amounts[k] = TruncPerMille(pay, Currency(rates[k]), Currency());
    } else {
      // midpoint x r / 1000 to whole yen, halves away from zero
      int64_t n = (static_cast<int64_t>(bounds[grade]) + bounds[grade + 1]) * rates[k];
      // Dividing by 2000 covers both the halving and the per mille. A pay of 142,000 lies between
      // 140,000 and 145,000; at rate 7, n is 1,995,000, or 997.5 yen, and adding 1000 before the
      // division gives 998.
      amounts[k] = Currency((n + (n >= 0 ? 1000 : -1000)) / 2000);
    }
  }
  result.A = amounts[0];
  result.B = amounts[1];
  return result;
}

}  // namespace wz
