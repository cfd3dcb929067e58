/*
 * Resolves the look and the field binding of a data grid's columns and titles, and keeps the list
 * that owns the columns. A getter returns the stored value if its bit in FAssignedValues is set,
 * and otherwise asks the field or the grid at the time of the call. The matching setter stores the
 * value, sets the bit and calls Changed, which reaches the grid's LayoutChanged through the list's
 * Update. An open BeginUpdate holds that layout back until the outermost EndUpdate. Widths of
 * generated columns take another way, through the field's display width.
 */
#include "ui/grids/data/ss_column.h"

#include <algorithm>

#include "platform/data/data_source.h"
#include "platform/rtl/string_utils.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/menu_items.h"
#include "ui/grids/data/ss_vir_db_grid.h"

namespace wz {

namespace {
constexpr int kOverhang = 0;  // the layer's fonts draw no overhang (the italic extra of raster fonts)
}  // namespace

TColumnTitle::TColumnTitle(TssColumn& Column) : FColumn(Column) {
  // Edits made through ChangeFont reach the grid by this callback. While cvTitleFont is unset the
  // title shows another font, so a change to FFont needs no layout.
  FFont.OnChange = [this] {
    if (FColumn.AssignedValues() & cvTitleFont) FColumn.Changed();
  };
}

String TColumnTitle::Caption() const {
  if (FColumn.AssignedValues() & cvTitleCaption) return FCaption;
  if (TField* f = FColumn.Field()) return f->DisplayName();
  return FColumn.FieldName();
}

void TColumnTitle::SetCaption(const String& v) {
  FCaption = v;
  FColumn.Assigned(cvTitleCaption);
  FColumn.Changed();
}

TColor TColumnTitle::Color() const {
  if (FColumn.AssignedValues() & cvTitleColor) return FColor;
  return FColumn.Grid() ? FColumn.Grid()->FixedColor() : clBtnFace;
}

void TColumnTitle::SetColor(TColor v) {
  FColor = v;
  FColumn.Assigned(cvTitleColor);
  FColumn.Changed();
}

const TFont& TColumnTitle::Font() const {
  if (FColumn.AssignedValues() & cvTitleFont) return FFont;
  // Without a grid the title falls back to the column's font.
  return FColumn.Grid() ? FColumn.Grid()->TitleFont() : FColumn.Font();
}

void TColumnTitle::SetFont(const TFont& v) {
  FFont.Assign(v);
  FColumn.Assigned(cvTitleFont);
  FColumn.Changed();
}

TFont& TColumnTitle::ChangeFont() {
  // Copying the followed font first keeps the look unchanged; from here on the title no longer
  // follows the grid's TitleFont.
  if (!(FColumn.AssignedValues() & cvTitleFont)) SetFont(Font());
  return FFont;
}

TAlignment TColumnTitle::Alignment() const {
  // Unlike the column's alignment this one doesn't follow the field: a right-aligned number column
  // has a left-aligned title until one is assigned.
  return FColumn.AssignedValues() & cvTitleAlignment ? FAlignment : TAlignment::taLeftJustify;
}

void TColumnTitle::SetAlignment(TAlignment v) {
  FAlignment = v;
  FColumn.Assigned(cvTitleAlignment);
  FColumn.Changed();
}

void TColumnTitle::RestoreDefaults() {
  // The stored values stay in their members but are no longer read once the bits are gone.
  FColumn.FAssignedValues &= ~(cvTitleColor | cvTitleCaption | cvTitleAlignment | cvTitleFont);
  FColumn.Changed();
}

TssColumn::TssColumn(TssDBGridColumns& Collection) : FCollection(&Collection) {
  FTitle = CreateTitle();
  FFont.OnChange = [this] {
    if (FAssignedValues & cvFont) Changed();
  };
}

TssCustomDBGrid* TssColumn::Grid() const { return FCollection->Grid(); }

int TssColumn::Index() const { return FCollection->IndexOf(this); }

TField* TssColumn::Field() const {
  TssCustomDBGrid* grid = Grid();
  // The pointer is cached and returned unchecked afterwards, so ClearFieldCache has to be called
  // when the dataset replaces its fields. While it is null, each call on an active link looks the
  // name up again.
  if (!FField && !FFieldName.empty() && grid && grid->DataLink().Active())
    FField = grid->DataLink().DataSet()->FindField(FFieldName);
  return FField;
}

void TssColumn::SetField(TField* v) {
  if (v == FField) return;
  FField = v;
  // Null drops the pointer but keeps the name, so the next Field() on an active dataset looks up
  // the same name.
  if (v) FFieldName = v->FieldName();
  Changed();
}

void TssColumn::SetFieldName(const String& v) {
  FFieldName = v;
  FField = nullptr;
  Changed();
}

TColor TssColumn::Color() const {
  if (FAssignedValues & cvColor) return FColor;
  return Grid() ? Grid()->Color() : clWindow;
}

void TssColumn::SetColor(TColor v) {
  FColor = v;
  Assigned(cvColor);
  Changed();
}

int TssColumn::Width() const { return FAssignedValues & cvWidth ? FWidth : DefaultWidth(); }

void TssColumn::SetWidth(int v) {
  TssCustomDBGrid* grid = Grid();
  TField* field = Field();
  // A generated column hands its width to the field, in characters rounded to the nearest. With an
  // average character of 7, 74 pixels give (74 + 3 - 3) / 7 = 10 and 77 give 11.
  if (!FStored && grid && grid->HandleAllocated() && field && grid->FUpdateFields) {
    TCanvas& canvas = grid->Canvas();
    canvas.Font.Assign(Font());
    TTextMetric tm = canvas.TextMetrics();
    if (tm.tmAveCharWidth > 0) field->SetDisplayWidth((v + tm.tmAveCharWidth / 2 - kOverhang - 3) / tm.tmAveCharWidth);
  }
  // A generated column in a grid laid out from the dataset keeps no width of its own and reads
  // back DefaultWidth; setting cvWidth here would cut it off from the field.
  if (FStored || !grid || !grid->FLayoutFromDataset) {
    FWidth = v;
    Assigned(cvWidth);
  }
  Changed();
}

int TssColumn::DefaultWidth() const {
  TssCustomDBGrid* grid = Grid();
  if (!grid) return 64;
  TField* field = Field();
  if (!field) return grid->DefaultColWidth();
  // Measuring leaves the column's or the title's font selected in the grid's canvas, so painting
  // code has to set its font afterwards.
  TCanvas& canvas = grid->Canvas();
  canvas.Font.Assign(Font());
  // A digit of 7 pixels and a display width of 10 give 7 * 10 + 4 = 74; a title text of 90 pixels
  // then raises that to 94, but only while titles are shown.
  int width = (canvas.TextWidth(u"0") - kOverhang) * field->DisplayWidth() + kOverhang + 4;
  if (grid->Options() & dgTitles) {
    canvas.Font.Assign(Title().Font());
    width = std::max(width, canvas.TextWidth(Title().Caption()) + 4);
  }
  return width;
}

const TFont& TssColumn::Font() const {
  if (FAssignedValues & cvFont) return FFont;
  return Grid() ? Grid()->Font() : FFont;
}

void TssColumn::SetFont(const TFont& v) {
  FFont.Assign(v);
  Assigned(cvFont);
  Changed();
}

TFont& TssColumn::ChangeFont() {
  if (!(FAssignedValues & cvFont)) SetFont(Font());
  return FFont;
}

TStringList& TssColumn::PickList() {
  if (!FPickList) FPickList = std::make_unique<TStringList>();
  return *FPickList;
}

void TssColumn::SetPopupMenu(TPopupMenu* v) {
  FPopupMenu = v;
  // The column doesn't own the menu. The grid is registered for the notice of its destruction, and
  // TakeColumns registers again when the column changes grids.
  if (v && Grid()) v->FreeNotification(Grid());
}

TAlignment TssColumn::Alignment() const {
  if (FAssignedValues & cvAlignment) return FAlignment;
  TField* f = Field();
  return f ? f->Alignment() : TAlignment::taLeftJustify;
}

void TssColumn::SetAlignment(TAlignment v) {
  FAlignment = v;
  Assigned(cvAlignment);
  Changed();
}

bool TssColumn::ReadOnly() const {
  // An assigned value wins outright: assigned false gives false even where the grid or the field
  // is read-only.
  if (FAssignedValues & cvReadOnly) return FReadonly;
  TField* f = Field();
  return (Grid() && Grid()->ReadOnly()) || (f && f->ReadOnly());
}

void TssColumn::SetReadOnly(bool v) {
  FReadonly = v;
  Assigned(cvReadOnly);
  Changed();
}

TImeMode TssColumn::ImeMode() const {
  if (FAssignedValues & cvImeMode) return FImeMode;
  return Grid() ? Grid()->ImeMode() : TImeMode::imDontCare;
}

void TssColumn::SetImeMode(TImeMode v) {
  FImeMode = v;
  Assigned(cvImeMode);
  Changed();
}

const String& TssColumn::ImeName() const {
  // Returning a reference needs a string that outlives the call when there is no grid.
  static const String none;
  if (FAssignedValues & cvImeName) return FImeName;
  return Grid() ? Grid()->ImeName() : none;
}

void TssColumn::SetImeName(const String& v) {
  FImeName = v;
  Assigned(cvImeName);
  Changed();
}

void TssColumn::SetVisible(bool v) {
  if (v == FVisible) return;
  FVisible = v;
  Changed();
}

bool TssColumn::Showing() const {
  TssCustomDBGrid* grid = Grid();
  // FVisible alone is not enough: the column also has to be in the grid's list of laid-out
  // columns.
  return FVisible && grid &&
         std::find(grid->FVisibleColumns.begin(), grid->FVisibleColumns.end(), this) != grid->FVisibleColumns.end();
}

void TssColumn::RestoreDefaults() {
  FAssignedValues = 0;
  // The title's restore ends in Changed, which lays out for both, so this method makes no call of
  // its own.
  FTitle->RestoreDefaults();
}

void TssColumn::Changed() { FCollection->Update(); }

TssColumn* TssDBGridColumns::Add() {
  // The new column keeps FStored true, so as the first of the list it makes State report
  // csCustomized.
  FItems.push_back(std::make_unique<TssColumn>(*this));
  Update();
  return FItems.back().get();
}

int TssDBGridColumns::IndexOf(const TssColumn* Column) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Column) return static_cast<int>(i);
  return -1;
}

