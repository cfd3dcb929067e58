/*
 * Keeps the state of 256 keys in one shared TKeyboard and translates between key codes, characters
 * and messages. KeyEvent updates the state, which GetKeyState and the shift-state functions read,
 * so they answer for the last event applied and not for the key's physical position. CharOfKey and
 * KeyOfChar share the digit and punctuation tables, so a layout change there reaches both
 * directions. The last two functions interpret the "&" marks of captions.
 */
#include "platform/vcl/keyboard.h"

#include <algorithm>
#include <cstring>

#include "platform/vcl/messages.h"
#include "platform/vcl/virtual_keys.h"

namespace wz {

namespace {

bool IsToggleKey(uint16_t vk) {
  return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL || vk == VK_KANA || vk == VK_KANJI;
}

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// The JIS keyboard's punctuation keys: unshifted and shifted characters.
struct PunctKey {
  uint16_t vk;
  char16_t plain;
  char16_t shifted;
};
constexpr PunctKey kPunct[] = {
    {VK_OEM_MINUS, u'-', u'='}, {0xDE, u'^', u'~'},          {0xDC, u'\\', u'|'},    {0xC0, u'@', u'`'},
    {0xDB, u'[', u'{'},         {VK_OEM_PLUS, u';', u'+'},   {VK_OEM_1, u':', u'*'}, {0xDD, u']', u'}'},
    {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'}, {0xE2, u'\\', u'_'},
};
constexpr char16_t kShiftedDigits[] = u"\0!\"#$%&'()";  // Shift+0 gives nothing on this layout

}  // namespace

TKeyboard& TKeyboard::Instance() {
  static TKeyboard keyboard;
  return keyboard;
}

void TKeyboard::KeyEvent(uint16_t Vk, bool Down) {
  auto set = [&](uint16_t k) {
    uint8_t& s = FState[k & 0xFF];
    if (Down) {
      // The toggle flips only when the key was up, so auto-repeat does not flip it again; the test
      // has to come before bit 7 is set.
      if (!(s & 0x80) && IsToggleKey(k)) s ^= 0x01;
      s |= 0x80;
    } else {
      s &= 0x7F;
    }
  };
  set(Vk);
  // The left and right keys move the generic one too.
  if (Vk == VK_LSHIFT || Vk == VK_RSHIFT) set(VK_SHIFT);
  if (Vk == VK_LCONTROL || Vk == VK_RCONTROL) set(VK_CONTROL);
  if (Vk == VK_LMENU || Vk == VK_RMENU) set(VK_MENU);
}

int16_t GetKeyState(int Vk) {
  uint8_t s = TKeyboard::Instance().State(static_cast<uint16_t>(Vk));
  // The high byte is filled so that the 16-bit result is negative: a held key gives 0xFF80 (-128),
  // or 0xFF81 (-127) with its toggle on.
  return static_cast<int16_t>(((s & 0x80) ? 0xFF80 : 0) | (s & 0x01));
}

bool GetKeyboardState(uint8_t* KeyState) {
  if (!KeyState) return false;
  std::memcpy(KeyState, TKeyboard::Instance().States().data(), 256);
  return true;
}

bool SetKeyboardState(const uint8_t* KeyState) {
  if (!KeyState) return false;
  std::array<uint8_t, 256> s;
  std::memcpy(s.data(), KeyState, 256);
  TKeyboard::Instance().SetStates(s);
  return true;
}

uint32_t KeyMessageOf(uint16_t Vk, bool Down, bool Alt, bool Ctrl) {
  // Ctrl cancels the system key: Alt+A going down is WM_SYSKEYDOWN, Ctrl+Alt+A is WM_KEYDOWN.
  bool sys = (Alt || Vk == VK_F10) && !Ctrl;
  if (Down) return sys || Vk == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN;
  return sys && Vk != VK_MENU ? WM_SYSKEYUP : WM_KEYUP;
}

TShiftState KeyboardStateToShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

TShiftState KeyDataToShiftState(intptr_t KeyData) {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (KeyData & KF_ALTDOWN_LPARAM) s |= ssAlt;
  return s;
}

char16_t CharOfKey(uint16_t Vk, TShiftState Shift) {
  bool shift = Shift & ssShift;
  // Tested before Ctrl, so with both held the Alt rule decides. Caps Lock plays no part here.
  if (Shift & ssAlt) {
    if (Vk >= 'A' && Vk <= 'Z') return static_cast<char16_t>(shift ? Vk : Vk + 32);
    if (Vk >= '0' && Vk <= '9') return static_cast<char16_t>(Vk);
    return 0;
  }
  if (Shift & ssCtrl) {
    // Ctrl with a letter gives its control character: Ctrl+C is 'C' - 'A' + 1 = 3.
    if (Vk >= 'A' && Vk <= 'Z') return static_cast<char16_t>(Vk - 'A' + 1);
    return 0;
  }
  if (Vk >= 'A' && Vk <= 'Z') {
    bool caps = GetKeyState(VK_CAPITAL) & 1;
    // Shift and Caps Lock cancel each other: with both on, the A key gives 'a'.
    return static_cast<char16_t>((shift != caps) ? Vk : Vk + 32);
  }
  if (Vk >= '0' && Vk <= '9') return shift ? kShiftedDigits[Vk - '0'] : static_cast<char16_t>(Vk);
  if (Vk >= VK_NUMPAD0 && Vk <= VK_NUMPAD0 + 9) return static_cast<char16_t>(u'0' + (Vk - VK_NUMPAD0));
  switch (Vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return u'\b';
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: break;
  }
  for (const PunctKey& p : kPunct)
    if (p.vk == Vk) return shift ? p.shifted : p.plain;
  return 0;
}

// The inverse of CharOfKey for Caps Lock off. Digits answer with the main row, never the numeric
// pad.
TKeyStroke KeyOfChar(char16_t Ch) {
  if (Ch >= u'a' && Ch <= u'z') return {static_cast<uint16_t>(Ch - 32), 0};
  if (Ch >= u'A' && Ch <= u'Z') return {static_cast<uint16_t>(Ch), ssShift};
  if (Ch >= u'0' && Ch <= u'9') return {static_cast<uint16_t>(Ch), 0};
  switch (Ch) {
    case u' ': return {VK_SPACE, 0};
    case u'\r': return {VK_RETURN, 0};
    case u'\t': return {VK_TAB, 0};
    case u'\b': return {VK_BACK, 0};
    default: break;
  }
  // Starts at 1 because entry 0 is the null character, which would otherwise be taken for Shift+0.
  // A double quote is entry 2 and gives Shift+2.
  for (int d = 1; d <= 9; ++d)
    if (kShiftedDigits[d] == Ch) return {static_cast<uint16_t>(u'0' + d), ssShift};
  // The first match wins: a backslash is typed by two keys of the table and answers 0xDC, the
  // earlier one.
  for (const PunctKey& p : kPunct) {
    if (p.plain == Ch) return {p.vk, 0};
    if (p.shifted == Ch) return {p.vk, ssShift};
  }
  return {};
}

// The first single "&" decides and later ones are not looked at. In "A&&B&C" the pair is skipped
// as a whole, so the accelerator is C. A trailing "&" marks nothing, and case is ignored for ASCII
// letters only.
bool IsAccel(char16_t Key, const String& Caption) {
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != u'&') continue;
    if (Caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return Upper(Caption[i + 1]) == Upper(Key);
  }
  return false;
}

String StripHotkey(const String& Caption) {
  String out;
  for (size_t i = 0; i < Caption.size(); ++i) {
    // Skips the mark and copies what follows unexamined, so "R&&D &x" becomes "R&D x"; an "&" at
    // the very end has nothing to mark and stays.
    if (Caption[i] == u'&' && i + 1 < Caption.size()) ++i;
    out += Caption[i];
  }
  return out;
}

}  // namespace wz
