/*
 * Maps cursor numbers to handles, remembers which handle is shown and where the pointer is, and
 * finds the window under a screen point. CursorHandle turns a control's cursor number into a
 * handle; SetCursor records a handle and tells the back end the CSS name of its shape. The current
 * handle and the position live in one static CursorState shared by the functions here.
 */
#include "platform/vcl/cursors.h"

#include "platform/vcl/win_control.h"
#include "platform/vcl/window_backend.h"
#include "platform/vcl/window_manager.h"
#include "platform/vcl/window_styles.h"

namespace wz {

namespace {

// The platform's own cursors, numbered beside the system's.
constexpr HCURSOR kDragCursor = 0x7E01;
constexpr HCURSOR kNoDropCursor = 0x7E02;
constexpr HCURSOR kHSplitCursor = 0x7E03;
constexpr HCURSOR kVSplitCursor = 0x7E04;
constexpr HCURSOR kMultiDragCursor = 0x7E05;
constexpr HCURSOR kSqlWaitCursor = 0x7E06;

struct CursorState {
  HCURSOR Current = IDC_ARROW;
  TPoint Pos;
};

CursorState& State() {
  static CursorState state;
  return state;
}

// Accepts the three number ranges and nothing between them: 32647, for instance, lies between
// IDC_SIZEALL and IDC_NO and is refused.
bool IsSystemCursor(uintptr_t name) {
  return (name >= IDC_ARROW && name <= IDC_UPARROW) || (name >= IDC_SIZENWSE && name <= IDC_SIZEALL) ||
         (name >= IDC_NO && name <= IDC_HELP);
}

// What the display calls the shape (the CSS cursor names).
const char* ShapeName(HCURSOR c) {
  switch (c) {
    case 0: return "none";
    case IDC_IBEAM: return "text";
    case IDC_WAIT:
    case kSqlWaitCursor: return "wait";
    case IDC_CROSS: return "crosshair";
    case IDC_SIZENWSE: return "nwse-resize";
    case IDC_SIZENESW: return "nesw-resize";
    case IDC_SIZEWE: return "ew-resize";
    case IDC_SIZENS: return "ns-resize";
    case IDC_SIZEALL: return "move";
    case IDC_NO: return "not-allowed";
    case IDC_HAND: return "pointer";
    case IDC_APPSTARTING: return "progress";
    case IDC_HELP: return "help";
    case kDragCursor: return "grabbing";
    case kNoDropCursor: return "no-drop";
    case kHSplitCursor: return "col-resize";
    case kVSplitCursor: return "row-resize";
    case kMultiDragCursor: return "copy";
    // The arrow, the up arrow and unknown handles share the plain shape.
    default: return "default";
  }
}

}  // namespace

HCURSOR LoadCursor(uintptr_t Instance, uintptr_t Name) { return Instance == 0 && IsSystemCursor(Name) ? Name : 0; }

HCURSOR SetCursor(HCURSOR Cursor) {
  HCURSOR old = State().Current;
  // The back end hears of real changes only; since the state starts as IDC_ARROW, setting the
  // arrow first sends nothing.
  if (Cursor != old) {
    State().Current = Cursor;
    WindowBackend().CursorChanged(ShapeName(Cursor));
  }
  return old;
}

HCURSOR GetCursor() { return State().Current; }

bool GetCursorPos(TPoint& Point) {
  Point = State().Pos;
  return true;
}

bool SetCursorPos(int X, int Y) {
  // Records the place only; the back end isn't told.
  State().Pos = {X, Y};
  return true;
}

HWND WindowFromPoint(TPoint Point) {
  TWindowManager& wm = TWindowManager::Instance();
  TWinControl* top = nullptr;
  // Two passes over one list put stay-on-top windows first; once top is found, the remaining turns
  // change nothing.
  for (bool topmost : {true, false})
    for (HWND h : wm.TopLevelWindows()) {
      TWinControl* w = wm.Find(h);
      if (!top && w && !w->Parent() && w->Showing() && ((w->WindowExStyle() & WS_EX_TOPMOST) != 0) == topmost &&
          w->BoundsRect().Contains(Point))
        top = w;
    }
  if (!top) return 0;
  // Goes down as long as the control at the point is a window itself, so a graphic control gives
  // the handle of the window it is on.
  TWinControl* at = top;
  while (auto* child = dynamic_cast<TWinControl*>(at->ControlAtPos(at->ScreenToClient(Point), true))) at = child;
  return at->Handle();
}

HCURSOR CursorHandle(TCursor Cursor) {
  switch (Cursor) {
    case crNone: return 0;
    case crCross: return IDC_CROSS;
    case crIBeam: return IDC_IBEAM;
    case crSizeNESW: return IDC_SIZENESW;
    case crSizeNS: return IDC_SIZENS;
    case crSizeNWSE: return IDC_SIZENWSE;
    case crSizeWE: return IDC_SIZEWE;
    case crUpArrow: return IDC_UPARROW;
    case crHourGlass: return IDC_WAIT;
    case crDrag: return kDragCursor;
    case crNoDrop: return kNoDropCursor;
    case crHSplit: return kHSplitCursor;
    case crVSplit: return kVSplitCursor;
    case crMultiDrag: return kMultiDragCursor;
    case crSQLWait: return kSqlWaitCursor;
    case crNo: return IDC_NO;
    case crAppStart: return IDC_APPSTARTING;
    case crHelp: return IDC_HELP;
    case crHandPoint: return IDC_HAND;
    case crSizeAll: return IDC_SIZEALL;
    // crDefault and crArrow end here along with unknown numbers.
    default: return IDC_ARROW;
  }
}

}  // namespace wz
