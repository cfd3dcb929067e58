/*
 * Loads the withholding tax tables into memory, one row list per generation, and answers tax and
 * bonus rate lookups from those lists. Each control fills both lists in its constructor, so a
 * lookup just picks a list by pay date and walks it from the last row back until a row applies.
 * That walk depends on the sort order requested when the table was opened. Tax amounts are whole
 * yen, and a result that does not fit 32 bits raises an exception.
 */
#include "records/rates/tax_tables.h"

#include "dbaccess/db_common.h"
#include "dbaccess/wz_query.h"
#include "foundation/system/process_routines.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace wz {
namespace {

// Indexed by the result of Generation, as are the deduction arrays below, so the entries must stay
// in the same old, new order.
constexpr const char16_t* kMTaxTables[2] = {u"MTaxOld", u"MTax"};
constexpr const char16_t* kDTaxTables[2] = {u"DTaxOld", u"DTax"};
constexpr const char16_t* kBTaxTables[2] = {u"BWthHldO", u"BWthHld"};
// Deduction per dependant above seven, old and new table.
constexpr int32_t kMonthlyDeduction[2] = {1610, 1610};
constexpr int32_t kDailyDeduction[2] = {50, 50};

// The limit is inclusive: a pay date of 31 December 2019 gives 0 and 1 January 2020 gives 1.
int Generation(TDateTime payDate) { return payDate >= EncodeDate(2020, 1, 1) ? 1 : 0; }

// An empty field leaves the cell untouched, which lets the lookups tell a missing amount from a
// real zero.
void ReadInt(TWzNum& cell, const TField* field) {
  if (!field->IsNull()) cell.SetAsInteger(field->AsInteger());
}
void ReadCurr(TWzNum& cell, const TField* field) {
  if (!field->IsNull()) cell.SetAsCurrency(field->AsCurrency());
}
// The bounds of the bonus table are kept in thousands of yen.
void ReadThousands(TWzNum& cell, const TField* field) {
  if (field->IsNull()) return;
  int32_t yen = 0;
  // A bound of 68 becomes 68000 yen; the largest that fits is 2147483, and 2147484 throws.
  if (__builtin_mul_overflow(field->AsInteger(), 1000, &yen)) throw EIntOverflow(u"Integer overflow");
  cell.SetAsInteger(yen);
}

int32_t CheckedSub(int32_t a, int32_t b) {
  int32_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow(u"Integer overflow");
  return r;
}
int32_t CheckedMul(int32_t a, int32_t b) {
  int32_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow(u"Integer overflow");
  return r;
}

// base + Trunc(rate x (salary - from) / 100), the product taken exactly; an empty rate adds nothing.
int32_t WithRate(int32_t base, const TWzNum& rate, int32_t salary, int32_t from) {
  int64_t sum = base;
  if (!rate.IsNull()) {
    // The raw rate carries the factor Currency::Scale, so the division below removes both that
    // factor and the percent. With base 10000, rate 10.21, salary 300500 and from 300000, 500 x
    // 10.21 / 100 = 51.05 adds 51 and gives 10051. The 128-bit product leaves room for a 64-bit
    // raw value times a 32-bit difference.
    __int128 product = static_cast<__int128>(rate.AsCurrency().Raw()) * CheckedSub(salary, from);
    sum += static_cast<int64_t>(product / (static_cast<__int128>(Currency::Scale) * 100));
  }
  // The sum is held in 64 bits so that it can be tested here before it is narrowed.
  if (sum < INT32_MIN || sum > INT32_MAX) throw ERangeError(u"Range check error");
  return static_cast<int32_t>(sum);
}

// The table has columns for 0 to 7 dependants; beyond that the amount is worked out from column 7.
// With 9 dependants, a deduction of 1610 and 20000 in column 7, the base is 20000 - 2 x 1610 =
// 16780. It can fall below zero, which TaxLookup corrects at its end.
int32_t KouBase(const TTaxKou& kou, int32_t fuyou, int32_t deduction) {
  if (fuyou < 0) throw ERangeError(u"Range check error");
  if (fuyou <= 7) return kou[fuyou].AsInteger();
  return CheckedSub(kou[7].AsInteger(), CheckedMul(deduction, fuyou - 7));
}

// The rows of a monthly or daily table, lowest salary first; the daily table adds column Hei.
template <class Row>
void ReadTaxRows(TwzQuery& q, TRowList<Row>& rows) {
  for (q.First(); !q.Eof(); q.Next()) {
    auto row = std::make_unique<Row>();
    TField* from = q.FieldByName(u"SFrom");
    // An empty lower bound counts as 0, so the row can apply to any salary that is not negative.
    row->From = from->IsNull() ? 0 : from->AsInteger();
    for (int k = 0; k < 8; ++k) ReadInt(row->Kou[k], q.FieldByName(Format(u"Kou%d", k)));
    ReadInt(row->Otu, q.FieldByName(u"Otu"));
    ReadCurr(row->KouCalcRate, q.FieldByName(u"CalcKou"));
    ReadCurr(row->OtuCalcRate, q.FieldByName(u"CalcOtu"));
    // Row types without a Hei member skip this block at compile time, so one template serves both
    // tables and the monthly one is never asked for these columns.
    if constexpr (requires { row->Hei; }) {
      ReadInt(row->Hei, q.FieldByName(u"Hei"));
      ReadCurr(row->HeiCalcRate, q.FieldByName(u"CalcHei"));
    }
    rows.push_back(std::move(row));
  }
  q.Close();
}

// The walk of the monthly and daily tables from the highest row down.
template <class Row>
int32_t TaxLookup(const TRowList<Row>& rows, TTaxTableDiv div, int32_t salary, int32_t fuyou, int32_t deduction) {
  ResetFPUControlWord();
  int32_t result = 0;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const Row& row = **it;
    if (div == ttdKou) {
      // Rows are sorted by From, so the first one met from the end that does not exceed the salary
      // is the closest bracket.
      if (row.From > salary) continue;
      result = WithRate(KouBase(row.Kou, fuyou, deduction), row.KouCalcRate, salary, row.From);
      break;
    }
    if (div == ttdOtu) {
      // A row without an amount in this column is passed over and the search goes on to a lower
      // row, whose own From then feeds the rate part.
      if (row.Otu.IsNull() || row.From > salary) continue;
      result =
          WithRate(CheckedSub(row.Otu.AsInteger(), CheckedMul(deduction, fuyou)), row.OtuCalcRate, salary, row.From);
      break;
    }
    if (div == ttdHei) {
      if constexpr (requires { row.Hei; }) {
        if (row.Hei.IsNull() || row.From > salary) continue;
        result = WithRate(row.Hei.AsInteger(), row.HeiCalcRate, salary, row.From);
        break;
      } else {
        // Asking the monthly table for this division is an error, raised at the first row; an
        // empty table returns 0 before it gets here.
        throw ETblIdxError();
      }
    }
    break;  // the other divisions have no column
  }
  // Deductions can exceed the base: 3000 less 2 x 1610 is -220, which is returned as 0.
  return result < 0 ? 0 : result;
}

