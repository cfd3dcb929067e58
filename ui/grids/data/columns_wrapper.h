#pragma once
#include "platform/vcl/component.h"

namespace wz {

class TssDBGridColumns;

// Carries a data grid's columns in a stream as one component with one published property,
// Columns. It does not own them.
class TColumnsWrapper : public TComponent {
  WZ_CLASS(TColumnsWrapper, TComponent)
public:
  TColumnsWrapper(TComponent* AOwner, TssDBGridColumns& Columns);
  TssDBGridColumns& Columns() const { return FColumns; }

private:
  TssDBGridColumns& FColumns;
};

}  // namespace wz
