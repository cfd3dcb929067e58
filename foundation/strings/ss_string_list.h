#pragma once
#include <string_view>

#include "platform/rtl/string_list.h"

namespace wz {

// The product's string list: its SpaceDivCommaText splits only at commas, so blanks stay
// inside items.
class TssStringList : public TStringList {
  WZ_CLASS(TssStringList, TStringList)

public:
  String SpaceDivCommaText() const { return CommaText(); }
  void SetSpaceDivCommaText(std::u16string_view text);
};

}  // namespace wz
