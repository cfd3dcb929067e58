#pragma once
#include <cstdint>

#include "platform/rtl/list.h"

namespace wz {

// The product's plain pointer list: a TList with a tag. It never frees its items.
class TWzList : public TList {
  WZ_CLASS(TWzList, TList)

public:
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t tag) { FTag = tag; }

private:
  int32_t FTag = 0;
};

}  // namespace wz
