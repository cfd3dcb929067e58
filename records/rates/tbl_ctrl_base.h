#pragma once
// Common base of the statutory table controls: the database they read and the row lists.
#include <array>
#include <memory>
#include <vector>

#include "foundation/containers/wz_class_base.h"
#include "platform/rtl/string.h"
#include "wzeinfo/errors.h"

namespace wz {

class TwzQuery;

template <class Row>
using TRowList = std::vector<std::unique_ptr<Row>>;

class WZ_EXPORT TTblCtrlBase : public TWzClassBase {
  WZ_CLASS(TTblCtrlBase, TWzClassBase)

public:
  explicit TTblCtrlBase(const String& dbPath) : FDBPath(dbPath) {}
  const String& DBPath() const { return FDBPath; }

protected:
  // Each control reads its tables from its own constructor.
  virtual void LoadTables() = 0;
  // A query on the control's database with "select * from <table> order by <order>", open.
  std::unique_ptr<TwzQuery> OpenTable(const String& table, const String& order) const;

  String FDBPath;
};

}  // namespace wz
