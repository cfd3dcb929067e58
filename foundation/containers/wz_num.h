#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/currency.h"
#include "platform/rtl/number_text.h"
#include "wzeinfo/errors.h"

namespace wz {

enum TWzNumKind : uint8_t { pnkInt = 0, pnkCurr = 1, pnkUnAssigned = 2 };

// The nullable number: an Integer or a Currency value, or nothing; remembers whether it was
// changed, may enforce a range and reports changes through OnChange.
class WZ_EXPORT TWzNum : public TWzClassBase {
  WZ_CLASS(TWzNum, TWzClassBase)

public:
  TWzNum();

  int32_t AsInteger() const;
  void SetAsInteger(int32_t value);
  Currency AsCurrency() const;
  void SetAsCurrency(Currency value);

  bool IsNull() const { return FIsNull; }
  TWzNumKind Kind() const { return FKind; }
  Currency Max() const { return FMax; }
  void SetMax(Currency value);
  Currency Min() const { return FMin; }
  void SetMin(Currency value);
  bool RangeCheckOn() const { return FRangeCheckOn; }
  bool IsAlt() const { return FIsAlt; }
  void SetIsAlt(bool value) { FIsAlt = value; }
  bool ROnly() const { return FROnly; }
  void SetROnly(bool value) { FROnly = value; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

  void Clear();
  // Copies value, null state, kind, range, read-only mark and changed flag; OnChange stays.
  void Assign(const TWzNum& source);
  // -1, 0 or 1; an Integer against a Currency number raises EDataInvalid.
  int Compare(const TWzNum& num) const;
  bool IsSameValue(const TWzNum& num) const;

  int32_t ToInt();
  Currency ToCurr();
  void Inc() { IncBfr(); }
  void Dec() { DecBfr(); }
  int32_t IncBfr();
  int32_t DecBfr();
  int32_t IncAft();
  int32_t DecAft();

  // Self := Self op Num; a nil Num gives 0 and changes nothing. A null number counts as 0.
  Currency AddNum(const TWzNum* num);
  Currency SubtractNum(const TWzNum* num);
  Currency MultiplyNum(const TWzNum* num);
  Currency DivideNum(const TWzNum* num);
  Currency ChgAbsoluteValue();

  // Comparisons with a value rounded to four decimals.
  bool Greater(bool acceptEqual, Extended value) const;
  bool Less(bool acceptEqual, Extended value) const;
  bool Equal(Extended value) const;

  // Format of fmt with the value by its kind; '' for a cleared number.
  String FormatData(std::u16string_view fmt) const;

private:
  [[noreturn]] void RaiseInvalid() const;
  Currency Value() const;
  int CompareValue(Extended value) const;
  void CheckRange(Currency value) const;
  void Changed();
  void Step(int delta);
  Currency AddOrSubtract(const TWzNum* num, int sign);

  int32_t FInt = 0;
  Currency FCurr;
  bool FIsNull = true;
  TWzNumKind FKind = pnkUnAssigned;
  Currency FMax;
  Currency FMin;
  bool FRangeCheckOn = false;
  bool FIsAlt = false;
  bool FROnly = false;
  TNotifyEvent FOnChange;
};

}  // namespace wz
