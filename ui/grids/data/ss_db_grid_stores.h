#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/vcl/graphics_objects.h"

namespace wz {

// Per-column settings of the record-number grid; properties act on the record at the cursor.
class TssDBGridColInfo {
public:
  struct Rec {
    TAlignment Alignment = TAlignment::taLeftJustify;
    TAlignment FixedAlignment = TAlignment::taLeftJustify;
    int ImeMode = 0;
    TColor Color = -1;
    std::optional<TFont> Font;
    std::optional<TPen> Line;  // the pen of the column's right-hand line
    int DefaultWidths = 0;     // the width without the extra of its own pen
  };
  int Cursor = 0;

  int Count() const { return static_cast<int>(FList.size()); }
  void SetCount(int v) { FList.resize(std::max(0, v)); }
  void Move(int FromCol, int ToCol);
  // The record at the cursor, or nullptr beyond the end (reads give defaults, writes are ignored).
  Rec* Current() { return At(Cursor); }
  Rec* At(int Index) { return Index >= 0 && Index < Count() ? &FList[Index] : nullptr; }
  const TPen* Line(int Index) const;
  int DefaultWidths(int Index) const;

private:
  std::vector<Rec> FList;
};

// Per-row settings of the record-number grid, one entry per row of the record space.
class TssDBGridRowInfo {
public:
  struct Rec {
    TColor Color = -1;
    std::optional<TFont> Font;
    std::optional<TPen> Line;  // the pen of the row's bottom line
  };
  int Cursor = 0;

  int Count() const { return static_cast<int>(FList.size()); }
  void SetCount(int v) { FList.resize(std::max(0, v)); }
  Rec* Current() { return At(Cursor); }
  Rec* At(int Index) { return Index >= 0 && Index < Count() ? &FList[Index] : nullptr; }
  const TPen* Line(int Index) const;

private:
  std::vector<Rec> FList;
};

}  // namespace wz
