#pragma once
#include <array>
#include <cstdint>

#include "platform/rtl/string.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

// The keyboard state of the user-interface thread, as the system keeps it: bit 7 of a key's byte
// is "down", bit 0 is the toggle (Caps Lock, Num Lock, Kana, ...), flipped at each press. It changes
// when the loop takes a key message from the queue, as on Windows.
class TKeyboard {
public:
  static TKeyboard& Instance();
  void KeyEvent(uint16_t Vk, bool Down);
  uint8_t State(uint16_t Vk) const { return FState[Vk & 0xFF]; }
  const std::array<uint8_t, 256>& States() const { return FState; }
  void SetStates(const std::array<uint8_t, 256>& s) { FState = s; }
  void Reset() { FState.fill(0); }

private:
  std::array<uint8_t, 256> FState{};
};

// Negative while the key is down; bit 0 is the toggle.
int16_t GetKeyState(int Vk);
bool GetKeyboardState(uint8_t* KeyState);  // 256 bytes
bool SetKeyboardState(const uint8_t* KeyState);
// The shift state from the keyboard (Shift, Ctrl) and the key data's Alt bit.
TShiftState KeyDataToShiftState(intptr_t KeyData);
TShiftState KeyboardStateToShiftState();
// The message the system makes of a key going down or up: with Alt held (and no Ctrl) keys are
// system keys, and so is F10, the menu key, alone or with Shift.
uint32_t KeyMessageOf(uint16_t Vk, bool Down, bool Alt, bool Ctrl);

// The character a key gives on the Japanese keyboard with that shift state (0: none).
char16_t CharOfKey(uint16_t Vk, TShiftState Shift);
// The key and shift state that type an ASCII character (Vk 0 when no key does).
struct TKeyStroke {
  uint16_t Vk = 0;
  TShiftState Shift = 0;
};
TKeyStroke KeyOfChar(char16_t Ch);

// Accelerators: "&x" marks x, "&&" is a literal "&".
bool IsAccel(char16_t Key, const String& Caption);
String StripHotkey(const String& Caption);

}  // namespace wz
