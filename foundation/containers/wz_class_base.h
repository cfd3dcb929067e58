#pragma once
#include <string_view>

#include "platform/rtl/object.h"

namespace wz {

// Root of the product's own classes.
class WZ_EXPORT TWzClassBase : public TObject {
  WZ_CLASS(TWzClassBase, TObject)

public:
  // True when this class or an ancestor has the name (ASCII letters without case).
  bool ClassIs(std::u16string_view name) const { return InheritsFromName(name); }
};

}  // namespace wz
