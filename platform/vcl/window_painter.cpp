/*
 * Paints a top-level window and everything in it into one bitmap, then tells the back end that the
 * picture is new. The walk goes from parent to child, and each level narrows the clip it was
 * given, so a child can't draw outside its parent's client area. Within a window the order is
 * frame, background, client, controls without a window, caret, then child windows, each over the
 * one before.
 */
#include "platform/vcl/window_painter.h"

#include "platform/vcl/caret.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/window_backend.h"

namespace wz {

// The control finds the canvas both in FPaintCanvas and as the handle in WParam, with its own
// top-left as (0, 0). A control of 80 by 20 at (100, 50) under a clip ending at x = 150 may paint
// only its left 50 pixels.
void TWindowPainter::PaintOne(TBitmap& Image, TPoint Origin, const TRect& Clip, TControl* Control, uint32_t Msg) {
  TRect clip = Clip.Intersect(Bounds(Origin.X, Origin.Y, Control->Width(), Control->Height()));
  if (clip.IsEmpty()) return;
  TCanvas canvas(Image.Surface());
  canvas.PushOrigin(Origin, clip);
  Control->FPaintCanvas = &canvas;
  // Clears the pointer even when Perform throws, as the canvas dies with this call.
  struct Reset {
    TControl* c;
    ~Reset() { c->FPaintCanvas = nullptr; }
  } reset{Control};
  Control->Perform(Msg, reinterpret_cast<uintptr_t>(canvas.Handle()), 0);
}

// Origin: the window's top-left in the image; Clip: what of the image it may paint (its parents').
void TWindowPainter::PaintTree(TBitmap& Image, TPoint Origin, const TRect& Clip, TWinControl* Window) {
  TRect own = Clip.Intersect(Bounds(Origin.X, Origin.Y, Window->Width(), Window->Height()));
  if (own.IsEmpty()) return;
  PaintOne(Image, Origin, own, Window, WM_NCPAINT);
  TRect b = Window->BorderWidths();
  // Children are placed from here: with 2-pixel borders and Origin (10, 10), a child at Left 5
  // starts at x = 17.
  TPoint client{Origin.X + b.Left, Origin.Y + b.Top};
  TRect clientClip = own.Intersect(Bounds(client.X, client.Y, Window->ClientWidth(), Window->ClientHeight()));
  if (clientClip.IsEmpty()) return;
  // Background and client through one canvas, so the erase and the paint share the clip.
  {
    TCanvas canvas(Image.Surface());
    canvas.PushOrigin(client, clientClip);
    Window->FPaintCanvas = &canvas;
    struct Reset {
      TControl* c;
      ~Reset() { c->FPaintCanvas = nullptr; }
    } reset{Window};
    Window->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(canvas.Handle()), 0);
    Window->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(canvas.Handle()), 0);
  }
  // Iterates over a copy, so a paint handler that changes the child list can't invalidate the
  // loop.
  for (TControl* c : std::vector<TControl*>(Window->FControls))
    if (c->Visible() && !dynamic_cast<TWinControl*>(c))
      PaintOne(Image, {client.X + c->Left(), client.Y + c->Top()}, clientClip, c, WM_PAINT);
  // The caret lies on what the window drew, under its child windows.
  if (TRect caret; Window->HandleAllocated() && CaretOwner() == Window->Handle() && CaretShowing(caret)) {
    // Inverting twice would erase the caret, so it relies on the client area having just been
    // redrawn.
    TCanvas canvas(Image.Surface());
    canvas.PushOrigin(client, clientClip);
    PatBlt(canvas.Handle(), caret.Left, caret.Top, caret.Width(), caret.Height(), DSTINVERT);
  }
  for (TControl* c : std::vector<TControl*>(Window->FControls))
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible())
      PaintTree(Image, {client.X + w->Left(), client.Y + w->Top()}, clientClip, w);
}

void TWindowPainter::Paint(TWinControl* TopLevel) {
  if (!TopLevel || TopLevel->Parent()) return;
  if (!TopLevel->FImage) TopLevel->FImage = std::make_unique<TBitmap>();
  TBitmap& image = *TopLevel->FImage;
  image.SetSize(TopLevel->Width(), TopLevel->Height());
  // Cleared before painting, so an Invalidate made by a paint handler still asks for another pass.
  TopLevel->FPaintPending = false;
  PaintTree(image, {0, 0}, TRect{0, 0, TopLevel->Width(), TopLevel->Height()}, TopLevel);
  if (TopLevel->HandleAllocated()) WindowBackend().WindowPainted(TopLevel->FHandle);
}

}  // namespace wz
