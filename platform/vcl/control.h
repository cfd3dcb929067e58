#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/rtl/string.h"
#include "platform/vcl/component.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/graphics_objects.h"
#include "platform/vcl/help.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TWinControl;
class TCustomForm;
class TCanvas;
class TPopupMenu;

// ControlStyle bits.
using TControlStyle = uint16_t;
inline constexpr TControlStyle csAcceptsControls = 0x001;
inline constexpr TControlStyle csCaptureMouse = 0x002;
inline constexpr TControlStyle csClickEvents = 0x004;
inline constexpr TControlStyle csSetCaption = 0x008;
inline constexpr TControlStyle csOpaque = 0x010;
inline constexpr TControlStyle csDoubleClicks = 0x020;
inline constexpr TControlStyle csNoStdEvents = 0x040;
inline constexpr TControlStyle csParentBackground = 0x080;

struct TSizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;  // 0: no limit
  int MaxHeight = 0;
};

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
// Drag and drop's events, as form files name them; the layer itself starts no drag.
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y, int State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;

// A visual element on a parent window: bounds in the parent's client coordinates, visibility,
// enabling, caption, font and colour (taken from the parent while ParentFont/ParentColor hold).
// Messages go through Perform to WindowProc, which is WndProc unless replaced (subclassing).
class TControl : public TComponent {
  WZ_CLASS(TControl, TComponent)
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  // Applies the constraints, moves the control, realigns the parent and sends WM_SIZE / WM_MOVE.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  // The client area in the control's own coordinates.
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // Grows or shrinks the control so that its client area gets that size.
  void SetClientSize(int AWidth, int AHeight);
  void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
  void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
  // The client origin in screen coordinates.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign v);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors v) { FAnchors = v; }
  TSizeConstraints& Constraints() { return FConstraints; }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to the top-level window too.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);

  // Caption and Text are one property, as on the platform.
  String Caption() const { return GetText(); }
  void SetCaption(const String& v) { SetText(v); }
  String Text() const { return GetText(); }
  void SetText(const String& v);

  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);
  // Whether the control shows its hint; with ParentShowHint (the default) its parent's answer.
  bool ShowHint() const;
  void SetShowHint(bool v);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v) { FParentShowHint = v; }

  TControlStyle ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  // Right to left: text reads and aligns from the right.
  TBiDiMode BiDiMode = TBiDiMode::bdLeftToRight;
  // What a custom style draws of this control; a change goes to UpdateStyleElements.
  TStyleElements StyleElements() const { return FStyleElements; }
  void SetStyleElements(TStyleElements Value);

  intptr_t Perform(uint32_t Msg, uintptr_t WParam = 0, intptr_t LParam = 0);
  // Replaceable by a subclass hook; empty means WndProc.
  std::function<void(TMessage&)> WindowProc;
  virtual void WndProc(TMessage& Message);
  // True when a style hook took the message before the control saw it.
  virtual bool StyleHookHandles(TMessage&) { return false; }
  // What the window class does with a message nobody handled.
  virtual void DefaultHandler(TMessage& Message);

  // Marks the control for repainting at the next paint of its window.
  virtual void Invalidate();
  void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  // Under its siblings; a top-level window under every other window.
  void SendToBack();
  // Scales position, size and (unless taken from the parent) the font height by M / D, as for
  // another screen resolution; windows scale their children too.
  virtual void ChangeScale(int M, int D);

  // The cursor over the control while Screen.Cursor is crDefault (WM_SETCURSOR of its window).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The mouse is over the control (between CM_MOUSEENTER and CM_MOUSELEAVE).
  bool MouseInClient() const { return FMouseInClient; }

  // What F1 shows for the control (WM_HELP): its context or its keyword, as the type says; a
  // control without one defers to its parent. Setting either sets the type (not while loading).
  THelpType HelpType = THelpType::htContext;
  THelpContext HelpContext() const { return FHelpContext; }
  void SetHelpContext(THelpContext Value);
  const String& HelpKeyword() const { return FHelpKeyword; }
  void SetHelpKeyword(const String& Value);

  // The menu a right click shows (WM_CONTEXTMENU); a control without one passes the click to its
  // parent. Cleared when the menu goes.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  // Asked before the menu shows, with the point in client coordinates or (-1, -1) from the
  // keyboard; a handler that sets Handled shows a menu of its own, or none.
  TContextPopupEvent OnContextPopup;

  virtual void Click();
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;
  TStartDragEvent OnStartDrag;

  // The canvas the control paints on: while it paints, the window's image at the control's
  // place; otherwise one for measuring text.
  TCanvas& Canvas();

  // What the dialog report takes from this control: text a user reads (empty: none), and whether
  // the control is a button the script may press.
  virtual String ReportText() const { return String(); }
  virtual bool IsReportButton() const { return false; }

protected:
  virtual String GetText() const;
  virtual void SetTextCore(const String& v);  // stores the text; windows go through WM_SETTEXT
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void DblClick();
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  // Draws the control on Canvas() (WM_PAINT of controls that paint themselves).
  virtual void Paint() {}
  // Called when the control's size changed; windowed controls realign their children.
  virtual void BoundsChanged() {}
  // The style elements changed: repaints. Every paint of a window draws its frame too, which is
  // what seBorder changes.
  virtual void UpdateStyleElements() { Invalidate(); }
  void FontChanged();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ApplyParentFont();
  void ApplyParentColor();

  String FText;

private:
  friend class TWinControl;
  friend class TWindowPainter;
  void MouseMessage(TMessage& Message);
  void ContextMenu(TMessage& Message);
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  THelpContext FHelpContext = 0;
  String FHelpKeyword;
  bool FMouseInClient = false;
  TCanvas* FPaintCanvas = nullptr;          // set while the painter runs
  std::unique_ptr<TCanvas> FMeasureCanvas;  // made on first use outside painting

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = TAlign::alNone;
  TAnchors FAnchors = akLeft | akTop;
  TSizeConstraints FConstraints;
  bool FVisible = true;
  bool FEnabled = true;
  TFont FFont;
  TColor FColor = clWindow;
  bool FParentFont = true;
  bool FParentColor = false;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TStyleElements FStyleElements = seFont | seClient | seBorder;
  bool FInParentFont = false;  // applying the parent's font: keep ParentFont set
  bool FClicked = false;       // the left button went down on this control
};

// A control without a window of its own; it paints on its parent's canvas.
class TGraphicControl : public TControl {
  WZ_CLASS(TGraphicControl, TControl)
public:
  using TControl::TControl;
  void WndProc(TMessage& Message) override;
};

// The top-level form that holds the control, or nullptr.
TCustomForm* GetParentForm(const TControl* Control);

}  // namespace wz
