/*
 * Builds the sorted, non-live query from which the table controls fill their lists; the caller
 * owns the returned query and reads its rows.
 */
#include "records/rates/tbl_ctrl_base.h"

#include "dbaccess/wz_query.h"
#include "platform/rtl/format.h"

namespace wz {

std::unique_ptr<TwzQuery> TTblCtrlBase::OpenTable(const String& table, const String& order) const {
  auto q = std::make_unique<TwzQuery>();
  q->SetDatabaseName(FDBPath);
  q->SetRequestLive(false);
  q->SQL().Clear();
  q->SQL().Add(Format(u"select * from %s order by %s", {table, order}));
  q->Prepare();
  q->Open();
  return q;
}

}  // namespace wz
