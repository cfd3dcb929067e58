#pragma once
// What the personal-number vault is asked about: the context of a request and numbers under
// their key GUIDs.
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

struct TVorSystemDataInfo {
  String FAoCode;            // the office's code, five digits
  String FCcCode;            // the company's code, three digits
  String FOrganizationCode;  // always empty here
  String FSystemId;          // "WZSYSTEM", or "YKL.NET" for the cooperation service
  String FLocalStoreDirectoryPath;
};

struct TIndividualNumber {
  String FKeyGuid;
  String FValue;  // the number itself
};

using TIndividualNumberArray = std::vector<TIndividualNumber>;

inline TIndividualNumber MakeIndividualNumber(const String& keyGuid, const String& value) {
  return TIndividualNumber{keyGuid, value};
}

}  // namespace wz
