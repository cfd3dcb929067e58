#pragma once
// The published check-digit rules of the Individual Number (12 digits, check digit last) and the
// Corporate Number (13 digits, check digit first). Only the ASCII digits count as digits; any
// other text answers False, never an exception.
#include "platform/rtl/string.h"

namespace wz {

class TNRVCheckDigit {
public:
  static bool IsValidIndividualNumber(const String& individualNumber);
  static bool IsValidCorporateNumber(const String& corporateNumber);
};

}  // namespace wz
