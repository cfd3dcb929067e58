#pragma once
#include "platform/vcl/edit.h"
#include "platform/vcl/ime.h"
#include "platform/vcl/mask_edit.h"
#include "platform/vcl/shortcut.h"

namespace wz {

// The clear key of the in-house edits, on either edit base: a shortcut that empties the edit.
// While ParentClearKey holds, the shortcut is the one the owner form publishes as "ClearKey"
// (none when the owner is not a form or publishes no such property); assigning ClearKey gives the
// edit its own.
template <class EditBase>
class TssClearKeyEdit : public EditBase {
public:
  explicit TssClearKeyEdit(TComponent* AOwner);

  bool ParentClearKey() const { return FParentClearKey; }
  TShortCut ClearKey() const { return FClearKey; }
  virtual bool IsFormPropPublished(const TComponent* Component, const String& PropName) const;
  // True again: the shortcut is read again from the owner; False keeps the current one.
  virtual void SetParentClearKey(bool Value);
  // Switches ParentClearKey off.
  virtual void SetClearKey(TShortCut Value);
  // A form file keeps both properties only for an edit with its own shortcut.
  virtual bool IsParentClearKeyStored() const { return !FParentClearKey; }
  virtual bool IsClearKeyStored() const { return !FParentClearKey; }
  // Selects all and deletes it as the user would, so that the change and undo apply.
  virtual void ClearByKey();

protected:
  // After OnKeyDown (a handler that sets Key to 0 stops it): the key with exactly the shortcut's
  // Shift, Ctrl and Alt clears the edit; Ctrl+Shift+X is not Ctrl+X.
  void ClearOnShortCut(uint16_t Key, TShiftState Shift);
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
  TShortCut OwnerClearKey() const;
  bool FParentClearKey = true;
  TShortCut FClearKey = 0;
};

class TssCustomEdit : public TssClearKeyEdit<TCustomEdit> {
  WZ_CLASS(TssCustomEdit, TssClearKeyEdit<TCustomEdit>)
public:
  using TssClearKeyEdit<TCustomEdit>::TssClearKeyEdit;

  // The text always starts at the window's edge, whatever margins a new font brought.
  void WndProc(TMessage& Message) override;
};

// Shift+Left reaches the mask edit's own handling without OnKeyDown and OnKeyUp while both keys'
// state bytes read $81 (down, with the toggle bit set).
class TssCustomMaskEdit : public TssClearKeyEdit<TCustomMaskEdit> {
  WZ_CLASS(TssCustomMaskEdit, TssClearKeyEdit<TCustomMaskEdit>)
public:
  using TssClearKeyEdit<TCustomMaskEdit>::TssClearKeyEdit;

protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
};

// Applies an input-method mode to a window; nothing for imDontCare or where the system has no
// input method.
void SetWindowImeMode(HWND Handle, TImeMode Mode);

}  // namespace wz
