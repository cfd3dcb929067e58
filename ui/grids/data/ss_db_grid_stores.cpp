/*
 * Moves column records within their list and answers pen and width lookups, where an index outside
 * the list yields null or 0 instead of an error.
 */
#include "ui/grids/data/ss_db_grid_stores.h"

namespace wz {

void TssDBGridColInfo::Move(int FromCol, int ToCol) {
  if (FromCol == ToCol || !At(FromCol) || !At(ToCol)) return;
  Rec r = std::move(FList[FromCol]);
  FList.erase(FList.begin() + FromCol);
  // ToCol counts positions after the removal: moving 0 to 2 in A, B, C gives B, C, A.
  FList.insert(FList.begin() + ToCol, std::move(r));
}

const TPen* TssDBGridColInfo::Line(int Index) const {
  return Index >= 0 && Index < Count() && FList[Index].Line ? &*FList[Index].Line : nullptr;
}

int TssDBGridColInfo::DefaultWidths(int Index) const {
  return Index >= 0 && Index < Count() ? FList[Index].DefaultWidths : 0;
}

const TPen* TssDBGridRowInfo::Line(int Index) const {
  return Index >= 0 && Index < Count() && FList[Index].Line ? &*FList[Index].Line : nullptr;
}

}  // namespace wz
