#pragma once
// Value types of the statutory tables that cross to the host with the table controller.
#include <array>
#include <cstdint>

#include "platform/rtl/currency.h"
#include "records/codes/record_codes.h"

namespace wz {

// The withholding column of the tax tables is TTaxTableDiv of the record codes.

enum TPremiumKind : uint8_t { pkAll, pkCompany, pkStaff };

// Insured category; saKNMember and saKMember take the underground-worker pension rate.
enum TShahoAssort : uint8_t { saUnknown, saMNMember, saFNMember, saKNMember, saMMember, saFMember, saKMember };

// Rounding of the employee's share of a bonus premium.
enum TAdjustFrac : uint8_t { afUp, afCut, af5c6u, af50c51u, afNone, af50cOver50u };

// A rate per mille (or a premium in yen) as total, employer's and employee's share.
using TShahoRateRec = std::array<Currency, 3>;

struct TSIRateRec {
  TShahoRateRec Kenpo{};
  TShahoRateRec KouIppan{};
  TShahoRateRec KouKounai{};
  TShahoRateRec Kou4{};
};

struct TPremiumRec {
  int32_t Rank = 0;
  TShahoRateRec Premium{};
};

struct TLAMRec {
  int32_t Rank = 0;
  Currency A;
  Currency B;
};

static_assert(sizeof(TShahoRateRec) == 24 && sizeof(TSIRateRec) == 96);
static_assert(sizeof(TPremiumRec) == 32 && sizeof(TLAMRec) == 24);

}  // namespace wz
