#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// The lines of one cell of a string grid as a list: the grid fills it from the cell's text, and
// every change made to it writes the text back at once (each line followed by CR LF).
//
//   grid->MultiItems(1, 1).Add(u"y");  // the cell's text gains the line "y"
class TCellLines {
public:
  explicit TCellLines(std::function<void(const std::vector<String>&)> WriteBack) : FWriteBack(std::move(WriteBack)) {}
  // Takes the lines without writing them back.
  TCellLines& Load(std::vector<String> Lines) {
    FLines = std::move(Lines);
    return *this;
  }
  int Count() const { return static_cast<int>(FLines.size()); }
  // Raise EListError outside 0 .. Count-1 (Insert: 0 .. Count).
  const String& Strings(int Index) const;
  const String& operator[](int Index) const { return Strings(Index); }
  const std::vector<String>& Lines() const { return FLines; }
  void SetStrings(int Index, const String& Line);
  void Add(const String& Line) { Insert(Count(), Line); }
  void Insert(int Index, const String& Line);
  void Delete(int Index);
  void Clear();
  void Assign(const std::vector<String>& Lines);

private:
  void Check(int Index, int Limit) const;
  void Changed() { FWriteBack(FLines); }
  std::vector<String> FLines;
  std::function<void(const std::vector<String>&)> FWriteBack;
};

}  // namespace wz
