#pragma once
#include <cstdint>

#include "platform/vcl/vcl_types.h"

namespace wz {

class TCanvas;

// What CN_DRAWITEM carries for an owner-drawn item (a tab, a push button).
struct TDrawItemStruct {
  uint32_t itemID = 0;
  uint32_t itemState = 0;  // ODS_ bits
  TCanvas* hDC = nullptr;
  TRect rcItem;
};

// What CN_MEASUREITEM asks of an owner-drawn item: its size.
struct TMeasureItemStruct {
  uint32_t itemID = 0;
  uint32_t itemWidth = 0;
  uint32_t itemHeight = 0;
};

inline constexpr uint32_t ODS_SELECTED = 0x0001;
inline constexpr uint32_t ODS_DISABLED = 0x0004;
inline constexpr uint32_t ODS_FOCUS = 0x0010;

}  // namespace wz