void TssDBGridColumns::Delete(int Index) {
  // Destroys the column, so pointers to it end here. Index has to lie in 0..Count() - 1, as it
  // isn't checked.
  FItems.erase(FItems.begin() + Index);
  Update();
}

void TssDBGridColumns::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Update();
}

void TssDBGridColumns::TakeColumns(TssDBGridColumns& Other) {
  BeginUpdate();
  // The columns held until now are destroyed by this assignment; the taken ones keep their
  // addresses.
  FItems = std::move(Other.FItems);
  Other.FItems.clear();
  for (auto& c : FItems) {
    // Grid() goes through this pointer, so it has to be changed before anything asks a taken
    // column for its grid. The cached field came from the other grid's dataset and is looked up
    // anew.
    c->FCollection = this;
    c->ClearFieldCache();
    if (c->FPopupMenu && FGrid) c->FPopupMenu->FreeNotification(FGrid);
  }
  EndUpdate();
}

void TssDBGridColumns::Move(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex) return;
  auto item = std::move(FItems[FromIndex]);
  FItems.erase(FItems.begin() + FromIndex);
  // ToIndex counts in the list without the moved column, so the column ends at exactly that index:
  // moving 0 to 2 in A B C D gives B C A D.
  FItems.insert(FItems.begin() + ToIndex, std::move(item));
  Update();
}

