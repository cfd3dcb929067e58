#pragma once
#include <cstdint>

#include "platform/rtl/string.h"

namespace wz {

// What SystemParametersInfo(SPI_GETNONCLIENTMETRICS) answers of the caption font, by the OS
// profile's look: the face and the height in pixels (negative: without internal leading).
struct TNonClientMetrics {
  String CaptionFontName;
  int CaptionFontHeight = 0;
  bool CaptionFontBold = false;
};
// False when the structure's size is not the one the system knows (504 bytes, or 500 before
// Windows Vista); Metrics is left alone then.
bool SystemParametersInfoNonClientMetrics(uint32_t StructSize, TNonClientMetrics& Metrics);

}  // namespace wz
