/*
 * Answers the caption font for the OS profile's look, once the structure size fits the profile's
 * Windows version.
 */
#include "platform/vcl/nonclient_metrics.h"

#include "platform/vcl/graphics_objects.h"
#include "platform/win/os_profile.h"

namespace wz {

bool SystemParametersInfoNonClientMetrics(uint32_t StructSize, TNonClientMetrics& Metrics) {
  TOsProfile p = OsProfile::Get();
  bool vista = p.MajorVersion >= 6;
  if (StructSize != 504 && !(StructSize == 500 && !vista)) return false;
  // The Japanese editions' caption fonts, all 9 points.
  switch (p.WindowsLook) {
    // Points become pixels at 72 points to the inch: at 96 pixels per inch, 9 * 96 / 72 gives a
    // height of -12.
    case TOsProfile::Look::Windows10: Metrics = {u"Yu Gothic UI", -MulDiv(9, p.PixelsPerInch, 72), false}; break;
    case TOsProfile::Look::Windows7Classic: Metrics = {u"Meiryo UI", -MulDiv(9, p.PixelsPerInch, 72), false}; break;
    case TOsProfile::Look::Windows2000: Metrics = {u"ＭＳ Ｐゴシック", -MulDiv(9, p.PixelsPerInch, 72), true}; break;
  }
  return true;
}

}  // namespace wz
