#pragma once
#include "platform/vcl/grids.h"
#include "platform/vcl/mask_edit.h"
#include "platform/vcl/window_styles.h"

namespace wz {

// What a grid's in-place editor does beside being an edit: it is placed over the current cell
// and hidden by the grid, sends the navigation keys to the grid and refuses changes the grid does
// not allow. Mixed into an edit class (the platform's or an in-house one), which hands its key
// steps and messages here first.
class TGridEditor {
public:
  explicit TGridEditor(TCustomMaskEdit& Edit) : FEdit(Edit) {}
  virtual ~TGridEditor() = default;
  TGridEditor(const TGridEditor&) = delete;
  TGridEditor& operator=(const TGridEditor&) = delete;

  TCustomMaskEdit& Edit() const { return FEdit; }
  TCustomGrid* Grid() const { return FGrid; }
  void SetGrid(TCustomGrid* Grid) { FGrid = Grid; }

  // Mask, text and limit of the grid's current cell.
  virtual void UpdateContents();
  // Places the editor over Loc (forcing a redraw) or only moves it; an empty Loc hides it.
  void Move(const TRect& Loc) { InternalMove(Loc, true); }
  void UpdateLoc(const TRect& Loc) { InternalMove(Loc, false); }
  virtual void Hide(const TRect& Loc);
  // Caret at the end, nothing selected.
  void Deselect();
  bool Visible() const;
  // The editor's window covers exactly Rect of the grid.
  bool PosEqual(const TRect& Rect) const;
  void SetFocus();
  // The editor and the grid under it are to be drawn again.
  void Invalidate();
  // Tick of the grid's last left click, to make a second click into the editor a double click.
  uint32_t FClickTime = 0;

protected:
  virtual void InternalMove(const TRect& Loc, bool Redraw);
  // The edit's formatting rectangle after a move.
  virtual void BoundsChanged();
  // Key steps; a key left non-zero goes on to the edit.
  void EditorKeyDown(uint16_t& Key, TShiftState Shift);
  void EditorKeyPress(char16_t& Key);
  void EditorKeyUp(uint16_t& Key, TShiftState Shift);
  void EditorDblClick();
  // True when the message was dealt with here and must not reach the edit.
  bool EditorMessage(TMessage& Message);
  // The edit's own key step (its base class's).
  virtual void BaseKeyDown(uint16_t& Key, TShiftState Shift) = 0;
  virtual void BaseKeyPress(char16_t& Key) = 0;

private:
  TCustomMaskEdit& FEdit;
  TCustomGrid* FGrid = nullptr;
};

// A borderless multi-line edit of the given base class working as a grid's in-place editor.
template <class EditBase>
class TInplaceEditOf : public EditBase, public TGridEditor {
public:
  explicit TInplaceEditOf(TComponent* AOwner) : EditBase(AOwner), TGridEditor(static_cast<TCustomMaskEdit&>(*this)) {
    this->SetTabStop(false);
    this->SetVisible(false);
  }
  void WndProc(TMessage& Message) override {
    if (Grid() && EditorMessage(Message)) return;
    EditBase::WndProc(Message);
  }

protected:
  void CreateParams(TCreateParams& Params) override {
    EditBase::CreateParams(Params);
    Params.Style = (Params.Style | ES_MULTILINE) & ~WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  }
  void KeyDown(uint16_t& Key, TShiftState Shift) override { EditorKeyDown(Key, Shift); }
  void KeyPress(char16_t& Key) override { EditorKeyPress(Key); }
  void KeyUp(uint16_t& Key, TShiftState Shift) override { EditorKeyUp(Key, Shift); }
  void DblClick() override { EditorDblClick(); }
  void BaseKeyDown(uint16_t& Key, TShiftState Shift) override { EditBase::KeyDown(Key, Shift); }
  void BaseKeyPress(char16_t& Key) override { EditBase::KeyPress(Key); }
};

// The platform's in-place editor.
class TInplaceEdit : public TInplaceEditOf<TCustomMaskEdit> {
  WZ_CLASS(TInplaceEdit, TCustomMaskEdit)
public:
  using TInplaceEditOf<TCustomMaskEdit>::TInplaceEditOf;
};

}  // namespace wz
