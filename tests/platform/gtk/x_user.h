#pragma once
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

#include "platform/vcl/vcl_types.h"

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

private:
  Display* FDisplay;
};

}  // namespace wz
