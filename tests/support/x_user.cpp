/*
 * Plays a person at an X display: it sends key, button and motion events through XTest, reads
 * windows back as pixel lists, and drives a modal form through a list of steps. The input methods
 * queue their events and end with XSync, which returns once the server has processed them, though
 * the program may not have reacted yet. For that reason RunModalSteps polls its steps from a timer
 * inside the form's loop, and FocusShown and ShowsPicture answer false until the display has
 * caught up.
 */
#include "tests/support/x_user.h"

#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/timer.h"
#include "platform/vcl/window_backend.h"

// clang-format off
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace wz {

XUser::XUser() : FDisplay(XOpenDisplay(nullptr)) {
  // A throw here means the destructor never runs, so XCloseDisplay is not given a null display.
  if (!FDisplay) throw std::runtime_error("no X display");
}

XUser::~XUser() { XCloseDisplay(FDisplay); }

bool XUser::Viewable(Window w) {
  XWindowAttributes a;
  // IsViewable needs every ancestor mapped too, not just the window. Window 0 is turned away
  // first, since asking about it would raise an X error.
  return w && XGetWindowAttributes(FDisplay, w, &a) && a.map_state == IsViewable;
}

void XUser::Focus(Window w) {
  // The server answers with an error when the window is not viewable, so check Viewable first, as
  // FocusShown does.
  XSetInputFocus(FDisplay, w, RevertToParent, CurrentTime);
  XSync(FDisplay, False);
}

bool XUser::HasFocus(Window w) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(FDisplay, &focus, &revert);
  return focus == w;
}

void XUser::Key(KeySym Sym, bool Ctrl, bool Shift) {
  KeyCode code = XKeysymToKeycode(FDisplay, Sym);
  if (!code) throw std::runtime_error("no key for a keysym");
  // A keysym that is not on the key's unshifted level needs Shift: on a US layout XK_A finds the
  // key whose plain symbol is XK_a, so Shift is added.
  if (XkbKeycodeToKeysym(FDisplay, code, 0, 0) != Sym) Shift = true;
  KeyCode shift = XKeysymToKeycode(FDisplay, XK_Shift_L);
  KeyCode ctrl = XKeysymToKeycode(FDisplay, XK_Control_L);
  if (Ctrl) XTestFakeKeyEvent(FDisplay, ctrl, True, CurrentTime);
  if (Shift) XTestFakeKeyEvent(FDisplay, shift, True, CurrentTime);
  XTestFakeKeyEvent(FDisplay, code, True, CurrentTime);
  XTestFakeKeyEvent(FDisplay, code, False, CurrentTime);
  // Modifiers go down before the key and up after it; one left down would alter all later input.
  if (Shift) XTestFakeKeyEvent(FDisplay, shift, False, CurrentTime);
  if (Ctrl) XTestFakeKeyEvent(FDisplay, ctrl, False, CurrentTime);
  XSync(FDisplay, False);
}

void XUser::Type(const std::string& Text) {
  for (char c : Text) {
    char name[2] = {c, 0};
    // Letters and digits are their own keysym names, but space and minus have names spelled out as
    // words, so they are mapped by hand.
    KeySym sym = c == ' ' ? XK_space : c == '-' ? XK_minus : XStringToKeysym(name);
    Key(sym);
  }
}

void XUser::Click(Window w, TPoint At, int Times) {
  int x = 0, y = 0;
  Window child = 0;
  // XTest moves the pointer in root coordinates: with the window at (100, 50), the point (10, 20)
  // becomes (110, 70).
  XTranslateCoordinates(FDisplay, w, DefaultRootWindow(FDisplay), At.X, At.Y, &x, &y, &child);
  XTestFakeMotionEvent(FDisplay, -1, x, y, CurrentTime);
  for (int i = 0; i < Times; ++i) {
    XTestFakeButtonEvent(FDisplay, 1, True, CurrentTime);
    XTestFakeButtonEvent(FDisplay, 1, False, CurrentTime);
  }
  XSync(FDisplay, False);
}

