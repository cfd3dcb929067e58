#pragma once
#include <functional>

#include "platform/rtl/string.h"
#include "platform/vcl/messages.h"

namespace wz {

class TCanvas;
class TCustomForm;

// The larger caption of classic Windows frames: the platform draws the bar without text and the
// form writes its caption in an 11-point font over it. A form keeps one of these, passes its
// caption messages through WndProc and asks EmptyCaption in its GetText.
class TLargeCaption {
public:
  // The system's side of the condition: the user's switch is off, the caption font has 9 points
  // (8 on Windows XP or later) at 96 pixels per inch, no visual theme is active on XP or later,
  // and the caption bar is higher than 17 pixels.
  static bool SystemAllows();
  // The per-user switch HKCU\Software\VOR\Common\Linkora "DisableLargeCaption" = 1.
  static bool IsDisabled();

  // Handles WM_SETTEXT (the caption is remembered always), WM_NCPAINT, WM_NCACTIVATE, WM_GETTEXT
  // and WM_GETTEXTLENGTH while Active; Inherited is the form's own handling. False for any other
  // message, or while not Active, when the form handles it as usual.
  bool WndProc(TCustomForm& Form, TMessage& Message, bool Active, const std::function<void(TMessage&)>& Inherited);
  // A caption set before the window exists does not pass WM_SETTEXT.
  void SetCaption(const String& Caption) { fCaption = Caption; }
  const String& Caption() const { return fCaption; }
  // The platform is drawing the bar: the caption reads as empty then.
  bool EmptyCaption() const { return fEmptyCaption; }

private:
  void Draw(TCustomForm& Form, TCanvas& Canvas, bool Active) const;
  // Runs the form's handling with the caption reading empty.
  void WithEmptyCaption(TMessage& Message, const std::function<void(TMessage&)>& Inherited);

  String fCaption;             // the caption as last set
  bool fEmptyCaption = false;  // the platform draws the caption bar without text
};

}  // namespace wz
