// What form files and column streams keep of data grids and their columns.
#include <memory>

#include "platform/rtl/stream.h"
#include "platform/vcl/form_reader.h"
#include "platform/vcl/form_writer.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/standard_classes.h"
#include "platform/win/file_stream.h"
#include "ui/grids/data/columns_wrapper.h"
#include "ui/grids/data/ss_vir_db_grid.h"

namespace wz {

namespace {

// The names are made on first use: the registration runs from other files' static initialisers.
const std::vector<const char16_t*>& AlignmentNames() {
  // The registrations below pass alignments as plain ints next to this list, so the names have to
  // stand in the order of the TAlignment values.
  static const std::vector<const char16_t*> names{u"taLeftJustify", u"taRightJustify", u"taCenter"};
  return names;
}
const std::vector<const char16_t*>& ImeModeNames() {
  static const std::vector<const char16_t*> names{u"imDisable", u"imClose",   u"imOpen",     u"imDontCare",
                                                  u"imSAlpha",  u"imAlpha",   u"imHira",     u"imSKata",
                                                  u"imKata",    u"imChinese", u"imSHanguel", u"imHanguel"};
  return names;
}
const std::vector<const char16_t*>& ButtonStyleNames() {
  static const std::vector<const char16_t*> names{u"cbsAuto", u"cbsEllipsis", u"cbsNone"};
  return names;
}
// Options travel as one int of bits, so a name's position here has to agree with its bit in
// TDBGridOptions; a new option belongs at the place its bit has.
const std::vector<const char16_t*>& OptionNames() {
  static const std::vector<const char16_t*> names{
      u"dgEditing",       u"dgAlwaysShowEditor", u"dgTitles",     u"dgIndicator", u"dgColumnResize",
      u"dgColLines",      u"dgRowLines",         u"dgTabs",       u"dgRowSelect", u"dgAlwaysShowSelection",
      u"dgConfirmDelete", u"dgCancelOnExit",     u"dgMultiSelect"};
  return names;
}

// Turns one bit of AssignedValues into a storing condition. The bit is a template argument, so
// each use is a plain function without captured state.
template <TColumnValues Value>
bool Assigned(const TssColumn* c) {
  return (c->AssignedValues() & Value) != 0;
}

// Describes a column to the form reader and writer. Values that have a cv bit are written only
// when the column itself was given them; an unwritten one stays unassigned after reading, so the
// column does not freeze a value it merely inherited when it was saved.
void RegisterColumn() {
  TPropRegistrar<TssColumn> c;
  c.Enum(
      u"Alignment", AlignmentNames(), [](TssColumn* c, int v) { c->SetAlignment(static_cast<TAlignment>(v)); },
      [](const TssColumn* c) { return static_cast<int>(c->Alignment()); });
  c.Stored(u"Alignment", Assigned<cvAlignment>);
  c.Enum(
      u"ButtonStyle", ButtonStyleNames(),
      [](TssColumn* c, int v) { c->SetButtonStyle(static_cast<TColumnButtonStyle>(v)); },
      [](const TssColumn* c) { return static_cast<int>(c->ButtonStyle()); });
  c.Color(
      u"Color", [](TssColumn* c, TColor v) { c->SetColor(v); }, [](const TssColumn* c) { return c->Color(); });
  c.Stored(u"Color", Assigned<cvColor>);
  c.Int(
      u"DropDownRows", [](TssColumn* c, int v) { c->SetDropDownRows(v); },
      [](const TssColumn* c) { return c->DropDownRows(); });
  c.Bool(
      u"Expanded", [](TssColumn* c, bool v) { c->SetExpanded(v); }, [](const TssColumn* c) { return c->Expanded(); });
  c.Text(
      u"FieldName", [](TssColumn* c, const String& v) { c->SetFieldName(v); },
      [](const TssColumn* c) { return c->FieldName(); });
  // Fonts have two ways in: setting goes through ChangeFont, while writing a form reads the const
  // Font and so asks for no modifiable font.
  c.Font(
      u"Font.", [](TssColumn* c) -> TFont& { return c->ChangeFont(); },
      [](const TssColumn* c) -> const TFont& { return c->Font(); });
  // One bit covers the whole font, so its five parts are written together or not at all.
  c.Stored({u"Font.Name", u"Font.Height", u"Font.Charset", u"Font.Color", u"Font.Style"}, Assigned<cvFont>);
  c.Enum(
      u"ImeMode", ImeModeNames(), [](TssColumn* c, int v) { c->SetImeMode(static_cast<TImeMode>(v)); },
      [](const TssColumn* c) { return static_cast<int>(c->ImeMode()); });
  c.Stored(u"ImeMode", Assigned<cvImeMode>);
  c.Text(
      u"ImeName", [](TssColumn* c, const String& v) { c->SetImeName(v); },
      [](const TssColumn* c) { return c->ImeName(); });
  c.Stored(u"ImeName", Assigned<cvImeName>);
  c.Strings(
      u"PickList.Strings",
      [](TssColumn* c, const std::vector<String>& v) {
        // Emptied first, so reading replaces the entries a column already has instead of adding to
        // them.
        c->PickList().Clear();
        for (const String& s : v) c->PickList().Add(s);
      },
      [](const TssColumn* c) {
        std::vector<String> v;
        // PickList() is not const, hence the casts. Asking HasPickList first means a column
        // without a list yields an empty vector and its PickList() is left alone.
        if (c->HasPickList())
          for (int i = 0; i < const_cast<TssColumn*>(c)->PickList().Count(); ++i)
            v.push_back(const_cast<TssColumn*>(c)->PickList()[i]);
        return v;
      });
  // A name that resolves to some other kind of component gives null in the cast, and the column
  // then gets no menu.
  c.Component(
      u"PopupMenu", [](TssColumn* c, TComponent* m) { c->SetPopupMenu(dynamic_cast<TPopupMenu*>(m)); },
      [](const TssColumn* c) -> TComponent* { return c->PopupMenu(); });
  c.Bool(
      u"ReadOnly", [](TssColumn* c, bool v) { c->SetReadOnly(v); }, [](const TssColumn* c) { return c->ReadOnly(); });
  c.Stored(u"ReadOnly", Assigned<cvReadOnly>);
  c.Enum(
      u"Title.Alignment", AlignmentNames(),
      [](TssColumn* c, int v) { c->Title().SetAlignment(static_cast<TAlignment>(v)); },
      [](const TssColumn* c) { return static_cast<int>(c->Title().Alignment()); });
  c.Stored(u"Title.Alignment", Assigned<cvTitleAlignment>);
  c.Text(
      u"Title.Caption", [](TssColumn* c, const String& v) { c->Title().SetCaption(v); },
      [](const TssColumn* c) { return c->Title().Caption(); });
  c.Stored(u"Title.Caption", Assigned<cvTitleCaption>);
  c.Color(
      u"Title.Color", [](TssColumn* c, TColor v) { c->Title().SetColor(v); },
      [](const TssColumn* c) { return c->Title().Color(); });
  c.Stored(u"Title.Color", Assigned<cvTitleColor>);
  c.Font(
      u"Title.Font.", [](TssColumn* c) -> TFont& { return c->Title().ChangeFont(); },
      [](const TssColumn* c) -> const TFont& { return c->Title().Font(); });
  c.Stored({u"Title.Font.Name", u"Title.Font.Height", u"Title.Font.Charset", u"Title.Font.Color", u"Title.Font.Style"},
           Assigned<cvTitleFont>);
  c.Int(
      u"Width", [](TssColumn* c, int v) { c->SetWidth(v); }, [](const TssColumn* c) { return c->Width(); });
  c.Stored(u"Width", Assigned<cvWidth>);
  c.Bool(
      u"Visible", [](TssColumn* c, bool v) { c->SetVisible(v); }, [](const TssColumn* c) { return c->Visible(); });
  // These properties have no cv bit to tell whether they were set, so they are measured against
  // fixed values instead. PickList.Strings and PopupMenu have neither a condition nor a default
  // here.
  c.Defaults({{u"ButtonStyle", TPropValue::OfIdent(u"cbsAuto")},
              {u"DropDownRows", TPropValue::OfInt(7)},
              {u"Expanded", PropBool(true)},
              {u"FieldName", TPropValue::OfText(u"")},
              {u"Visible", PropBool(true)}});
}

// Describes the grid itself and then the wrapper that carries bare columns. The grid's columns and
// the wrapper's use the same property name and the same column rules, so form files and column
// streams describe a column alike.
void RegisterGrid() {
  TPropRegistrar<TssCustomDBGrid> p;
  p.Component(
      u"DataSource", [](TssCustomDBGrid* g, TComponent* c) { g->SetDataSource(dynamic_cast<TDataSource*>(c)); },
      [](const TssCustomDBGrid* g) { return g->DataSource(); });
  p.Set(
      u"Options", OptionNames(), [](TssCustomDBGrid* g, int v) { g->SetOptions(static_cast<TDBGridOptions>(v)); },
      [](const TssCustomDBGrid* g) { return static_cast<int>(g->Options()); });
  p.Bool(
      u"ReadOnly", [](TssCustomDBGrid* g, bool v) { g->SetReadOnly(v); },
      [](const TssCustomDBGrid* g) { return g->ReadOnly(); });
  p.Bool(
      u"DefaultDrawing", [](TssCustomDBGrid* g, bool v) { g->SetDefaultDrawing(v); },
      [](const TssCustomDBGrid* g) { return g->DefaultDrawing(); });
  p.Bool(
      u"Ctl3D", [](TssCustomDBGrid* g, bool v) { g->SetCtl3D(v); },
      [](const TssCustomDBGrid* g) { return g->Ctl3D(); });
  p.Bool(
      u"FixedCell3D", [](TssCustomDBGrid* g, bool v) { g->SetFixedCell3D(v); },
      [](const TssCustomDBGrid* g) { return g->FixedCell3D(); });
  p.Enum(
      u"ImeMode", ImeModeNames(), [](TssCustomDBGrid* g, int v) { g->SetImeMode(static_cast<TImeMode>(v)); },
      [](const TssCustomDBGrid* g) { return static_cast<int>(g->ImeMode()); });
  p.Text(
      u"ImeName", [](TssCustomDBGrid* g, const String& v) { g->SetImeName(v); },
      [](const TssCustomDBGrid* g) { return g->ImeName(); });
  // The grid offers its title font only through a non-const method, so the reading side has to
  // cast constness away.
  p.Font(
      u"TitleFont.", [](TssCustomDBGrid* g) -> TFont& { return g->TitleFont(); },
      [](const TssCustomDBGrid* g) -> const TFont& { return const_cast<TssCustomDBGrid*>(g)->TitleFont(); });
  // A grid that follows its parent's font writes none of the five title font parts.
  p.Stored({u"TitleFont.Name", u"TitleFont.Height", u"TitleFont.Charset", u"TitleFont.Color", u"TitleFont.Style"},
           [](const TssCustomDBGrid* g) { return !g->ParentFont(); });
  // Only customized columns are kept; generated ones come from the dataset again.
  p.Collection(u"Columns",
               [](const TssCustomDBGrid* g) -> TCollection* { return &const_cast<TssCustomDBGrid*>(g)->Columns(); });
  p.Stored(u"Columns", [](const TssCustomDBGrid* g) {
    return const_cast<TssCustomDBGrid*>(g)->Columns().State() == TDBGridColumnsState::csCustomized;
  });
  // Color and TabStop are not registered above: they come from the base control, and only their
  // defaults are given here for the grid. Of the thirteen options nine are on by default;
  // dgAlwaysShowEditor, dgRowSelect, dgAlwaysShowSelection and dgMultiSelect are not.
  p.Defaults(
      {{u"Color", TPropValue::OfIdent(u"clWindow")},
       {u"TabStop", PropBool(true)},
       {u"Options", TPropValue::OfSet({u"dgEditing", u"dgTitles", u"dgIndicator", u"dgColumnResize", u"dgColLines",
                                       u"dgRowLines", u"dgTabs", u"dgConfirmDelete", u"dgCancelOnExit"})},
       {u"ReadOnly", PropBool(false)},
       {u"DefaultDrawing", PropBool(true)},
       {u"FixedCell3D", PropBool(true)},
       {u"ImeMode", TPropValue::OfIdent(u"imDontCare")},
       {u"ImeName", TPropValue::OfText(u"")}});

  // The writer and reader work on components, and a column collection is none; the wrapper gives
  // it a component with a single Columns property.
  TPropRegistrar<TColumnsWrapper> w;
  w.Collection(u"Columns", [](const TColumnsWrapper* w) -> TCollection* { return &w->Columns(); });
}

}  // namespace

// The static local runs the registration once, on the first call, and later calls just return the
// result. Both the grid's and the wrapper's constructors call it, so the rules exist before either
// is read or written.
bool DBGridPropertiesRegistered() {
  static const bool registered = [] {
    RegisterStandardClasses();  // the control's rules first
    RegisterColumn();
    RegisterGrid();
    return true;
  }();
  return registered;
}

// Keeps only a reference, so the columns have to outlive the wrapper.
TColumnsWrapper::TColumnsWrapper(TComponent* AOwner, TssDBGridColumns& Columns)
    : TComponent(AOwner), FColumns(Columns) {
  DBGridPropertiesRegistered();
}

// Writes the columns as UTF-8 form text without a length in front. LoadFromStream takes everything
// up to the end of the stream, so nothing else may be stored behind the columns.
void TssDBGridColumns::SaveToStream(TStream& Stream) const {
  TComponent* owner = FGrid ? FGrid->Owner() : nullptr;
  // The wrapper wants modifiable columns because reading needs them; here they are only written
  // out.
  TColumnsWrapper wrapper(owner, const_cast<TssDBGridColumns&>(*this));
  std::string text = ToUtf8(WriteComponent(&wrapper));
  Stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
}

// Reads into a separate collection and hands it over as the last step. If the text is cut short or
// malformed and the reader throws, the grid still has its former columns.
void TssDBGridColumns::LoadFromStream(TStream& Stream) {
  // Takes the rest of the stream from where it stands: with a size of 500 and a position of 120,
  // 380 bytes are read.
  std::string bytes(static_cast<size_t>(Stream.Size() - Stream.Position()), '\0');
  Stream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  TssDBGridColumns read(FGrid);
  read.BeginUpdate();  // the grid keeps its layout until the columns are taken over
  {
    // This block ends the reader and the wrapper before the columns are taken over, since the
    // wrapper still refers to the temporary collection.
    TColumnsWrapper wrapper(FGrid ? FGrid->Owner() : nullptr, read);
    TFormReader reader(&wrapper);
    reader.Read(FromUtf8(bytes));
    reader.Finish();
  }
  TakeColumns(read);
}

// Close is reached only when the whole text was written; an exception from SaveToStream passes to
// the caller.
void TssDBGridColumns::SaveToFile(const String& FileName) const {
  TFileStream file(FileName, fmCreate);
  SaveToStream(file);
  file.Close();
}

// A newly opened stream stands at its start, so the whole file is taken as one column text.
void TssDBGridColumns::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadFromStream(file);
}

}  // namespace wz
