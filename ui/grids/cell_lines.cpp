/*
 * Edits a list of lines in memory and hands the whole list to the write-back function after each
 * change; a bad index raises before anything is altered, so nothing is written then.
 */
#include "ui/grids/cell_lines.h"

#include <string>

#include "wzeinfo/errors.h"

namespace wz {

void TCellLines::Check(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit)
    throw EListError(u"List index out of bounds (" + AsciiToString(std::to_string(Index)) + u")");
}

const String& TCellLines::Strings(int Index) const {
  Check(Index, Count());
  return FLines[static_cast<size_t>(Index)];
}

void TCellLines::SetStrings(int Index, const String& Line) {
  Check(Index, Count());
  FLines[static_cast<size_t>(Index)] = Line;
  Changed();
}

void TCellLines::Insert(int Index, const String& Line) {
  // Count itself is allowed, which is how Add appends: with 3 lines, index 3 is the end.
  Check(Index, Count() + 1);
  FLines.insert(FLines.begin() + Index, Line);
  Changed();
}

void TCellLines::Delete(int Index) {
  Check(Index, Count());
  FLines.erase(FLines.begin() + Index);
  Changed();
}

void TCellLines::Clear() {
  FLines.clear();
  Changed();
}

void TCellLines::Assign(const std::vector<String>& Lines) {
  FLines = Lines;
  Changed();
}

}  // namespace wz
