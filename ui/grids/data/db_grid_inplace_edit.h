#pragma once
#include <memory>
#include <vector>

#include "platform/data/variant.h"
#include "platform/vcl/form.h"
#include "platform/vcl/inplace_edit.h"

namespace wz {

class TDBGridInplaceEdit;

// What the editor of a cell offers beside its text: nothing, an ellipsis button, a drop-down list
// of the column's values, or a drop-down list of the lookup field's values.
enum class TEditStyle { esSimple, esEllipsis, esPickList, esDataList };

// The editor's drop-down list: a frame round one row per value, the chosen one in the selection
// colours, as many rows as the column's DropDownRows. It never takes the activation or the focus
// from the editor, which sends it the keys; a click on a row chooses it.
class TDBGridPickList : public TCustomForm {
  WZ_CLASS(TDBGridPickList, TCustomForm)
public:
  explicit TDBGridPickList(TDBGridInplaceEdit& Editor);
  ~TDBGridPickList() override;

  const std::vector<String>& Items() const { return FItems; }
  void SetItems(std::vector<String> Items, int Rows);
  // -1 when none is chosen; setting scrolls the row into view.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Index);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Index);
  int RowHeight() const;
  int VisibleRows() const;
  // The row at a client y, or -1.
  int ItemAt(int Y) const;
  void SetVisible(bool v) override;
  void WndProc(TMessage& Message) override;
  TDBGridInplaceEdit& Editor() const { return FEditor; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void PaintNonClient(TCanvas& Canvas) override;
  void PaintWindow(TCanvas& Canvas) override;
  TRect BorderWidths() override;

private:
  TDBGridInplaceEdit& FEditor;
  std::vector<String> FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FRowCount = 7;  // rows shown at most
};

// The data grid's in-place editor: read-only state, font and input method from the current
// column; a button at its right edge for a column with a pick list, a lookup field or the
// ellipsis style; the drop-down list that Alt+Down, F4 or the button opens and Enter, a click or
// Escape closes.
class TDBGridInplaceEdit : public TInplaceEdit {
  WZ_CLASS(TDBGridInplaceEdit, TInplaceEdit)
public:
  explicit TDBGridInplaceEdit(TComponent* AOwner);
  ~TDBGridInplaceEdit() override;

  void UpdateContents() override;
  TEditStyle EditStyle() const { return FEditStyle; }
  // The button's rectangle in the editor, empty for a plain editor.
  TRect ButtonRect() const;
  bool ListVisible() const;
  // The list the editor drops down, made on first use.
  TDBGridPickList& PickList();
  virtual void DropDown();
  // Hides the list; with Accept and a chosen row its value goes to the cell: a lookup field's
  // value to its key field, any other as the cell's text.
  virtual void CloseUp(bool Accept);
  void Hide(const TRect& Loc) override;
  void WndProc(TMessage& Message) override;

protected:
  void BoundsChanged() override;
  void PaintWindow(TCanvas& Canvas) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;
  virtual void EditButtonClick();

private:
  // The values of the list: the column's pick list, or the lookup field's result values (their
  // keys in FListKeys).
  std::vector<String> ListValues();
  std::unique_ptr<TDBGridPickList> FPickList;
  std::vector<Variant> FListKeys;
  TEditStyle FEditStyle = TEditStyle::esSimple;
  bool FButtonDown = false;   // pressed and not yet released
  bool FSwallowChar = false;  // the key just taken gives no character
};

}  // namespace wz
