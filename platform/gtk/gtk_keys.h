#pragma once
#include <gtk/gtk.h>

#include <cstdint>

namespace wz {

class TWindowSite;

// The virtual key of a key event: the keys without a character by table, character keys by the
// character they give without modifiers (so Shift+2 is still the key '2'). 0: no such key.
uint16_t VirtualKeyOfEvent(const GdkEventKey* Event, TWindowSite& Site);

// What a key types when no input method takes it: its character, a control character with Ctrl
// (Ctrl+A is 1), the letter with Alt. 0: none.
char16_t CharOfEvent(const GdkEventKey* Event, uint16_t Vk);

}  // namespace wz
