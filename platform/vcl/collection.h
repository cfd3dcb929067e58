#pragma once
#include "platform/vcl/persistent.h"

namespace wz {

// One item of a collection: its published properties are what a form file keeps of it.
class TCollectionItem : public TPersistent {
  WZ_CLASS(TCollectionItem, TPersistent)
};

// A list of items that its owner keeps in form files as one property:
//   Columns = <
//     item
//       FieldName = 'CODE'
//     end>
// Reading it clears the list and adds one item per "item" block; "<>" is an empty list.
class TCollection : public TPersistent {
  WZ_CLASS(TCollection, TPersistent)
public:
  virtual int Count() const = 0;
  virtual TCollectionItem* Items(int Index) const = 0;
  virtual TCollectionItem* Add() = 0;
  virtual void Clear() = 0;
  // Changes between BeginUpdate and EndUpdate are taken in once.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
};

}  // namespace wz
