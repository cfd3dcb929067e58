#pragma once
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

// What puts the layer's windows in front of a user and brings the user's input back as posted
// messages. Two implement it: the headless one (forms paint into images; the UI driver's script
// is the user) and the on-screen one in the plug-in library beside the library (GTK 3 windows on
// an X display). Everything above the back end is the same for both.
//
// The on-screen back end lives in a library of its own so that this library never needs GTK: it
// reaches the layer only through a TWindowSite (virtual calls), never through its symbols.
class TWindowBackend {
public:
  virtual ~TWindowBackend() = default;

  // True for a back end with a display and a real user.
  virtual bool OnScreen() const = 0;
  // Brings in what the display has for us (input, exposes) and matches the display's windows to
  // the layer's top-level windows, without waiting.
  virtual void Pump() = 0;
  // On screen: waits until the display has input or the next timer falls due, and moves the
  // layer's tick clock on by the time that passed. Headless it is never called: the modal loop's
  // headless user acts instead.
  virtual void WaitForInput() = 0;
  // The top-level window's picture was painted anew.
  virtual void WindowPainted(HWND Wnd) = 0;
  // The display's clipboard; false when there is none (the process keeps its own text).
  virtual bool GetClipboardText(String& Text) = 0;
  virtual bool SetClipboardText(const String& Text) = 0;
  // The input-method mode of the window changed (see SetImeMode).
  virtual void ImeModeChanged(HWND Wnd) = 0;
  // The display's bell.
  virtual void Beep() = 0;
  // The layer's cursor changed: the display shows that shape (a CSS cursor name) over our windows.
  virtual void CursorChanged(const char* Shape) = 0;
  // The display's own id of the top-level window (an X window), 0 when it has none.
  virtual uintptr_t NativeWindow(HWND Wnd) = 0;
};

// The back end of this process, chosen on first use: on screen when a display is there
// (DISPLAY set), WZ_UI is not "headless" and the plug-in library loads from beside the module
// that holds the layer (the library, or a program linked with the layers); else headless.
TWindowBackend& WindowBackend();

// The plug-in's entry: makes the back end on the site's display, or answers nullptr when the
// display can't be opened. The version guards against a plug-in of another build.
inline constexpr int kWindowBackendVersion = 4;
inline constexpr char kWindowBackendEntry[] = "wz_window_backend_create";
inline constexpr char kWindowBackendLibrary[] = "libwzeinfo_gtk.so";
class TWindowSite;
using TWindowBackendCreate = TWindowBackend* (*)(TWindowSite* Site, int Version);

}  // namespace wz
