// The larger caption of classic Windows before 8: the platform draws the bar without text and
// the form writes its caption in an 11-point font over it.
#include "foundation/strings/string_routines.h"
#include "foundation/system/os_version.h"
#include "foundation/system/registry.h"
#include "foundation/system/themes.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/nonclient_metrics.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/style_service.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/window_styles.h"
#include "ui/forms/form_base.h"

namespace wz {

namespace {

// The system caption font; the stock system font when the metrics can't be read.
TNonClientMetrics CaptionFont() {
  TNonClientMetrics metrics{u"System", -16, true};
  SystemParametersInfoNonClientMetrics(504, metrics);
  return metrics;
}

}  // namespace

bool TssFormFmBase::IsLargeCaptionDisabled() {
  try {
    TssVORRegistry registry(u"Common");
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKey(u"Linkora", false)) return false;
    return registry.ValueExists(u"DisableLargeCaption") && registry.GetDataType(u"DisableLargeCaption") == rdInteger &&
           registry.ReadInteger(u"DisableLargeCaption") == 1;
  } catch (const Exception&) {
    return false;  // a key that can't be read leaves the large caption allowed
  }
}

bool TssFormFmBase::IsLargeCaptionActive() const {
  if (!fLargeCaption || TStyleManager::IsCustomStyleActive()) return false;
  TssOSVer os;
  if (os.isAboveWin8() || IsLargeCaptionDisabled()) return false;
  TFont font;
  TNonClientMetrics metrics = CaptionFont();
  font.SetHeight(metrics.CaptionFontHeight);
  int size = font.Size();
  if (size != 9 && !(size == 8 && os.isAboveWinXP())) return false;
  if (Screen().PixelsPerInch() != 96) return false;
  if (os.isAboveWinXP() && TssXPTheme::IsThemeActive()) return false;
  return GetSystemMetrics(SM_CYCAPTION) > 17;
}

void TssFormFmBase::DrawLargeCaption(TCanvas& Canvas, bool Active) {
  TFont font;
  font.SetName(CaptionFont().CaptionFontName);
  font.SetSize(11);
  font.SetColor(static_cast<TColor>(GetSysColor(Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)));
  uint32_t style = const_cast<TssFormFmBase*>(this)->WindowStyle();
  uint32_t exStyle = WindowExStyle();
  bool sizeable = style & WS_THICKFRAME;
  bool tool = exStyle & WS_EX_TOOLWINDOW;
  int frameX = GetSystemMetrics(sizeable ? SM_CXFRAME : SM_CXFIXEDFRAME);
  int frameY = GetSystemMetrics(sizeable ? SM_CYFRAME : SM_CYFIXEDFRAME);
  TRect r{frameX, frameY, Width() - frameX, frameY + GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION)};
  if (style & WS_SYSMENU) {
    int b = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
    TFormBorderStyle bs = BorderStyle();
    if (bs != TFormBorderStyle::bsDialog && bs != TFormBorderStyle::bsToolWindow &&
        bs != TFormBorderStyle::bsSizeToolWin)
      r.Left += GetSystemMetrics(SM_CXSMICON);
    r.Right -= b + 2;
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
      r.Right -= 2 * b + 4;
    else if (exStyle & WS_EX_CONTEXTHELP)
      r.Right -= b + 2;
  }
  r.Left += 3;

  Canvas.Font = font;
  HDC dc = Canvas.Handle();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, font.Color());
  String text = fCaption;
  int n = static_cast<int>(text.size());
  TSize extent;
  GetTextExtentPoint32(dc, text, extent);
  while (extent.cx > r.Width() && n > 0) {
    --n;
    text = CopyStr(fCaption, 1, n) + u"...";
    GetTextExtentPoint32(dc, text, extent);
  }
  TTextMetric metrics;
  GetTextMetrics(dc, metrics);
  ExtTextOut(dc, r.Left, r.Top + (r.Bottom - r.Top - metrics.tmAscent) / 2 - 2, ETO_CLIPPED, &r, text);
}

}  // namespace wz
