/*
 * Gives the numbers of the Windows button and edit control messages, with the state and margin
 * flags that go with them. The values are those of the Windows API, so they must not be
 * renumbered.
 */
#pragma once
#include <cstdint>

namespace wz {

// Button messages.
inline constexpr uint32_t BM_GETCHECK = 0x00F0;
inline constexpr uint32_t BM_SETCHECK = 0x00F1;
inline constexpr uint32_t BM_GETSTATE = 0x00F2;
inline constexpr uint32_t BM_SETSTATE = 0x00F3;
inline constexpr uint32_t BM_SETSTYLE = 0x00F4;
inline constexpr uint32_t BM_CLICK = 0x00F5;
inline constexpr uint32_t BST_UNCHECKED = 0x0000;
inline constexpr uint32_t BST_CHECKED = 0x0001;
// A bit beside the check state, so a BM_GETSTATE answer can combine them: 0x0001 | 0x0008 = 0x0009
// is checked with the focus.
inline constexpr uint32_t BST_PUSHED = 0x0004;
inline constexpr uint32_t BST_FOCUS = 0x0008;

// Edit messages.
inline constexpr uint32_t EM_GETSEL = 0x00B0;
inline constexpr uint32_t EM_SETSEL = 0x00B1;
inline constexpr uint32_t EM_GETRECT = 0x00B2;
inline constexpr uint32_t EM_SETRECT = 0x00B3;
inline constexpr uint32_t EM_SETRECTNP = 0x00B4;
inline constexpr uint32_t EM_SCROLLCARET = 0x00B7;
inline constexpr uint32_t EM_GETMODIFY = 0x00B8;
inline constexpr uint32_t EM_SETMODIFY = 0x00B9;
inline constexpr uint32_t EM_GETLINECOUNT = 0x00BA;
inline constexpr uint32_t EM_REPLACESEL = 0x00C2;
inline constexpr uint32_t EM_LIMITTEXT = 0x00C5;
// The same number as EM_LIMITTEXT, so a switch can have a case for only one of the two.
inline constexpr uint32_t EM_SETLIMITTEXT = 0x00C5;
inline constexpr uint32_t EM_CANUNDO = 0x00C6;
inline constexpr uint32_t EM_UNDO = 0x00C7;
inline constexpr uint32_t EM_SETPASSWORDCHAR = 0x00CC;
inline constexpr uint32_t EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr uint32_t EM_SETREADONLY = 0x00CF;
inline constexpr uint32_t EM_GETPASSWORDCHAR = 0x00D2;
inline constexpr uint32_t EM_SETMARGINS = 0x00D3;
inline constexpr uint32_t EM_GETMARGINS = 0x00D4;
inline constexpr uint32_t EM_GETLIMITTEXT = 0x00D5;
// Bits that may be joined: 0x0001 | 0x0002 = 0x0003 names both margins.
inline constexpr uint16_t EC_LEFTMARGIN = 0x0001;
inline constexpr uint16_t EC_RIGHTMARGIN = 0x0002;

}  // namespace wz