TDBGridColumnsState TssDBGridColumns::State() const {
  // Only the first column is looked at, and an empty list counts as default.
  return !FItems.empty() && FItems.front()->Stored() ? TDBGridColumnsState::csCustomized
                                                     : TDBGridColumnsState::csDefault;
}

void TssDBGridColumns::SetState(TDBGridColumnsState v) {
  if (v == State()) return;
  BeginUpdate();
  if (v == TDBGridColumnsState::csDefault) {
    FItems.clear();
  } else {
    // The inner BeginUpdate and EndUpdate take the count from 1 to 2 and back, so no layout runs
    // before the columns are marked stored. With an inactive dataset the list stays empty and
    // State remains csDefault.
    RebuildColumns();
    for (auto& c : FItems) c->SetStored(true);
  }
  EndUpdate();
}

void TssDBGridColumns::RestoreDefaults() {
  BeginUpdate();
  for (auto& c : FItems) c->RestoreDefaults();
  EndUpdate();
}

void TssDBGridColumns::RebuildColumns() {
  BeginUpdate();
  FItems.clear();
  if (FGrid && FGrid->DataLink().Active()) {
    TFields& fields = FGrid->DataLink().DataSet()->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
      if (!fields[i]->Visible()) continue;
      FItems.push_back(std::make_unique<TssColumn>(*this));
      FItems.back()->SetStored(false);
      FItems.back()->FField = fields[i];
      FItems.back()->FFieldName = fields[i]->FieldName();
    }
  }
  EndUpdate();
}

void TssDBGridColumns::SyncDefaultColumns() {
  BeginUpdate();
  std::vector<std::unique_ptr<TssColumn>> items;
  if (FGrid && FGrid->DataLink().Active()) {
    TFields& fields = FGrid->DataLink().DataSet()->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
      if (!fields[i]->Visible()) continue;
      // Slots already moved from are null, hence the test of c. With fields Id, Name, Total and
      // generated columns Name, Id the result is the old Id, the old Name and a new Total: the
      // order is the dataset's.
      auto kept = std::find_if(FItems.begin(), FItems.end(), [&](const auto& c) {
        return c && !c->Stored() && SameText(c->FFieldName, fields[i]->FieldName());
      });
      if (kept != FItems.end()) {
        items.push_back(std::move(*kept));
      } else {
        items.push_back(std::make_unique<TssColumn>(*this));
        items.back()->SetStored(false);
        items.back()->FFieldName = fields[i]->FieldName();
      }
      // A kept column also gets the current field object, since the dataset may have made new ones
      // under the same names.
      items.back()->FField = fields[i];
    }
  }
  // Columns that matched no field are now in the local vector and are destroyed on return, after
  // EndUpdate's layout.
  FItems.swap(items);
  EndUpdate();
}

void TssDBGridColumns::EndUpdate() {
  // Each BeginUpdate needs its EndUpdate, or the count stays above zero and the grid is no longer
  // laid out. The last one lays out even if nothing changed.
  if (--FUpdateCount == 0) Update();
}

void TssDBGridColumns::Update() {
  if (FUpdateCount == 0 && FGrid) FGrid->LayoutChanged();
}

}  // namespace wz
