#pragma once
#include <memory>
#include <vector>

#include "platform/vcl/bitmap.h"
#include "platform/vcl/scroll_bars.h"

#include "platform/vcl/control.h"

namespace wz {

class TStyleHook;

struct TCreateParams {
  String Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = 0;
  String WinClassName;
};

using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// A control with a window: a handle from the window manager (made on demand), window styles,
// children, keyboard focus and the tab order. The keyboard reaches it as on Windows: CN_KEYDOWN
// (dialog keys), then WM_KEYDOWN, WM_CHAR, WM_KEYUP.
class TWinControl : public TControl {
  WZ_CLASS(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded() { Handle(); }
  // Destroys the window (children first); the control keeps its state and makes a new one on demand.
  void DestroyHandle();
  // A new window with the current CreateParams: CM_RECREATEWND, then the handle again when it had one.
  void RecreateWnd();
  // The styles the window was (or would be) created with, plus the state bits (visible, disabled).
  uint32_t WindowStyle();
  uint32_t WindowExStyle();
  // The window's own scroll bar (SB_HORZ or SB_VERT).
  TScrollBarState& ScrollBar(int Bar) { return FScrollBars[Bar == SB_VERT ? 1 : 0]; }
  // The request (SB_LINEUP, SB_PAGEDOWN, ...) a press at a client point makes on the window's own
  // scroll bars, with the bar; -1 off the bars and on the thumb.
  int ScrollBarHit(TPoint ClientPoint, int& Bar);
  // The thumb of the window's own scroll bar in client coordinates; empty while it can't scroll.
  TRect ScrollBarThumb(int Bar);

  // The window class name the window was made with (CreateParams), as FindWindow compares it.
  String WinClassName();

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(Index); }
  // The visible enabled child at a client point, topmost first; nullptr when none.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled = false) const;
  bool ContainsControl(const TControl* Control) const;

  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v) { FTabStop = v; }
  // Showing and enabled up to the form.
  virtual bool CanFocus() const;
  bool Focused() const;
  // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when it can't take it.
  virtual void SetFocus();
  // The windowed controls below this one in tab order (depth first).
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  // Sends the message to every child until one answers a non-zero result.
  void Broadcast(TMessage& Message);

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  bool Showing() const override;

  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  bool StyleHookHandles(TMessage& Message) override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // Marks the window's top-level window for painting at the next turn of the loop.
  void Invalidate() override;
  // Paints the top-level window now when it waits for painting (UpdateWindow).
  void Update();
  // The picture of this top-level window, painted in full first; nullptr for a child window.
  TBitmap* WindowImage();
  bool PaintPending() const { return FPaintPending; }

  // Aligns the children (alTop, alBottom, alLeft, alRight, alClient) and keeps anchored ones.
  void Realign();
  // Moves every child by (DeltaX, DeltaY) and repaints: the view over the children scrolls.
  void ScrollBy(int DeltaX, int DeltaY);
  void ChangeScale(int M, int D) override;

protected:
  virtual void CreateParams(TCreateParams& Params);
  // The cursor of the window class, over the client area when nobody chose another.
  virtual HCURSOR ClassCursor() const { return IDC_ARROW; }
  // Changes style bits of the window it has (state such as WS_MAXIMIZE).
  void SetStyleBits(uint32_t Bits, bool On);
  // WM_SIZE: the kind by the window's state (SIZE_MAXIMIZED, ...) and the client size.
  uintptr_t SizeKind();
  intptr_t ClientSizeLParam() const;
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // The area the aligned children share, the client rectangle unless the window scrolls.
  virtual void AdjustClientRect(TRect&) {}
  // A child moved, changed its size or visibility, came or went.
  virtual void ChildLayoutChanged(TControl*) {}
  // Border width on each side of the client area (WS_BORDER, WS_EX_CLIENTEDGE, frames).
  virtual TRect BorderWidths();

  // The window's frame outside the client area (WM_NCPAINT): edges for WS_BORDER and
  // WS_EX_CLIENTEDGE; forms draw their caption.
  virtual void PaintNonClient(TCanvas& Canvas);
  // What the window class draws in the client area (WM_PAINT): nothing here; standard controls
  // draw themselves, custom controls call Paint.
  virtual void PaintWindow(TCanvas& Canvas);
  // The showing scroll bars take their room from the client area, and are drawn in it.
  void AddScrollBars(TRect& Borders);
  void PaintScrollBars(TCanvas& Canvas, const TRect& Client);
  struct ScrollBarParts {
    TRect Bar;
    TRect Arrows[2];  // towards the start, towards the end
    TRect Thumb;      // empty while the bar can't scroll
  };
  ScrollBarParts ScrollBarLayout(int Bar, const TRect& Client) const;
  // The client area in window coordinates.
  TRect ClientInWindow();

  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);
  virtual void DoEnter();
  virtual void DoExit();
  // The key steps; false when the key was eaten (set to 0) by the form's preview or the handlers.
  bool DoKeyDown(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  void BoundsChanged() override;

private:
  friend class TControl;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void CNKeyDown(TMessage& Message);
  void CNChar(TMessage& Message);
  bool IsMenuKey(TMessage& Message);
  bool SetCursorFor(TMessage& Message);
  // Drags the scroll bar's thumb from the window point until the button goes up: SB_THUMBTRACK
  // for each new position, then SB_THUMBPOSITION and SB_ENDSCROLL.
  void TrackThumb(int Bar, TPoint WindowPoint);
  void AlignControls();
  void UpdateAnchorBase(TControl* Control);

  friend class TWindowPainter;
  HWND FHandle = 0;
  bool FPaintPending = false;
  std::unique_ptr<TBitmap> FImage;     // top-level windows: the painted picture
  std::vector<TControl*> FControls;    // every child, in z-order (last is topmost)
  std::vector<TWinControl*> FTabList;  // windowed children in tab order
  bool FTabStop = false;
  uint32_t FCreatedStyle = 0;
  uint32_t FCreatedExStyle = 0;
  String FWinClassName;
  TScrollBarState FScrollBars[2];
  std::unique_ptr<TStyleHook> FStyleHook;  // while a custom style is active
  bool FStyleHookMade = false;
  // The class the hook was looked up for: messages sent while a base class constructs find that
  // base's hook, so the look-up is made again once the object is of its own class.
  const TClassMeta* FStyleHookClass = nullptr;
  bool FAligning = false;
  int FAnchorWidth = -1, FAnchorHeight = -1;  // client size the anchors were measured against
};

// A windowed control that paints itself.
class TCustomControl : public TWinControl {
  WZ_CLASS(TCustomControl, TWinControl)
public:
  using TWinControl::TWinControl;

protected:
  void PaintWindow(TCanvas& Canvas) override;
};

}  // namespace wz