// Rows come sorted by rate, so the walk tries the highest rate first and returns the first whose
// bound is reached. Empty bounds are skipped. The index fuyou must be 0 to 7, which the callers
// ensure.
Currency BonusRate(const TRowList<TBTaxStrct>& rows, Currency pay, int fuyou, bool otu) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const TWzNum& from = otu ? (*it)->OtuFrom : (*it)->KouFrom[fuyou];
    if (!from.IsNull() && pay >= Currency(from.AsInteger())) return (*it)->Rate;
  }
  return Currency();
}

}  // namespace

// The load is started here and not in the base constructor, where the override could not yet be
// reached.
TMTaxCtrl::TMTaxCtrl(const String& dbPath) : TTblCtrlBase(dbPath) { LoadTables(); }

void TMTaxCtrl::LoadTables() {
  for (int g = 0; g < 2; ++g) {
    lstTTbl[g].clear();
    // The temporary query lives until the end of this statement, long enough for ReadTaxRows to
    // read and close it.
    ReadTaxRows(*OpenTable(kMTaxTables[g], u"SFrom"), lstTTbl[g]);
  }
}

int32_t TMTaxCtrl::MTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const {
  int g = Generation(payDate);
  return TaxLookup(lstTTbl[g], taxTableDiv, salary, fuyou, kMonthlyDeduction[g]);
}

TDTaxCtrl::TDTaxCtrl(const String& dbPath) : TTblCtrlBase(dbPath) { LoadTables(); }

void TDTaxCtrl::LoadTables() {
  for (int g = 0; g < 2; ++g) {
    lstTTbl[g].clear();
    ReadTaxRows(*OpenTable(kDTaxTables[g], u"SFrom"), lstTTbl[g]);
  }
}

int32_t TDTaxCtrl::DTax(TDateTime payDate, TTaxTableDiv taxTableDiv, int32_t salary, int32_t fuyou) const {
  int g = Generation(payDate);
  return TaxLookup(lstTTbl[g], taxTableDiv, salary, fuyou, kDailyDeduction[g]);
}

TBTaxCtrl::TBTaxCtrl(const String& dbPath) : TTblCtrlBase(dbPath) { LoadTables(); }

void TBTaxCtrl::LoadTables() {
  for (int g = 0; g < 2; ++g) {
    lstTTbl[g].clear();
    auto q = OpenTable(kBTaxTables[g], u"Rate");
    for (q->First(); !q->Eof(); q->Next()) {
      auto row = std::make_unique<TBTaxStrct>();
      TField* rate = q->FieldByName(u"Rate");
      if (!rate->IsNull()) row->Rate = rate->AsCurrency();
      for (int k = 0; k < 8; ++k) ReadThousands(row->KouFrom[k], q->FieldByName(Format(u"Kou%dFrom", k)));
      ReadThousands(row->OtuFrom, q->FieldByName(u"OtuFrom"));
      lstTTbl[g].push_back(std::move(row));
    }
    q->Close();
  }
}

Currency TBTaxCtrl::BTaxKou(TDateTime payDate, Currency pay, int32_t fuyou) const {
  if (fuyou < 0) throw ERangeError(u"Range check error");
  // More than seven dependants share the last column, so 10 is looked up as 7.
  return BonusRate(lstTTbl[Generation(payDate)], pay, fuyou > 7 ? 7 : fuyou, false);
}

Currency TBTaxCtrl::BTaxOtu(TDateTime payDate, Currency pay) const {
  return BonusRate(lstTTbl[Generation(payDate)], pay, 0, true);
}

}  // namespace wz
