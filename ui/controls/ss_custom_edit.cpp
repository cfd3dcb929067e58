/*
 * Gives edit controls a shortcut that empties them, and adjusts how they treat margins and
 * Shift+Left. The shortcut is copied from the owner form when the edit is made or returns to its
 * parent's key, not looked up at each press. A key press goes through the inherited handling
 * first, and ClearOnShortCut then compares whatever that left in Key.
 */
#include "ui/controls/ss_custom_edit.h"

#include "platform/rtl/scoped_value.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keyboard.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/std_messages.h"
#include "platform/vcl/virtual_keys.h"
#include "platform/win/os_profile.h"

namespace wz {

namespace {

constexpr char16_t kClearKeyProp[] = u"ClearKey";

// Both state bytes exactly $81: the Shift+Left that the mask edit handles alone.
bool ShiftLeftToggled() {
  uint8_t state[256];
  GetKeyboardState(state);
  return state[VK_SHIFT] == 0x81 && state[VK_LEFT] == 0x81;
}

}  // namespace

template <class EditBase>
TssClearKeyEdit<EditBase>::TssClearKeyEdit(TComponent* AOwner) : EditBase(AOwner) {
  // In a constructor the virtual IsFormPropPublished resolves to this class's version, so an
  // override in a derived edit has no say in this first read.
  FClearKey = OwnerClearKey();
}

template <class EditBase>
bool TssClearKeyEdit<EditBase>::IsFormPropPublished(const TComponent* Component, const String& PropName) const {
  // An owner that is null or no form fails the cast, and the property is not asked for.
  return dynamic_cast<const TForm*>(Component) && IsPublishedProp(Component, PropName);
}

// The owner form's shortcut, read by name; 0 when the owner publishes none.
template <class EditBase>
TShortCut TssClearKeyEdit<EditBase>::OwnerClearKey() const {
  if (!IsFormPropPublished(this->Owner(), kClearKeyProp)) return 0;
  std::optional<TPropValue> v = GetPropValue(this->Owner(), kClearKeyProp);
  return v ? static_cast<TShortCut>(v->AsInteger()) : 0;
}

template <class EditBase>
void TssClearKeyEdit<EditBase>::SetParentClearKey(bool Value) {
  if (Value == FParentClearKey) return;
  FParentClearKey = Value;
  if (Value) FClearKey = OwnerClearKey();
}

template <class EditBase>
void TssClearKeyEdit<EditBase>::SetClearKey(TShortCut Value) {
  // Assigning the key already in force changes nothing, so an inherited key stays inherited.
  if (Value == FClearKey) return;
  FClearKey = Value;
  FParentClearKey = false;
}

template <class EditBase>
void TssClearKeyEdit<EditBase>::ClearByKey() {
  this->SelectAll();
  this->ClearSelection();
}

template <class EditBase>
void TssClearKeyEdit<EditBase>::ClearOnShortCut(uint16_t Key, TShiftState Shift) {
  if (FClearKey == 0) return;
  uint16_t key = 0;
  TShiftState shift = 0;
  ShortCutToKey(FClearKey, key, shift);
  // Other bits of Shift, such as held mouse buttons, are masked off and don't stop the match.
  if (Key == key && (Shift & (ssShift | ssCtrl | ssAlt)) == shift) ClearByKey();
}

template <class EditBase>
void TssClearKeyEdit<EditBase>::KeyDown(uint16_t& Key, TShiftState Shift) {
  EditBase::KeyDown(Key, Shift);
  ClearOnShortCut(Key, Shift);
}

// The template's bodies are in this unit, so a further edit base needs its own line here to link.
template class TssClearKeyEdit<TCustomEdit>;
template class TssClearKeyEdit<TCustomMaskEdit>;

void TssCustomEdit::WndProc(TMessage& Message) {
  TssClearKeyEdit::WndProc(Message);
  if (Message.Msg != WM_SETFONT) return;
  // Zero means that both margins are zero already, so the text is at the edge.
  if (Perform(EM_GETMARGINS) == 0) return;
  Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  TRect rect{};
  Perform(EM_GETRECT, 0, reinterpret_cast<intptr_t>(&rect));
  Perform(EM_SETRECTNP, 0, reinterpret_cast<intptr_t>(&rect));
}

void TssCustomMaskEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_LEFT) {
    // The handler comes back when the key handling is done, however it ends.
    ScopedValue restore(OnKeyDown, ShiftLeftToggled() ? TKeyEvent() : OnKeyDown);
    // The mask edit's KeyDown is called directly because the template's would test the clear key
    // as well, and the edit would be cleared twice.
    TCustomMaskEdit::KeyDown(Key, Shift);
  } else {
    TCustomMaskEdit::KeyDown(Key, Shift);
  }
  ClearOnShortCut(Key, Shift);
}

void TssCustomMaskEdit::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (Key != VK_LEFT) return TCustomMaskEdit::KeyUp(Key, Shift);
  ScopedValue restore(OnKeyUp, ShiftLeftToggled() ? TKeyEvent() : OnKeyUp);
  TCustomMaskEdit::KeyUp(Key, Shift);
}

void SetWindowImeMode(HWND Handle, TImeMode Mode) {
  // Only the missing input method is handled here; imDontCare is passed on to SetImeMode.
  if (!OsProfile::Get().ImePresent) return;
  SetImeMode(Handle, Mode);
}

}  // namespace wz
