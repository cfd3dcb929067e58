/*
 * Writes a form's caption text over a title bar that the form's own handling has painted without
 * text. WndProc keeps the text from WM_SETTEXT in fCaption and, while active, runs the inherited
 * handling with fEmptyCaption set, so that text queries made in it come back empty. WM_NCPAINT
 * then goes on to Draw; a new text or activation state invalidates the form so that a paint
 * follows.
 */
#include "ui/forms/large_caption.h"

#include <algorithm>

#include "foundation/strings/string_routines.h"
#include "foundation/system/os_version.h"
#include "foundation/system/registry.h"
#include "foundation/system/themes.h"
#include "platform/rtl/scoped_value.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/nonclient_metrics.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/system_metrics.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

// The system caption font; the stock system font when the metrics can't be read.
TNonClientMetrics CaptionFont() {
  TNonClientMetrics metrics{u"System", -16, true};
  SystemParametersInfoNonClientMetrics(504, metrics);
  return metrics;
}

}  // namespace

bool TLargeCaption::IsDisabled() {
  try {
    TssVORRegistry registry(u"Common");
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKey(u"Linkora", false)) return false;
    // The type is tested before the read, so a value stored as a string does not switch anything
    // off.
    return registry.ValueExists(u"DisableLargeCaption") && registry.GetDataType(u"DisableLargeCaption") == rdInteger &&
           registry.ReadInteger(u"DisableLargeCaption") == 1;
  } catch (const Exception&) {
    return false;  // a key that can't be read leaves the large caption allowed
  }
}

bool TLargeCaption::SystemAllows() {
  if (IsDisabled()) return false;
  TssOSVer os;
  TFont font;
  // Setting the height and reading Size converts pixels to points: -12 at 96 pixels per inch is 9.
  font.SetHeight(CaptionFont().CaptionFontHeight);
  int size = font.Size();
  if (size != 9 && !(size == 8 && os.isAboveWinXP())) return false;
  if (Screen().PixelsPerInch() != 96) return false;
  if (os.isAboveWinXP() && TssXPTheme::IsThemeActive()) return false;
  return GetSystemMetrics(SM_CYCAPTION) > 17;
}

void TLargeCaption::WithEmptyCaption(TMessage& Message, const std::function<void(TMessage&)>& Inherited) {
  ScopedValue emptyCaption(fEmptyCaption, true, false);
  Inherited(Message);
}

bool TLargeCaption::WndProc(TCustomForm& Form, TMessage& Message, bool Active,
                            const std::function<void(TMessage&)>& Inherited) {
  // Stored before the Active test, so that a form which turns active later has the current text to
  // draw.
  if (Message.Msg == WM_SETTEXT)
    fCaption = Message.LParam ? String(reinterpret_cast<const char16_t*>(Message.LParam)) : String();
  if (!Active) return false;
  const bool framed = Form.BorderStyle() != TFormBorderStyle::bsNone;
  switch (Message.Msg) {
    case WM_SETTEXT:
    case WM_NCACTIVATE:
      WithEmptyCaption(Message, Inherited);
      if (!Form.IsDestroying() && framed) Form.Invalidate();
      return true;
    case WM_NCPAINT:
      WithEmptyCaption(Message, Inherited);
      if (framed && Message.WParam)
        Draw(Form, *reinterpret_cast<TCanvas*>(Message.WParam), GetForegroundWindow() == Form.Handle());
      return true;
    case WM_GETTEXT:
      Inherited(Message);
      if (auto* buffer = reinterpret_cast<char16_t*>(Message.LParam); buffer && Message.WParam > 0) {
        // WParam counts the terminating zero: with 4 and the caption Report, three characters and
        // a zero are written and the result is 3.
        size_t n = fEmptyCaption ? 0 : std::min(fCaption.size(), static_cast<size_t>(Message.WParam - 1));
        std::copy_n(fCaption.begin(), n, buffer);
        buffer[n] = 0;
        Message.Result = static_cast<intptr_t>(n);
      } else {
        Message.Result = 0;
      }
      return true;
    case WM_GETTEXTLENGTH: Message.Result = fEmptyCaption ? 0 : static_cast<intptr_t>(fCaption.size()); return true;
    default: return false;
  }
}

void TLargeCaption::Draw(TCustomForm& Form, TCanvas& Canvas, bool Active) const {
  TFont font;
  font.SetName(CaptionFont().CaptionFontName);
  font.SetSize(11);
  font.SetColor(static_cast<TColor>(GetSysColor(Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)));
  uint32_t style = Form.WindowStyle();
  uint32_t exStyle = Form.WindowExStyle();
  bool sizeable = style & WS_THICKFRAME;
  bool tool = exStyle & WS_EX_TOOLWINDOW;
  int frameX = GetSystemMetrics(sizeable ? SM_CXFRAME : SM_CXFIXEDFRAME);
  int frameY = GetSystemMetrics(sizeable ? SM_CYFRAME : SM_CYFIXEDFRAME);
  TRect r{frameX, frameY, Form.Width() - frameX, frameY + GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION)};
  // With a button width b of 18 the close button takes 20 pixels and the minimize and maximize
  // pair 40. The pair is reserved even if just one is enabled, since Windows then shows both; a
  // help button appears only without them.
  if (style & WS_SYSMENU) {
    int b = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
    TFormBorderStyle bs = Form.BorderStyle();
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
  // Each round cuts from fCaption and not from text, so the dots don't pile up: Report, Repor...,
  // Repo... and so on. At n = 0 the dots alone remain, and ETO_CLIPPED trims them.
  while (extent.cx > r.Width() && n > 0) {
    --n;
    text = CopyStr(fCaption, 1, n) + u"...";
    GetTextExtentPoint32(dc, text, extent);
  }
  TTextMetric metrics;
  GetTextMetrics(dc, metrics);
  // Centres by the ascent, then lifts by 2: a bar 26 high with an ascent of 15 puts the text 5 - 2
  // = 3 pixels below r.Top.
  ExtTextOut(dc, r.Left, r.Top + (r.Bottom - r.Top - metrics.tmAscent) / 2 - 2, ETO_CLIPPED, &r, text);
}

}  // namespace wz
