#pragma once
// The test framework's and the window layer's headers come first: Xlib defines names such as
// KeyPress and None as macros.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/form.h"
#include "platform/vcl/vcl_types.h"

// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

namespace wz {

// A user at the X display, on a connection of its own: keys and clicks through the X test
// extension, the input focus, and what the display shows.
class XUser {
public:
  XUser();
  ~XUser();
  XUser(const XUser&) = delete;
  XUser& operator=(const XUser&) = delete;

  Display* Connection() const { return FDisplay; }
  bool Viewable(Window w);
  // The input focus, given explicitly: there is no window manager to give it.
  void Focus(Window w);
  bool HasFocus(Window w);
  // Presses and releases a key by its keysym, Shift added where the keyboard needs it.
  void Key(KeySym Sym, bool Ctrl = false, bool Shift = false);
  // Types ASCII text key by key.
  void Type(const std::string& Text);
  // Left clicks at a point of the window, sent together so that the display sees them in one go.
  void Click(Window w, TPoint At, int Times = 1);
  // Turns the wheel over a point of the window: positive notches away from the user.
  void Wheel(Window w, TPoint At, int Notches);
  // The window's pixels as the display shows them, 0x00RRGGBB, row by row.
  std::vector<uint32_t> Pixels(Window w, int Width, int Height);
  // Writes those pixels as a PNG.
  static bool SavePng(const std::vector<uint32_t>& Pixels, int Width, int Height, const std::string& Path);

  // Once the form's window is on screen, gives it the input focus as a window manager would;
  // true when it has it.
  bool FocusShown(TCustomForm& Form);
  // True once the display shows exactly the layer's picture of the form; the picture is then
  // written as Png in the build folder, for a person to look at.
  bool ShowsPicture(TCustomForm& Form, const std::string& Png);

private:
  Display* FDisplay;
};

// The display's window of a control's handle (0 once it is gone).
Window NativeWindow(TWinControl& Control);

// A point of the control's client area in the coordinates of the form's window.
TPoint PointInWindow(TCustomForm& Form, TControl& Control, TPoint Client);
inline TPoint CentreInWindow(TCustomForm& Form, TControl& Control) {
  return PointInWindow(Form, Control, {Control.Width() / 2, Control.Height() / 2});
}

// One thing a user at the display does or waits for: asked again on every tick until it answers true.
using ScreenStep = std::function<bool()>;

// Shows the form modally while a timer of its loop runs the steps in turn; a form still open a
// minute later fails the test and is closed with mrAbort.
TModalResult RunModalSteps(TCustomForm& Form, std::vector<ScreenStep> Steps);

}  // namespace wz
