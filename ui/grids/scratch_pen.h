#pragma once
#include <functional>
#include <utility>

#include "platform/vcl/graphics_objects.h"

namespace wz {

// The pen a grid hands out for one column's or row's line: it holds a copy of the line's pen, and
// each change made to it is written back to that line at once.
//
//   grid->ColLine(2).SetWidth(3);  // column 2's line is 3 pixels wide from now on
class TScratchPen {
public:
  // Takes the value without writing it back; later changes go to WriteBack.
  TScratchPen& Load(const TPen& Value, std::function<void(const TPen&)> WriteBack) {
    FPen = Value;
    FWriteBack = std::move(WriteBack);
    return *this;
  }
  const TPen& Pen() const { return FPen; }
  operator const TPen&() const { return FPen; }

  TColor Color() const { return FPen.Color; }
  void SetColor(TColor v) { Change(FPen.Color, v); }
  int Width() const { return FPen.Width; }
  void SetWidth(int v) { Change(FPen.Width, v); }
  TPenStyle Style() const { return FPen.Style; }
  void SetStyle(TPenStyle v) { Change(FPen.Style, v); }
  TPenMode Mode() const { return FPen.Mode; }
  void SetMode(TPenMode v) { Change(FPen.Mode, v); }
  void Assign(const TPen& v) {
    FPen = v;
    Changed();
  }

private:
  template <class T>
  void Change(T& Field, T Value) {
    Field = Value;
    Changed();
  }
  void Changed() {
    if (FWriteBack) FWriteBack(FPen);
  }
  TPen FPen;
  std::function<void(const TPen&)> FWriteBack;
};

}  // namespace wz
