/*
 * Turns GDK key events into the layer's virtual-key codes and into the character that goes with a
 * key press. The backend's key handler first asks for the code, which also tells it whether Alt
 * itself is changing. For a press the input method has not taken, it passes that code back in to
 * get the character. A code of 0 means the layer has no key for the event, and the handler then
 * posts at most a character. Nothing is kept between calls.
 */
#include "platform/gtk/gtk_keys.h"

#include <gdk/gdkkeysyms.h>

#include "platform/vcl/virtual_keys.h"
#include "platform/vcl/window_site.h"

namespace wz {

namespace {

struct KeyName {
  guint keyval;
  uint16_t vk;
};

// The keys without a character, and those whose character is not how the layer names them.
constexpr KeyName kKeys[] = {
    {GDK_KEY_BackSpace, VK_BACK},
    {GDK_KEY_Tab, VK_TAB},
    {GDK_KEY_ISO_Left_Tab, VK_TAB},
    {GDK_KEY_Return, VK_RETURN},
    {GDK_KEY_KP_Enter, VK_RETURN},
    {GDK_KEY_Escape, VK_ESCAPE},
    {GDK_KEY_space, VK_SPACE},
    {GDK_KEY_Shift_L, VK_SHIFT},
    {GDK_KEY_Shift_R, VK_SHIFT},
    {GDK_KEY_Control_L, VK_CONTROL},
    {GDK_KEY_Control_R, VK_CONTROL},
    {GDK_KEY_Alt_L, VK_MENU},
    {GDK_KEY_Alt_R, VK_MENU},
    {GDK_KEY_Meta_L, VK_MENU},
    {GDK_KEY_Pause, VK_PAUSE},
    {GDK_KEY_Caps_Lock, VK_CAPITAL},
    {GDK_KEY_Num_Lock, VK_NUMLOCK},
    {GDK_KEY_Scroll_Lock, VK_SCROLL},
    {GDK_KEY_Prior, VK_PRIOR},
    {GDK_KEY_Next, VK_NEXT},
    {GDK_KEY_End, VK_END},
    {GDK_KEY_Home, VK_HOME},
    {GDK_KEY_Left, VK_LEFT},
    {GDK_KEY_Up, VK_UP},
    {GDK_KEY_Right, VK_RIGHT},
    {GDK_KEY_Down, VK_DOWN},
    {GDK_KEY_Insert, VK_INSERT},
    {GDK_KEY_Delete, VK_DELETE},
    {GDK_KEY_Menu, VK_APPS},
    {GDK_KEY_KP_Prior, VK_PRIOR},
    {GDK_KEY_KP_Next, VK_NEXT},
    {GDK_KEY_KP_End, VK_END},
    {GDK_KEY_KP_Home, VK_HOME},
    {GDK_KEY_KP_Left, VK_LEFT},
    {GDK_KEY_KP_Up, VK_UP},
    {GDK_KEY_KP_Right, VK_RIGHT},
    {GDK_KEY_KP_Down, VK_DOWN},
    {GDK_KEY_KP_Insert, VK_INSERT},
    {GDK_KEY_KP_Delete, VK_DELETE},
    {GDK_KEY_KP_Multiply, VK_MULTIPLY},
    {GDK_KEY_KP_Add, VK_ADD},
    {GDK_KEY_KP_Subtract, VK_SUBTRACT},
    {GDK_KEY_KP_Decimal, VK_DECIMAL},
    {GDK_KEY_KP_Divide, VK_DIVIDE},
    // The Japanese keyboard's own keys.
    {GDK_KEY_Zenkaku_Hankaku, VK_KANJI},
    {GDK_KEY_Kanji, VK_KANJI},
    {GDK_KEY_Henkan, VK_CONVERT},
    {GDK_KEY_Muhenkan, VK_NONCONVERT},
    {GDK_KEY_Hiragana_Katakana, VK_KANA},
    {GDK_KEY_Katakana, VK_KANA},
    {GDK_KEY_Hiragana, VK_KANA},
};

}  // namespace

uint16_t VirtualKeyOfEvent(const GdkEventKey* Event, TWindowSite& Site) {
  guint keyval = Event->keyval;
  // Both ranges run in step with the virtual keys, so an offset is enough: F3 gives VK_F1 + 2.
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return static_cast<uint16_t>(VK_F1 + (keyval - GDK_KEY_F1));
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
    return static_cast<uint16_t>(VK_NUMPAD0 + (keyval - GDK_KEY_KP_0));
  // This must come before the layout lookup, because several of these keys also have a character:
  // keypad plus would otherwise be looked up as '+' and lose VK_ADD.
  for (const KeyName& k : kKeys)
    if (k.keyval == keyval) return k.vk;
  // A character key: named by what it gives at the first level of the keyboard's layout.
  guint plain = keyval;
  // Translating with no modifiers but the event's own group keeps the code the same whether or not
  // Shift is held: on a US layout Shift+1 is looked up as '1', not '!'.
  gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_window_get_display(Event->window)),
                                      Event->hardware_keycode, static_cast<GdkModifierType>(0), Event->group, &plain,
                                      nullptr, nullptr, nullptr);
  gunichar ch = gdk_keyval_to_unicode(plain);
  // Characters beyond one UTF-16 unit cannot be passed on, so they count as no key.
  if (ch == 0 || ch > 0xFFFF) return 0;
  return Site.VirtualKeyOfChar(static_cast<char16_t>(ch));
}

// Returns 0 when the press carries no character.
char16_t CharOfEvent(const GdkEventKey* Event, uint16_t Vk) {
  bool ctrl = Event->state & GDK_CONTROL_MASK, alt = Event->state & GDK_MOD1_MASK;
  bool shift = Event->state & GDK_SHIFT_MASK;
  // Handled ahead of the modifier rules, so Ctrl+Backspace still gives a backspace, while Tab with
  // Ctrl or Alt gives nothing.
  switch (Vk) {
    case VK_BACK: return u'\b';
    case VK_TAB: return ctrl || alt ? 0 : u'\t';
    case VK_RETURN: return u'\r';
    case VK_ESCAPE: return 0x1B;
    default: break;
  }
  // Ctrl with a letter gives its control code: C is 67 - 65 + 1 = 3. With Ctrl and Alt together,
  // neither this nor the next branch applies.
  if (ctrl && !alt) return Vk >= 'A' && Vk <= 'Z' ? static_cast<char16_t>(Vk - 'A' + 1) : 0;
  if (alt && !ctrl) {
    // The case comes from Shift alone, so Caps Lock has no effect: 'A' is 65, and 65 + 32 is 'a'.
    if (Vk >= 'A' && Vk <= 'Z') return static_cast<char16_t>(shift ? Vk : Vk + 32);
    return Vk >= '0' && Vk <= '9' ? static_cast<char16_t>(Vk) : 0;
  }
  // Unlike the key code, this uses the event's own keyval, with Shift and layout already applied.
  gunichar ch = gdk_keyval_to_unicode(Event->keyval);
  return ch >= 0x20 && ch <= 0xFFFF && ch != 0x7F ? static_cast<char16_t>(ch) : 0;
}

}  // namespace wz