void XUser::Wheel(Window w, TPoint At, int Notches) {
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(FDisplay, w, DefaultRootWindow(FDisplay), At.X, At.Y, &x, &y, &child);
  XTestFakeMotionEvent(FDisplay, -1, x, y, CurrentTime);
  // The core protocol's wheel: button 4 away from the user, 5 towards.
  unsigned button = Notches > 0 ? 4 : 5;
  // The sign has already chosen the button, so -3 gives three clicks of button 5; 0 just moves the
  // pointer.
  for (int i = 0; i < std::abs(Notches); ++i) {
    XTestFakeButtonEvent(FDisplay, button, True, CurrentTime);
    XTestFakeButtonEvent(FDisplay, button, False, CurrentTime);
  }
  XSync(FDisplay, False);
}

std::vector<uint32_t> XUser::Pixels(Window w, int Width, int Height) {
  std::vector<uint32_t> pixels;
  XImage* image = XGetImage(FDisplay, w, 0, 0, Width, Height, AllPlanes, ZPixmap);
  // Callers must check the size before indexing, as a failed read gives an empty list.
  if (!image) return pixels;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

// Pixels must hold at least Width * Height entries. With Width 100, the pixel at x 5, y 2 is entry
// 205, while the surface's rows are stepped by cairo's own stride in bytes.
bool XUser::SavePng(const std::vector<uint32_t>& Pixels, int Width, int Height, const std::string& Path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = Pixels[static_cast<size_t>(y) * Width + x];
  // The pixels were written behind cairo's back, so it must be told before it reads them.
  cairo_surface_mark_dirty(s);
  bool ok = cairo_surface_write_to_png(s, Path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

bool XUser::FocusShown(TCustomForm& Form) {
  Window w = NativeWindow(Form);
  if (!Viewable(w)) return false;
  if (!HasFocus(w)) Focus(w);
  return HasFocus(w);
}

bool XUser::ShowsPicture(TCustomForm& Form, const std::string& Png) {
  int w = Form.Width(), h = Form.Height();
  std::vector<uint32_t> screen = Pixels(NativeWindow(Form), w, h);
  if (screen.size() != static_cast<size_t>(w) * h) return false;
  cairo_surface_t* s = Form.WindowImage()->Surface();
  // Finishes pending drawing before the memory is read directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF) !=
          screen[static_cast<size_t>(y) * w + x])
        return false;
  EXPECT_TRUE(SavePng(screen, w, h, std::string(WZ_BINARY_DIR) + "/" + Png));
  return true;
}

Window NativeWindow(TWinControl& Control) {
  return static_cast<Window>(WindowBackend().NativeWindow(Control.Handle()));
}

TPoint PointInWindow(TCustomForm& Form, TControl& Control, TPoint Client) {
  TPoint p = Control.ClientToScreen(Client);
  // A point at (130, 90) on the screen, in a form at (100, 60), gives (30, 30).
  return {p.X - Form.Left(), p.Y - Form.Top()};
}

TModalResult RunModalSteps(TCustomForm& Form, std::vector<ScreenStep> Steps) {
  size_t next = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  TTimer timer(nullptr);
  timer.SetInterval(20);
  timer.OnTimer = [&](TObject*) {
    // At most one step runs per tick, and one that answers false is called again, so a step that
    // sends input should answer true once it has sent it.
    if (next < Steps.size() && Steps[next]()) ++next;
    if (std::chrono::steady_clock::now() > deadline) {
      // The number counts from 0; when all steps are done but the form is still open, it equals
      // the number of steps.
      ADD_FAILURE() << "step " << next << " did not finish";
      timer.SetEnabled(false);
      Form.ModalResult = mrAbort;
    }
  };
  return Form.ShowModal();
}

}  // namespace wz
