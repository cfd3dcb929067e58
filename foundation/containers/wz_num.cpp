/*
 * Holds a number that is an Integer, a Currency value or nothing, and reports changes to a
 * handler. The kind tells which of the two value fields counts; the other stays zero, because a
 * setter refuses a number of the other kind and a change of kind goes through Clear first. The
 * setters check the range, store, and call the handler last, so that it sees the finished state.
 * Adding, subtracting, multiplying and dividing work on Currency copies of both operands and store
 * the result through the same setters.
 */
#include "foundation/containers/wz_num.h"

#include <cmath>
#include <limits>

#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"

namespace wz {

namespace {

// The bounds are 64-bit so that sums and truncated Currency values are compared before they are
// narrowed.
constexpr int64_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t IntMax = std::numeric_limits<int32_t>::max();

// Integer part of a Currency value as an Integer; outside the 32-bit range the platform's
// range-check error.
int32_t TruncToInt(Currency c) {
  int64_t v = c.Trunc();
  if (v < IntMin || v > IntMax) throw ERangeError(u"Range check error");
  return static_cast<int32_t>(v);
}

// An unassigned operand yields to the kind of the other one; Integer with Currency gives Currency.
TWzNumKind Combined(TWzNumKind a, TWzNumKind b) {
  if (a == b) return a;
  if (a == pnkUnAssigned) return b;
  if (b == pnkUnAssigned) return a;
  return pnkCurr;
}

}  // namespace

TWzNum::TWzNum() = default;

void TWzNum::RaiseInvalid() const {
  const char16_t* kind = FKind == pnkInt ? u"Integer" : (FKind == pnkCurr ? u"Currency" : u"UnAssingned");
  throw EDataInvalid(String(u"Data Invalid\rCurrentDataType : ") + kind);
}

Currency TWzNum::Value() const {
  if (FKind == pnkInt) return Currency(FInt);
  if (FKind == pnkCurr) return FCurr;
  return Currency();
}

void TWzNum::Changed() {
  if (FOnChange) FOnChange(this);
}

// Both bounds are themselves allowed. The setters call this before they store, so a refused value
// leaves the number as it was.
void TWzNum::CheckRange(Currency value) const {
  if (FRangeCheckOn && (value > FMax || value < FMin)) throw EOutOfRange(u"Out Of Range");
}

int32_t TWzNum::AsInteger() const {
  if (FKind != pnkInt) RaiseInvalid();
  return FInt;
}

Currency TWzNum::AsCurrency() const {
  if (FKind != pnkCurr) RaiseInvalid();
  return FCurr;
}

void TWzNum::SetAsInteger(int32_t value) {
  if (FKind == pnkCurr) RaiseInvalid();
  CheckRange(Currency(value));
  // A null number has FInt 0, so without FIsNull storing 0 in it would not count as a change.
  bool changed = FIsNull || value != FInt;
  if (changed) FIsAlt = true;
  FInt = value;
  FIsNull = false;
  FKind = pnkInt;
  if (changed) Changed();
}

void TWzNum::SetAsCurrency(Currency value) {
  if (FKind == pnkInt) RaiseInvalid();
  CheckRange(value);
  bool changed = FIsNull || value != FCurr;
  if (changed) FIsAlt = true;
  FCurr = value;
  FIsNull = false;
  FKind = pnkCurr;
  if (changed) Changed();
}

// One switch covers both bounds: FMin keeps what it had, which is zero after Clear. The value
// already held is not checked.
void TWzNum::SetMax(Currency value) {
  FMax = value;
  FRangeCheckOn = true;
}

void TWzNum::SetMin(Currency value) {
  FMin = value;
  FRangeCheckOn = true;
}

// The range goes too, while FROnly and the handler stay. Clearing an unassigned number neither
// sets FIsAlt nor calls the handler.
void TWzNum::Clear() {
  bool changed = FKind != pnkUnAssigned;
  if (changed) FIsAlt = true;
  FInt = 0;
  FCurr = Currency();
  FIsNull = true;
  FKind = pnkUnAssigned;
  FMax = Currency();
  FMin = Currency();
  FRangeCheckOn = false;
  if (changed) Changed();
}

// Writes the fields directly, so no range check runs and the handler is not called.
void TWzNum::Assign(const TWzNum& source) {
  if (&source == this) return;
  FInt = source.FInt;
  FCurr = source.FCurr;
  FIsNull = source.FIsNull;
  FKind = source.FKind;
  FMax = source.FMax;
  FMin = source.FMin;
  FRangeCheckOn = source.FRangeCheckOn;
  FROnly = source.FROnly;
  FIsAlt = source.FIsAlt;
}

// Null counts as 0 here and compares equal to Integer 0, while IsSameValue tells the two apart.
int TWzNum::Compare(const TWzNum& num) const {
  if ((FKind == pnkInt && num.FKind == pnkCurr) || (FKind == pnkCurr && num.FKind == pnkInt)) RaiseInvalid();
  Currency a = Value(), b = num.Value();
  return a == b ? 0 : (a < b ? -1 : 1);
}

bool TWzNum::IsSameValue(const TWzNum& num) const {
  if (FIsNull != num.FIsNull) return false;
  if (FIsNull) return true;
  // The kind matters as well: Integer 0 and Currency 0 are not the same value.
  return FInt == num.FInt && FCurr == num.FCurr && FKind == num.FKind;
}

int32_t TWzNum::ToInt() {
  if (FKind != pnkCurr) return 0;
  // Converted before the Clear, so that an out-of-range value raises with the number intact.
  int32_t value = TruncToInt(FCurr);
  // SetAsInteger refuses a Currency number, so it is emptied first. That also drops the range, and
  // the handler runs twice, once for Clear and once for the new value.
  Clear();
  SetAsInteger(value);
  return FInt;
}

Currency TWzNum::ToCurr() {
  if (FKind != pnkInt) return Currency();
  // Saved first, because Clear sets FInt to zero.
  int32_t value = FInt;
  Clear();
  SetAsCurrency(Currency(value));
  return FCurr;
}

void TWzNum::Step(int delta) {
  if (FKind != pnkInt) RaiseInvalid();
  // Added in 64 bits: 2147483647 + 1 gives 2147483648, which the next line can detect instead of a
  // wrapped value.
  int64_t v = static_cast<int64_t>(FInt) + delta;
  if (v < IntMin || v > IntMax) throw EIntOverflow(u"Integer overflow");
  FInt = static_cast<int32_t>(v);
  FIsAlt = true;
  Changed();
}

int32_t TWzNum::IncBfr() {
  Step(1);
  return FInt;
}

int32_t TWzNum::DecBfr() {
  Step(-1);
  return FInt;
}

int32_t TWzNum::IncAft() {
  // The 0 for another kind never reaches the caller, because Step raises.
  int32_t before = FKind == pnkInt ? FInt : 0;
  Step(1);
  return before;
}

int32_t TWzNum::DecAft() {
  int32_t before = FKind == pnkInt ? FInt : 0;
  Step(-1);
  return before;
}

Currency TWzNum::AddOrSubtract(const TWzNum* num, int sign) {
  if (!num) return Currency();
  // Both values are copied before anything is stored, so num may be this same number: Integer 5
  // added to itself gives 10.
  Currency a = Value(), b = num->Value();
  TWzNumKind k = Combined(FKind, num->FKind);
  if (k == pnkUnAssigned) return Currency();
  Currency r = sign > 0 ? a + b : a - b;
  if (k == pnkInt) {
    // TruncToInt raises before the store if the sum leaves 32 bits. A null number minus Integer 3
    // becomes Integer -3.
    SetAsInteger(TruncToInt(r));
    return Currency(FInt);
  }
  // Integer 5 plus Currency 1.25 is emptied here and then stored as Currency 6.25.
  if (FKind == pnkInt) Clear();
  SetAsCurrency(r);
  return FCurr;
}

Currency TWzNum::AddNum(const TWzNum* num) { return AddOrSubtract(num, 1); }
Currency TWzNum::SubtractNum(const TWzNum* num) { return AddOrSubtract(num, -1); }

Currency TWzNum::MultiplyNum(const TWzNum* num) {
  if (!num) return Currency();
  // The product is Currency even for two Integers: 3 times 4 stores Currency 12.
  Currency r = Value() * num->Value();
  if (FKind == pnkInt) Clear();
  SetAsCurrency(r);
  return FCurr;
}

Currency TWzNum::DivideNum(const TWzNum* num) {
  if (!num) return Currency();
  Currency b = num->Value();
  // Checked before anything changes: a failed division leaves the number as it was.
  if (b == Currency()) throw EZeroDivide(u"0 による浮動小数点数除算");
  Currency r = Value() / b;
  if (FKind == pnkInt) Clear();
  SetAsCurrency(r);
  return FCurr;
}

Currency TWzNum::ChgAbsoluteValue() {
  if (FKind == pnkInt && FInt < 0) {
    // 2147483648 does not fit in 32 bits, so the lowest Integer cannot be negated.
    if (FInt == IntMin) throw EIntOverflow(u"Integer overflow");
    SetAsInteger(-FInt);
  } else if (FKind == pnkCurr && FCurr < Currency()) {
    SetAsCurrency(-FCurr);
  }
  return Value();
}

// -1, 0 or 1 of V(Self) against value rounded to four decimals; 2 for a NaN. Values beyond the
// Currency range compare by their sign instead of failing.
int TWzNum::CompareValue(Extended value) const {
  // Greater, Less and Equal test for -1, 0 and 1, so with 2 they all answer false.
  if (std::isnan(value)) return 2;
  if (value >= 922337203685477.0L) return -1;
  if (value <= -922337203685477.0L) return 1;
  Currency r = Currency::FromDouble(value);
  Currency v = Value();
  return v == r ? 0 : (v < r ? -1 : 1);
}

bool TWzNum::Greater(bool acceptEqual, Extended value) const {
  int c = CompareValue(value);
  return c == 1 || (acceptEqual && c == 0);
}

bool TWzNum::Less(bool acceptEqual, Extended value) const {
  int c = CompareValue(value);
  return c == -1 || (acceptEqual && c == 0);
}

bool TWzNum::Equal(Extended value) const { return CompareValue(value) == 0; }

String TWzNum::FormatData(std::u16string_view fmt) const {
  if (FKind == pnkInt) return Format(fmt, FInt);
  if (FKind == pnkCurr) return Format(fmt, FCurr);
  return String();
}

}  // namespace wz
