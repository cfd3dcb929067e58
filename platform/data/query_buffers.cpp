// The query's records as the dataset framework's buffer window and bookmarks see them.
#include <cstring>

#include "platform/data/query.h"

namespace wz {

int TFDQuery::BufferIndexCount() const {
  if (!Active()) return 0;
  return static_cast<int>(FRows.size()) + (FState == dsInsert ? 1 : 0);
}

// A row being inserted is counted at its future place: after the last row when appending,
// otherwise in front of the current one.
int TFDQuery::CursorIndex() const {
  if (!Active()) return -1;
  if (FState == dsInsert) return FAppending || FCurrent < 0 ? static_cast<int>(FRows.size()) : FCurrent;
  return FCurrent;
}

// Maps a window record to FRows around the row being inserted. With the new row at 1, record 1
// reads the buffer and record 2 reads FRows[1].
const Variant& TFDQuery::BufferValue(int record, int index) const {
  static const Variant kNull;
  if (FState == dsInsert) {
    int inserted = CursorIndex();
    if (record == inserted) return FBuffer.Values[index];
    if (record > inserted) --record;
  }
  if (record < 0 || record >= static_cast<int>(FRows.size())) return kNull;
  if (FState == dsEdit && record == FCurrent) return FBuffer.Values[index];
  return RowValues(record)[index];
}

int TFDQuery::RowIndex(const TBookmark& bookmark) const {
  if (bookmark.size() != sizeof(int64_t)) return -1;
  int64_t id;
  std::memcpy(&id, bookmark.data(), sizeof id);
  for (size_t r = 0; r < FRows.size(); ++r)
    if (FRows[r].Id == id) return static_cast<int>(r);
  return -1;
}

bool TFDQuery::BookmarkValid(const TBookmark& bookmark) const { return RowIndex(bookmark) >= 0; }

// A bookmark that finds no row has index -1, so it sorts before every row of the result, and two
// such bookmarks compare equal.
int TFDQuery::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
  int ia = RowIndex(a), ib = RowIndex(b);
  return ia < ib ? -1 : ia > ib ? 1 : 0;
}

bool TFDQuery::CanModify() const { return Active() && FRequestLive && !FTable.empty() && !FCachedUpdates; }

}  // namespace wz
