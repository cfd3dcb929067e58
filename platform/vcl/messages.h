/*
 * Defines the record in which a window message travels and the numbers it can carry, along with
 * helpers that pack two 16-bit halves into a parameter and take them apart again. Message numbers
 * fall into separate ranges: the system's own at the bottom, the CM_ range from 0xB000 and the
 * reflected CN_ range from 0xBC00, so one 32-bit field and one switch can serve them all. A sender
 * builds WParam or LParam with the Make functions, and a receiver such as the mouse tracker reads
 * the signed halves back as a point.
 */
#pragma once
#include <cstdint>

namespace wz {

// One window message as the window procedures see it.
struct TMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  // The handler's answer to the sender. It starts at 0, so a handler that leaves a fresh record
  // alone answers 0.
  intptr_t Result = 0;
};

// Window messages (the Windows numbers, so that code comparing ranges keeps working).
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_CREATE = 0x0001;
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_ENABLE = 0x000A;
inline constexpr uint32_t WM_SETREDRAW = 0x000B;
inline constexpr uint32_t WM_SETTEXT = 0x000C;
inline constexpr uint32_t WM_GETTEXT = 0x000D;
inline constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUERYENDSESSION = 0x0011;
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr uint32_t WM_CANCELMODE = 0x001F;
inline constexpr uint32_t WM_SETCURSOR = 0x0020;
inline constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
inline constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr uint32_t WM_SETFONT = 0x0030;
inline constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr uint32_t WM_HELP = 0x0053;
inline constexpr uint32_t WM_CONTEXTMENU = 0x007B;
inline constexpr uint32_t WM_NCCALCSIZE = 0x0083;
inline constexpr uint32_t WM_NCHITTEST = 0x0084;
inline constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr uint32_t WM_NCPAINT = 0x0085;
inline constexpr uint32_t WM_NCACTIVATE = 0x0086;
inline constexpr uint32_t WM_GETDLGCODE = 0x0087;
inline constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
// The lower end of the keyboard range, with the same value as WM_KEYDOWN, so one switch cannot
// have a case for both.
inline constexpr uint32_t WM_KEYFIRST = 0x0100;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCHAR = 0x0106;
// A test from WM_KEYFIRST to WM_KEYLAST takes in WM_SYSCHAR (0x0106) but not
// WM_IME_STARTCOMPOSITION (0x010D).
inline constexpr uint32_t WM_KEYLAST = 0x0109;
inline constexpr uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_HSCROLL = 0x0114;
inline constexpr uint32_t WM_VSCROLL = 0x0115;
inline constexpr uint32_t WM_MOUSEFIRST = 0x0200;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
// Its LParam holds a screen point, while the button and move messages hold one in client
// coordinates.
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
// The mouse range runs from 0x0200 to 0x020E, so it includes the wheel but not WM_MOUSELEAVE
// (0x02A3), which needs a test of its own.
inline constexpr uint32_t WM_MOUSELAST = 0x020E;
inline constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
// The keys and buttons held, in the low word of a mouse message's WParam.
inline constexpr uintptr_t MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008;
// One notch of the wheel, in the high word of WM_MOUSEWHEEL's WParam.
inline constexpr int WHEEL_DELTA = 120;
inline constexpr uint32_t WM_CUT = 0x0300;
inline constexpr uint32_t WM_COPY = 0x0301;
inline constexpr uint32_t WM_PASTE = 0x0302;
inline constexpr uint32_t WM_CLEAR = 0x0303;
inline constexpr uint32_t WM_UNDO = 0x0304;
// Windows keeps the numbers below this one for itself; a window class may use those from here to
// 0x7FFF for its own messages.
inline constexpr uint32_t WM_USER = 0x0400;

// The platform's control messages (CM_), numbered in one range of our own, and the notifications it
// reflects back to the control that caused them (CN_: the window message plus CN_BASE).
inline constexpr uint32_t CM_BASE = 0xB000;
inline constexpr uint32_t CM_ACTIVATE = CM_BASE + 0;
inline constexpr uint32_t CM_DEACTIVATE = CM_BASE + 1;
inline constexpr uint32_t CM_CANCELMODE = CM_BASE + 2;
inline constexpr uint32_t CM_DIALOGKEY = CM_BASE + 3;
inline constexpr uint32_t CM_DIALOGCHAR = CM_BASE + 4;
inline constexpr uint32_t CM_FOCUSCHANGED = CM_BASE + 5;
inline constexpr uint32_t CM_PARENTFONTCHANGED = CM_BASE + 6;
inline constexpr uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 7;
inline constexpr uint32_t CM_VISIBLECHANGED = CM_BASE + 8;
inline constexpr uint32_t CM_ENABLEDCHANGED = CM_BASE + 9;
inline constexpr uint32_t CM_COLORCHANGED = CM_BASE + 10;
inline constexpr uint32_t CM_FONTCHANGED = CM_BASE + 11;
inline constexpr uint32_t CM_CURSORCHANGED = CM_BASE + 12;
inline constexpr uint32_t CM_CTL3DCHANGED = CM_BASE + 13;
inline constexpr uint32_t CM_TEXTCHANGED = CM_BASE + 14;
inline constexpr uint32_t CM_MOUSEENTER = CM_BASE + 15;
inline constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 16;
inline constexpr uint32_t CM_ENTER = CM_BASE + 17;
inline constexpr uint32_t CM_EXIT = CM_BASE + 18;
inline constexpr uint32_t CM_DESIGNHITTEST = CM_BASE + 19;
inline constexpr uint32_t CM_WANTSPECIALKEY = CM_BASE + 20;
inline constexpr uint32_t CM_SHOWINGCHANGED = CM_BASE + 21;
inline constexpr uint32_t CM_RECREATEWND = CM_BASE + 22;
inline constexpr uint32_t CM_CHILDKEY = CM_BASE + 23;
inline constexpr uint32_t CM_BIDIMODECHANGED = CM_BASE + 24;
// The highest CM_ number, 0xB019. Further ones must stay below CN_BASE, or they would collide with
// reflected messages.
inline constexpr uint32_t CM_RELEASE = CM_BASE + 25;

