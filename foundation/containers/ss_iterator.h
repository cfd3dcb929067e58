#pragma once
#include "platform/rtl/exception.h"
#include "platform/rtl/object.h"
#include "wzeinfo/errors.h"

namespace wz {

// The iterator both containers hand out. HasNext and Next are what every iterator provides;
// the others raise EssIterator "<name> is not implemented" unless a descendant provides them.
class TssIterator : public TObject {
  WZ_CLASS(TssIterator, TObject)

public:
  virtual bool HasNext() = 0;
  virtual TObject* Next() = 0;
  virtual bool hasPrev();
  virtual TObject* First();
  virtual TObject* Prev();
  virtual TObject* Last();
};

}  // namespace wz
