#pragma once
#include <cstdint>
#include <string>

#include "platform/rtl/currency.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/string.h"

namespace wz {

enum class TVarType { Null, Integer, Float, Currency, String, DateTime, Boolean, Bytes };

// The value of one field or parameter. Conversions follow the platform's field rules: NULL reads
// as 0 / empty text; text that does not parse raises EConvertError.
class Variant {
public:
  Variant() = default;
  Variant(int v) : FType(TVarType::Integer), FInt(v) {}               // NOLINT: values convert freely
  Variant(int64_t v) : FType(TVarType::Integer), FInt(v) {}           // NOLINT
  Variant(double v) : FType(TVarType::Float), FFloat(v) {}            // NOLINT
  Variant(Currency v) : FType(TVarType::Currency), FCurr(v) {}        // NOLINT
  Variant(String v) : FType(TVarType::String), FStr(std::move(v)) {}  // NOLINT
  Variant(const char16_t* v) : FType(TVarType::String), FStr(v) {}    // NOLINT
  Variant(bool v) : FType(TVarType::Boolean), FInt(v ? 1 : 0) {}      // NOLINT
  static Variant FromDateTime(TDateTime v);
  static Variant FromBytes(std::string bytes);

  TVarType Type() const { return FType; }
  bool IsNull() const { return FType == TVarType::Null; }

  int64_t AsInt64() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  String AsString() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  // Raw bytes of a binary value; text values give their UTF-8 form.
  std::string AsBytes() const;

  // Same type and same value (two NULLs are equal).
  friend bool operator==(const Variant& a, const Variant& b);

private:
  TVarType FType = TVarType::Null;
  int64_t FInt = 0;
  double FFloat = 0;
  Currency FCurr;
  String FStr;
  std::string FBytes;
};

}  // namespace wz