// Subtracting the base gives the window message back: CN_KEYDOWN is 0xBC00 + 0x0100 = 0xBD00.
inline constexpr uint32_t CN_BASE = 0xBC00;
inline constexpr uint32_t CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr uint32_t CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
inline constexpr uint32_t CN_KEYUP = CN_BASE + WM_KEYUP;
inline constexpr uint32_t CN_CHAR = CN_BASE + WM_CHAR;
inline constexpr uint32_t CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
inline constexpr uint32_t CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
// No WM_ constant above has this number, so it is written out; the sum is 0xBC2B.
inline constexpr uint32_t CN_DRAWITEM = CN_BASE + 0x002B;
inline constexpr uint32_t CN_MEASUREITEM = CN_BASE + 0x002C;
inline constexpr uint32_t CN_CTLCOLORSTATIC = CN_BASE + 0x0138;

// WM_SYSCOMMAND commands.
inline constexpr uint32_t SC_SIZE = 0xF000;
// Windows uses the low four bits of the command itself, so mask WParam with 0xFFF0 before
// comparing: 0xF012 & 0xFFF0 is SC_MOVE.
inline constexpr uint32_t SC_MOVE = 0xF010;
inline constexpr uint32_t SC_MINIMIZE = 0xF020;
inline constexpr uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr uint32_t SC_CLOSE = 0xF060;
inline constexpr uint32_t SC_KEYMENU = 0xF100;
inline constexpr uint32_t SC_RESTORE = 0xF120;

// WM_ACTIVATE states.
inline constexpr uint32_t WA_INACTIVE = 0;
inline constexpr uint32_t WA_ACTIVE = 1;
// The state is the low word of WParam, as the high word tells whether the window is minimized.
// Both active states are nonzero, so comparing with WA_INACTIVE is enough to tell activation from
// deactivation.
inline constexpr uint32_t WA_CLICKACTIVE = 2;

// WM_GETDLGCODE answers.
inline constexpr intptr_t DLGC_WANTARROWS = 0x0001;
// The answers are bits to be joined with |, and they have the type of TMessage::Result.
inline constexpr intptr_t DLGC_WANTTAB = 0x0002;
inline constexpr intptr_t DLGC_WANTALLKEYS = 0x0004;
inline constexpr intptr_t DLGC_HASSETSEL = 0x0008;
inline constexpr intptr_t DLGC_WANTCHARS = 0x0080;
inline constexpr intptr_t DLGC_BUTTON = 0x2000;

// WM_COMMAND notification codes of buttons and edits.
inline constexpr uint32_t BN_CLICKED = 0;
// The code travels in the high word of WParam above the control's id: id 5 with EN_CHANGE gives
// 0x03000005. BN_CLICKED leaves the bare id, just as a menu command does; a menu command has a
// zero LParam.
inline constexpr uint32_t EN_CHANGE = 0x0300;
inline constexpr uint32_t EN_MAXTEXT = 0x0501;

// Key data of WM_KEYDOWN and friends: bit 29 is the Alt key, bit 31 the transition (key up).
inline constexpr intptr_t KF_ALTDOWN_LPARAM = intptr_t{1} << 29;
// Bit 30 says that the key was down before, so it is also set while a held key repeats. Only bit
// 31 tells a release from a repeat.
inline constexpr intptr_t KF_UP_LPARAM = intptr_t{1} << 30 | intptr_t{1} << 31;

// Each half is widened before the shift, so a high half of 0x8000 or more does not run into the
// sign bit of an int.
inline constexpr uintptr_t MakeWParam(uint16_t low, uint16_t high) { return uintptr_t{low} | uintptr_t{high} << 16; }
// The casts through uint16_t stop a negative low half from filling the high half with ones: (-1,
// 2) gives 0x0002FFFF. Where intptr_t has 64 bits, the upper 32 stay zero.
inline constexpr intptr_t MakeLParam(int16_t low, int16_t high) {
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                               static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16);
}
// The signed result keeps points left of or above the origin right, as during mouse capture:
// 0xFFFF reads as -1, not 65535.
inline constexpr int16_t LoWordSigned(intptr_t v) { return static_cast<int16_t>(v & 0xFFFF); }
// The mask drops whatever the shift brings down from above bit 31, so 0xFFFE0003 gives -2 on 32
// and 64 bits alike.
inline constexpr int16_t HiWordSigned(intptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

}  // namespace wz
