#pragma once
#include <memory>
#include <vector>

#include "platform/rtl/string_list.h"
#include "platform/vcl/collection.h"
#include "platform/vcl/graphics_objects.h"
#include "platform/vcl/ime.h"
#include "ui/grids/data/db_grid_types.h"

namespace wz {

class TssColumn;
class TssCustomDBGrid;
class TssDBGridColumns;
class TPopupMenu;
class TStream;

// A column's title: caption, colour, font and alignment, each following the field and the grid
// until assigned.
class TColumnTitle {
public:
  explicit TColumnTitle(TssColumn& Column);
  virtual ~TColumnTitle() = default;

  // The field's display name, else the column's field name.
  String Caption() const;
  virtual void SetCaption(const String& v);
  TColor Color() const;  // the grid's FixedColor
  void SetColor(TColor v);
  const TFont& Font() const;  // the grid's TitleFont
  void SetFont(const TFont& v);
  // The title's own font for changing in place (a copy of the font it follows until then).
  TFont& ChangeFont();
  TAlignment Alignment() const;
  void SetAlignment(TAlignment v);
  virtual void RestoreDefaults();

private:
  TssColumn& FColumn;
  String FCaption;
  TFont FFont;
  TColor FColor = clBtnFace;
  TAlignment FAlignment = TAlignment::taLeftJustify;
};

// One column of a data grid, bound to a field by name.
class TssColumn : public TCollectionItem {
  WZ_CLASS(TssColumn, TCollectionItem)
public:
  explicit TssColumn(TssDBGridColumns& Collection);
  ~TssColumn() override = default;
  TssColumn(const TssColumn&) = delete;
  TssColumn& operator=(const TssColumn&) = delete;

  TssCustomDBGrid* Grid() const;
  TssDBGridColumns& Collection() const { return *FCollection; }
  int Index() const;

  // The bound field, looked up by name in the grid's dataset on first use.
  TField* Field() const;
  virtual void SetField(TField* v);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& v);

  TColor Color() const;
  void SetColor(TColor v);
  // The assigned width, else DefaultWidth.
  int Width() const;
  virtual void SetWidth(int v);
  // From the field's display width in the column's font, at least the title's width.
  int DefaultWidth() const;
  const TFont& Font() const;
  void SetFont(const TFont& v);
  // The column's own font for changing in place (a copy of the grid's until then).
  TFont& ChangeFont();
  TAlignment Alignment() const;
  virtual void SetAlignment(TAlignment v);
  bool ReadOnly() const;
  virtual void SetReadOnly(bool v);
  TImeMode ImeMode() const;  // the grid's until assigned
  virtual void SetImeMode(TImeMode v);
  const String& ImeName() const;
  virtual void SetImeName(const String& v);
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  // Visible and laid out in the grid.
  bool Showing() const;
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool v) { FExpanded = v; }
  TColumnButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TColumnButtonStyle v) { FButtonStyle = v; }
  int DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int v) { FDropDownRows = v; }
  // The values the in-place editor offers in its drop-down list; made on first use.
  TStringList& PickList();
  bool HasPickList() const { return FPickList && FPickList->Count() > 0; }
  void SetPickList(const TStringList& v) { PickList().Assign(v); }
  // The menu a right click on the column's cells shows instead of the grid's.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* v);
  TColumnValues AssignedValues() const { return FAssignedValues; }
  // False for a column the grid made from the dataset.
  bool Stored() const { return FStored; }
  void SetStored(bool v) { FStored = v; }

  TColumnTitle& Title() { return *FTitle; }
  const TColumnTitle& Title() const { return *FTitle; }
  virtual std::unique_ptr<TColumnTitle> CreateTitle() { return std::make_unique<TColumnTitle>(*this); }
  virtual void RestoreDefaults();
  // Forgets the bound field (the dataset made new fields); the next use looks it up again.
  void ClearFieldCache() { FField = nullptr; }

protected:
  friend class TColumnTitle;
  friend class TssDBGridColumns;
  void Changed();
  void Assigned(TColumnValues v) { FAssignedValues |= v; }

private:
  TssDBGridColumns* FCollection;  // the list it is in
  mutable TField* FField = nullptr;
  String FFieldName;
  TColor FColor = clWindow;
  int FWidth = 0;
  std::unique_ptr<TColumnTitle> FTitle;
  TFont FFont;
  std::unique_ptr<TStringList> FPickList;
  TPopupMenu* FPopupMenu = nullptr;
  int FDropDownRows = 7;
  TColumnButtonStyle FButtonStyle = TColumnButtonStyle::cbsAuto;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FReadonly = false;
  TImeMode FImeMode = TImeMode::imDontCare;
  String FImeName;
  TColumnValues FAssignedValues = 0;
  bool FVisible = true;
  bool FExpanded = true;
  bool FStored = true;
};

// The columns of a data grid; changes to them lay the grid out again.
class TssDBGridColumns : public TCollection {
  WZ_CLASS(TssDBGridColumns, TCollection)
public:
  explicit TssDBGridColumns(TssCustomDBGrid* Grid) : FGrid(Grid) {}
  TssCustomDBGrid* Grid() const { return FGrid; }

  TssColumn* Add() override;
  int Count() const override { return static_cast<int>(FItems.size()); }
  TssColumn* Items(int Index) const override { return FItems.at(Index).get(); }
  TssColumn* operator[](int Index) const { return Items(Index); }
  int IndexOf(const TssColumn* Column) const;
  void Delete(int Index);
  void Clear() override;
  void Move(int FromIndex, int ToIndex);

  // Customized when the first column is one the user defined.
  TDBGridColumnsState State() const;
  void SetState(TDBGridColumnsState v);
  void RestoreDefaults();
  // The columns as a TColumnsWrapper in form-file text; a file is written in UTF-8 and read
  // without a share mode. Loading replaces the columns only when the whole text reads (else it
  // raises EReadError and keeps them); component references name the grid's owner's components.
  void SaveToStream(TStream& Stream) const;
  void LoadFromStream(TStream& Stream);
  void SaveToFile(const String& FileName) const;
  void LoadFromFile(const String& FileName);
  // Takes the other list's columns in place of its own.
  void TakeColumns(TssDBGridColumns& Other);

  // One generated column per visible field of the grid's dataset.
  void RebuildColumns();
  // The same, keeping the generated columns whose fields are still there (a field's change of
  // display width lays the grid out while its column is being set).
  void SyncDefaultColumns();

  // Changes between BeginUpdate and EndUpdate lay the grid out once.
  void BeginUpdate() override { ++FUpdateCount; }
  void EndUpdate() override;
  void Update();

private:
  TssCustomDBGrid* FGrid;
  std::vector<std::unique_ptr<TssColumn>> FItems;
  int FUpdateCount = 0;
};

}  // namespace wz
