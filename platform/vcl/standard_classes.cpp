/*
 * Tells the property system what the standard controls can load from and save to a form file. For
 * each class it registers named properties as setter and getter pairs, events as member pointers,
 * and the defaults and conditions that decide what is written. It then registers a creation
 * function for the concrete classes, so that they can be made from their class.
 * RegisterStandardClasses is the only way in, and it runs the whole registration once per process.
 */
#include "platform/vcl/standard_classes.h"

#include <mutex>

#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/mask_edit.h"
#include "platform/vcl/menu_items.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/property_registrar.h"
#include "platform/vcl/tab_control.h"
#include "platform/vcl/timer.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

template <class C>
using Props = TPropRegistrar<C>;

// The nested properties of a scrolling window's bar; a range is kept only while it is not
// taken from the children.
template <bool Vertical>
TControlScrollBar& BarOf(const TScrollingWinControl* c) {
  // The getters hold a const control and the setters a mutable one; dropping const here lets both
  // use the same helper. The getters must therefore only read through the reference they get.
  auto* w = const_cast<TScrollingWinControl*>(c);
  return Vertical ? w->VertScrollBar() : w->HorzScrollBar();
}

// The direction is a template parameter, not an argument, so that the lambdas can pick their bar
// without capturing anything. Each of the two instantiations has its own set of static names.
template <bool Vertical>
void RegisterScrollBar(Props<TScrollingWinControl>& props) {
  // The names are put together at run time and handed on as c_str() pointers. Being static, they
  // stay valid until the program ends; as locals they would be gone when this function returns.
  static const String prefix = Vertical ? u"VertScrollBar." : u"HorzScrollBar.";
  static const String range = prefix + u"Range", position = prefix + u"Position", increment = prefix + u"Increment",
                      visible = prefix + u"Visible", tracking = prefix + u"Tracking";
  props.Int(
      range.c_str(), [](TScrollingWinControl* c, int v) { BarOf<Vertical>(c).SetRange(v); },
      [](const TScrollingWinControl* c) { return BarOf<Vertical>(c).Range(); });
  // While the control is loading, SetPosition only notes the value, because the children were
  // stored at their scrolled places. Later the same setter clamps the value and moves the
  // children.
  props.Int(
      position.c_str(), [](TScrollingWinControl* c, int v) { BarOf<Vertical>(c).SetPosition(v); },
      [](const TScrollingWinControl* c) { return BarOf<Vertical>(c).Position(); });
  props.Int(
      increment.c_str(), [](TScrollingWinControl* c, int v) { BarOf<Vertical>(c).SetIncrement(v); },
      [](const TScrollingWinControl* c) { return BarOf<Vertical>(c).Increment(); });
  props.Bool(
      visible.c_str(), [](TScrollingWinControl* c, bool v) { BarOf<Vertical>(c).SetVisible(v); },
      [](const TScrollingWinControl* c) { return BarOf<Vertical>(c).Visible(); });
  props.Bool(
      tracking.c_str(), [](TScrollingWinControl* c, bool v) { BarOf<Vertical>(c).Tracking = v; },
      [](const TScrollingWinControl* c) { return BarOf<Vertical>(c).Tracking; });
  // With AutoScroll on, CalcAutoRange would overwrite a range from the file anyway, so writing it
  // would serve nothing.
  props.Stored(range.c_str(), [](const TScrollingWinControl* c) { return !c->AutoScroll(); });
  props.Default(range.c_str(), TPropValue::OfInt(0));
  props.Default(position.c_str(), TPropValue::OfInt(0));
  // Must equal the initial FIncrement of TControlScrollBar. A default is left out of the file, so
  // on loading the object simply keeps what it was constructed with; if the two differed, a saved
  // 8 would come back as another step.
  props.Default(increment.c_str(), TPropValue::OfInt(8));
  props.Default(visible.c_str(), TPropValue::OfIdent(u"True"));
  props.Default(tracking.c_str(), TPropValue::OfIdent(u"False"));
}
// Shorthand for the default tables below, which give enumeration values and colours by their
// identifiers.
TPropValue Ident(const char16_t* name) { return TPropValue::OfIdent(name); }

// Positions and sizes from a form file stay where the layout adds and scales them without
// overflow: far beyond any screen, far below the integer's range.
int FileCoordinate(int v) {
  // The limit is 1048576, and both ends are allowed. Two such values add up to 2097152, and even a
  // scaling by 1000 stays below 2147483647. A value outside throws out of the property setter,
  // before the control is touched. Only the setters registered here check this; code that moves a
  // control directly isn't limited by it.
  constexpr int kMaxFileCoordinate = 1 << 20;
  if (v < -kMaxFileCoordinate || v > kMaxFileCoordinate) throw EReadError(u"Invalid property value");
  return v;
}

// Goes class by class from the general to the special: a class further down may register a name
// again, or give it another default, where it differs from its base. The name lists and defaults
// mirror the classes themselves, so a change to an enumeration or to a constructor's initial value
// has to be repeated here.
void RegisterControls() {
  Props<TComponent> component;
  component.Int(
      u"Tag", [](TComponent* c, int v) { c->Tag = v; }, [](const TComponent* c) { return int(c->Tag); });

  Props<TControl> control;
  control.Int(
      u"Left", [](TControl* c, int v) { c->SetLeft(FileCoordinate(v)); }, [](const TControl* c) { return c->Left(); });
  control.Int(
      u"Top", [](TControl* c, int v) { c->SetTop(FileCoordinate(v)); }, [](const TControl* c) { return c->Top(); });
  control.Int(
      u"Width", [](TControl* c, int v) { c->SetWidth(FileCoordinate(v)); },
      [](const TControl* c) { return c->Width(); });
  control.Int(
      u"Height", [](TControl* c, int v) { c->SetHeight(FileCoordinate(v)); },
      [](const TControl* c) { return c->Height(); });
  // The client size can be read from a file through this setter although it is never written for a
  // control. The form registers the same two names again with setters of its own.
  control.Int(
      u"ClientWidth", [](TControl* c, int v) { c->SetClientWidth(FileCoordinate(v)); },
      [](const TControl* c) { return c->ClientWidth(); });
  control.Int(
      u"ClientHeight", [](TControl* c, int v) { c->SetClientHeight(FileCoordinate(v)); },
      [](const TControl* c) { return c->ClientHeight(); });
  control.Text(
      u"Caption", [](TControl* c, const String& v) { c->SetCaption(v); },
      [](const TControl* c) { return c->Caption(); });
  control.Text(
      u"Text", [](TControl* c, const String& v) { c->SetText(v); }, [](const TControl* c) { return c->Text(); });
  control.Bool(
      u"Visible", [](TControl* c, bool v) { c->SetVisible(v); }, [](const TControl* c) { return c->Visible(); });
  control.Bool(
      u"Enabled", [](TControl* c, bool v) { c->SetEnabled(v); }, [](const TControl* c) { return c->Enabled(); });
  control.Bool(
      u"ParentFont", [](TControl* c, bool v) { c->SetParentFont(v); },
      [](const TControl* c) { return c->ParentFont(); });
  control.Bool(
      u"ParentColor", [](TControl* c, bool v) { c->SetParentColor(v); },
      [](const TControl* c) { return c->ParentColor(); });
  control.Color(
      u"Color", [](TControl* c, TColor v) { c->SetColor(v); }, [](const TControl* c) { return c->Color(); });
  // The setter gets a number, not a name, and casts it to TAlign unchecked. The names must
  // therefore stand in the order of the enumerators; a new alignment inserted in one place only
  // would shift those after it.
  control.Enum(
      u"Align", {u"alNone", u"alTop", u"alBottom", u"alLeft", u"alRight", u"alClient", u"alCustom"},
      [](TControl* c, int v) { c->SetAlign(static_cast<TAlign>(v)); },
      [](const TControl* c) { return static_cast<int>(c->Align()); });
  // Here the number is a combination of flags, so several names can apply at once. The order of
  // the names has to follow the order of the flag bits in TAnchors.
  control.Set(
      u"Anchors", {u"akLeft", u"akTop", u"akRight", u"akBottom"},
      [](TControl* c, int v) { c->SetAnchors(static_cast<TAnchors>(v)); },
      [](const TControl* c) { return static_cast<int>(c->Anchors()); });
  // The dotted name is the whole property name. The lambdas reach through the control to its font,
  // so the font needs no registration as a class of its own.
  control.Text(
      u"Font.Name", [](TControl* c, const String& v) { c->Font().SetName(v); },
      [](const TControl* c) { return c->Font().Name(); });
  control.Int(
      u"Font.Height", [](TControl* c, int v) { c->Font().SetHeight(v); },
      [](const TControl* c) { return c->Font().Height(); });
  control.Int(
      u"Font.Size", [](TControl* c, int v) { c->Font().SetSize(v); },
      [](const TControl* c) { return c->Font().Size(); });
  control.Int(
      u"Font.Charset", [](TControl* c, int v) { c->Font().SetCharset(static_cast<uint8_t>(v)); },
      [](const TControl* c) { return int(c->Font().Charset()); });
  control.Color(
      u"Font.Color", [](TControl* c, TColor v) { c->Font().SetColor(v); },
      [](const TControl* c) { return c->Font().Color(); });
  control.Set(
      u"Font.Style", {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"},
      [](TControl* c, int v) { c->Font().SetStyle(static_cast<TFontStyles>(v)); },
      [](const TControl* c) { return int(c->Font().Style()); });
  control.Set(
      u"StyleElements", {u"seFont", u"seClient", u"seBorder"},
      [](TControl* c, int v) { c->SetStyleElements(static_cast<TStyleElements>(v)); },
      [](const TControl* c) { return int(c->StyleElements()); });
  // The reference arrives as a plain component. If it is something other than a popup menu,
  // dynamic_cast yields null and the control gets no menu, instead of a pointer of the wrong type.
  control.Component(
      u"PopupMenu", [](TControl* c, TComponent* m) { c->SetPopupMenu(dynamic_cast<TPopupMenu*>(m)); },
      [](const TControl* c) { return c->PopupMenu(); });
  // Events need no setter or getter lambdas: the member pointer names the handler field, which can
  // then be reached in any instance of the class.
  control.Event(u"OnClick", &TControl::OnClick);
  control.Event(u"OnDblClick", &TControl::OnDblClick);
  control.Event(u"OnMouseDown", &TControl::OnMouseDown);
  control.Event(u"OnMouseUp", &TControl::OnMouseUp);

  // What a form file keeps: defaults are left out, and a font or colour taken from the parent.
  component.Default(u"Tag", TPropValue::OfInt(0));
  // These have to match what a freshly constructed control holds, since a property missing from
  // the file is not set on loading. Classes with other initial values, such as the form or the
  // label, state their own defaults further down.
  control.Defaults({{u"Visible", PropBool(true)},
                    {u"Enabled", PropBool(true)},
                    {u"ParentFont", PropBool(true)},
                    {u"ParentColor", PropBool(false)},
                    {u"Align", Ident(u"alNone")},
                    {u"Caption", TPropValue::OfText(String())}});
  control.Default(u"Anchors", TPropValue::OfSet({u"akLeft", u"akTop"}));
  control.Default(u"StyleElements", TPropValue::OfSet({u"seFont", u"seClient", u"seBorder"}));
  // Caption and Text are one property, Size and Height one font size, the client size follows
  // the size: each is written once.
  auto never = [](const TControl*) { return false; };
  // This only stops the writing. The setters registered above remain, so a file that does contain
  // Text or Font.Size can still be read.
  for (const char16_t* name : {u"Text", u"ClientWidth", u"ClientHeight", u"Font.Size"}) control.Stored(name, never);
  auto ownFont = [](const TControl* c) { return !c->ParentFont(); };
  for (const char16_t* name : {u"Font.Name", u"Font.Height", u"Font.Charset", u"Font.Color", u"Font.Style"})
    control.Stored(name, ownFont);
  // A colour taken from the parent must not be written: on loading it would become a fixed colour
  // and no longer follow the parent.
  control.Stored(u"Color", [](const TControl* c) { return !c->ParentColor(); });

  Props<TWinControl> win;
  win.Int(
      u"TabOrder", [](TWinControl* c, int v) { c->SetTabOrder(v); },
      [](const TWinControl* c) { return c->TabOrder(); });
  win.Bool(
      u"TabStop", [](TWinControl* c, bool v) { c->SetTabStop(v); }, [](const TWinControl* c) { return c->TabStop(); });
  // False is the value for window controls in general; buttons, edits and tab controls override it
  // with True.
  win.Default(u"TabStop", PropBool(false));
  win.Event(u"OnEnter", &TWinControl::OnEnter);
  win.Event(u"OnExit", &TWinControl::OnExit);
  win.Event(u"OnKeyDown", &TWinControl::OnKeyDown);
  win.Event(u"OnKeyUp", &TWinControl::OnKeyUp);
  win.Event(u"OnKeyPress", &TWinControl::OnKeyPress);

  Props<TScrollingWinControl> scrolling;
  // Turning AutoScroll off sets both ranges and positions to 0, so a Range or Position assigned
  // earlier does not survive it. Turning it on during loading computes nothing yet; Loaded does
  // that once the children are there.
  scrolling.Bool(
      u"AutoScroll", [](TScrollingWinControl* c, bool v) { c->SetAutoScroll(v); },
      [](const TScrollingWinControl* c) { return c->AutoScroll(); });
  scrolling.Default(u"AutoScroll", TPropValue::OfIdent(u"True"));
  RegisterScrollBar<false>(scrolling);
  RegisterScrollBar<true>(scrolling);

  Props<TCustomForm> form;
  form.Enum(
      u"BorderStyle", {u"bsNone", u"bsSingle", u"bsSizeable", u"bsDialog", u"bsToolWindow", u"bsSizeToolWin"},
      [](TCustomForm* f, int v) { f->SetBorderStyle(static_cast<TFormBorderStyle>(v)); },
      [](const TCustomForm* f) { return static_cast<int>(f->BorderStyle()); });
  form.Set(
      u"BorderIcons", {u"biSystemMenu", u"biMinimize", u"biMaximize", u"biHelp"},
      [](TCustomForm* f, int v) { f->SetBorderIcons(static_cast<TBorderIcons>(v)); },
      [](const TCustomForm* f) { return static_cast<int>(f->BorderIcons()); });
  // Assigned as a plain field, so setting it here moves nothing by itself. As with the other
  // enumerations, the names follow the order of TPosition.
  form.Enum(
      u"Position",
      {u"poDesigned", u"poDefault", u"poDefaultPosOnly", u"poDefaultSizeOnly", u"poScreenCenter", u"poDesktopCenter",
       u"poMainFormCenter", u"poOwnerFormCenter"},
      [](TCustomForm* f, int v) { f->Position = static_cast<TPosition>(v); },
      [](const TCustomForm* f) { return static_cast<int>(f->Position); });
  // TControl registers this name too, but a form being loaded takes its client size through
  // SetClientWidthOnLoad instead of SetClientWidth. The bounds check is the same, and it has to be
  // repeated because this entry has its own setter.
  form.Int(
      u"ClientWidth", [](TCustomForm* f, int v) { f->SetClientWidthOnLoad(FileCoordinate(v)); },
      [](const TCustomForm* f) { return f->ClientWidth(); });
  form.Int(
      u"ClientHeight", [](TCustomForm* f, int v) { f->SetClientHeightOnLoad(FileCoordinate(v)); },
      [](const TCustomForm* f) { return f->ClientHeight(); });
  form.Bool(
      u"KeyPreview", [](TCustomForm* f, bool v) { f->KeyPreview = v; },
      [](const TCustomForm* f) { return f->KeyPreview; });
  form.Bool(
      u"Scaled", [](TCustomForm* f, bool v) { f->Scaled = v; }, [](const TCustomForm* f) { return f->Scaled; });
  // The value in the file is accepted and dropped, as the setter is empty. The form keeps its own
  // PixelsPerInch, and that is what the getter supplies for writing.
  form.Int(
      u"PixelsPerInch", [](TCustomForm*, int) {}, [](const TCustomForm* f) { return f->PixelsPerInch; });
  // Only a window control can hold the focus; a reference to any other component becomes null. The
  // separate OnLoad setter keeps this apart from a focus change at run time.
  form.Component(
      u"ActiveControl", [](TCustomForm* f, TComponent* c) { f->SetActiveControlOnLoad(dynamic_cast<TWinControl*>(c)); },
      [](const TCustomForm* f) { return f->ActiveControl(); });
  // A form is no stop of a tab order; it shows when code shows it; its font is its own.
  form.NeverStored(u"TabOrder");
  // Both names come from TWinControl, where they are written; this takes them out for forms
  // without affecting other window controls.
  form.NeverStored(u"TabStop");
  // Visible and ParentFont reverse the defaults of TControl. A hidden form writes no Visible line
  // and a visible one writes True, while for other controls it is the hidden one that writes a
  // line. BorderIcons leaves out biHelp, so a form with a help icon writes its whole set.
  form.Defaults({{u"Visible", PropBool(false)},
                 {u"ParentFont", PropBool(false)},
                 {u"BorderStyle", Ident(u"bsSizeable")},
                 {u"BorderIcons", TPropValue::OfSet({u"biSystemMenu", u"biMinimize", u"biMaximize"})},
                 {u"Position", Ident(u"poDesigned")},
                 {u"KeyPreview", PropBool(false)},
                 {u"Scaled", PropBool(true)}});
  form.Event(u"OnCreate", &TCustomForm::OnCreate);
  form.Event(u"OnDestroy", &TCustomForm::OnDestroy);
  form.Event(u"OnShow", &TCustomForm::OnShow);
  form.Event(u"OnHide", &TCustomForm::OnHide);
  form.Event(u"OnActivate", &TCustomForm::OnActivate);
  form.Event(u"OnDeactivate", &TCustomForm::OnDeactivate);
  form.Event(u"OnClose", &TCustomForm::OnClose);
  form.Event(u"OnCloseQuery", &TCustomForm::OnCloseQuery);
  form.Event(u"OnResize", &TCustomForm::OnResize);

  Props<TButton> button;
  button.Bool(
      u"Default", [](TButton* b, bool v) { b->SetDefault(v); }, [](const TButton* b) { return b->Default(); });
  button.Bool(
      u"Cancel", [](TButton* b, bool v) { b->Cancel = v; }, [](const TButton* b) { return b->Cancel; });
  // ModalResult is a plain int and gets the number without a cast, so the place of a name in this
  // list decides its value. Inserting a name in the middle would change the result of buttons that
  // use the later ones.
  button.Enum(
      u"ModalResult",
      {u"mrNone", u"mrOk", u"mrCancel", u"mrAbort", u"mrRetry", u"mrIgnore", u"mrYes", u"mrNo", u"mrClose"},
      [](TButton* b, int v) { b->ModalResult = v; }, [](const TButton* b) { return b->ModalResult; });

  // TControl gives no default for Color because it differs by class. With this one, a button in
  // clBtnFace writes no colour, and one in another colour does unless it takes it from its parent.
  button.Defaults({{u"Color", Ident(u"clBtnFace")},
                   {u"TabStop", PropBool(true)},
                   {u"Default", PropBool(false)},
                   {u"Cancel", PropBool(false)},
                   {u"ModalResult", Ident(u"mrNone")}});

  Props<TCustomEdit> edit;
  edit.Int(
      u"MaxLength", [](TCustomEdit* e, int v) { e->SetMaxLength(v); },
      [](const TCustomEdit* e) { return e->MaxLength(); });
  edit.Bool(
      u"ReadOnly", [](TCustomEdit* e, bool v) { e->SetReadOnly(v); },
      [](const TCustomEdit* e) { return e->ReadOnly(); });
  // The file holds text, the edit a single character. "*" becomes that character, a longer text
  // counts with its first one only, and empty text becomes 0, which means no password character.
  // The getter turns 0 back into empty text, so the value survives a round trip and equals the
  // default below.
  edit.Text(
      u"PasswordChar", [](TCustomEdit* e, const String& v) { e->SetPasswordChar(v.empty() ? 0 : v[0]); },
      [](const TCustomEdit* e) { return e->PasswordChar() ? String(1, e->PasswordChar()) : String(); });
  edit.Bool(
      u"AutoSelect", [](TCustomEdit* e, bool v) { e->AutoSelect = v; },
      [](const TCustomEdit* e) { return e->AutoSelect; });
  edit.Event(u"OnChange", &TCustomEdit::OnChange);
  edit.Defaults({{u"Color", Ident(u"clWindow")},
                 {u"TabStop", PropBool(true)},
                 {u"MaxLength", TPropValue::OfInt(0)},
                 {u"ReadOnly", PropBool(false)},
                 {u"PasswordChar", TPropValue::OfText(String())},
                 {u"AutoSelect", PropBool(true)}});

  Props<TCustomMaskEdit> mask;
  // The mask is kept as its text and handed to SetEditMask whole; an empty one is the default and
  // is not written.
  mask.Text(
      u"EditMask", [](TCustomMaskEdit* e, const String& v) { e->SetEditMask(v); },
      [](const TCustomMaskEdit* e) { return e->EditMask(); });
  mask.Default(u"EditMask", TPropValue::OfText(String()));

  Props<TCustomTabControl> tabs;
  tabs.Int(
      u"TabWidth", [](TCustomTabControl* t, int v) { t->SetTabWidth(v); },
      [](const TCustomTabControl* t) { return t->TabWidth(); });
  tabs.Int(
      u"TabHeight", [](TCustomTabControl* t, int v) { t->SetTabHeight(v); },
      [](const TCustomTabControl* t) { return t->TabHeight(); });
  tabs.Int(
      u"TabIndex", [](TCustomTabControl* t, int v) { t->SetTabIndex(v); },
      [](const TCustomTabControl* t) { return t->TabIndex(); });
  tabs.Enum(
      u"TabPosition", {u"tpTop", u"tpBottom", u"tpLeft", u"tpRight"},
      [](TCustomTabControl* t, int v) { t->SetTabPosition(static_cast<TTabPosition>(v)); },
      [](const TCustomTabControl* t) { return static_cast<int>(t->TabPosition()); });
  tabs.Bool(
      u"OwnerDraw", [](TCustomTabControl* t, bool v) { t->SetOwnerDraw(v); },
      [](const TCustomTabControl* t) { return t->OwnerDraw(); });
  {
    // The typed helpers used elsewhere here each take a single value or a fixed list of names. The
    // tabs are a list of free strings, so this property is described by hand and registered
    // directly.
    TPropInfo info;
    info.Name = u"Tabs.Strings";
    info.Set = [](TObject* o, const TPropValue& v, const std::any&) {
      // A list arrives with its strings in Members, marked as Kind::Set. Any other kind is refused
      // before SetTabs is called, so the tabs already there stay as they are.
      if (v.kind != TPropValue::Kind::Set) throw EReadError(u"Invalid property value");
      // The static_cast relies on the property being registered for TCustomTabControl below: only
      // objects of that class or its descendants may be passed in.
      static_cast<TCustomTabControl*>(o)->SetTabs(v.Members);
    };
    info.Get = [](const TObject* o) {
      std::vector<TPropValue> items;
      // Each tab becomes a text value, in the order of the tabs, because TabIndex refers to that
      // order.
      for (const String& tab : static_cast<const TCustomTabControl*>(o)->Tabs) items.push_back(TPropValue::OfText(tab));
      return TPropValue::OfList(std::move(items));
    };
    // Does the work of a default: an empty list is left out of the file.
    info.Stored = [](const TObject* o) { return !static_cast<const TCustomTabControl*>(o)->Tabs.empty(); };
    RegisterProperty(TCustomTabControl::StaticClass(), std::move(info));
  }
  // With -1 as the default, a control without a selected tab writes no TabIndex, while a selected
  // first tab is written as 0.
  tabs.Defaults({{u"Color", Ident(u"clBtnFace")},
                 {u"TabStop", PropBool(true)},
                 {u"TabWidth", TPropValue::OfInt(0)},
                 {u"TabHeight", TPropValue::OfInt(0)},
                 {u"TabIndex", TPropValue::OfInt(-1)},
                 {u"TabPosition", Ident(u"tpTop")},
                 {u"OwnerDraw", PropBool(false)}});
  tabs.Event(u"OnChange", &TCustomTabControl::OnChange);
  tabs.Event(u"OnChanging", &TCustomTabControl::OnChanging);

  Props<TCustomLabel> label;
  label.Bool(
      u"WordWrap", [](TCustomLabel* l, bool v) { l->WordWrap = v; }, [](const TCustomLabel* l) { return l->WordWrap; });
  label.Bool(
      u"Transparent", [](TCustomLabel* l, bool v) { l->Transparent = v; },
      [](const TCustomLabel* l) { return l->Transparent; });
  label.Bool(
      u"ShowAccelChar", [](TCustomLabel* l, bool v) { l->ShowAccelChar = v; },
      [](const TCustomLabel* l) { return l->ShowAccelChar; });
  label.Enum(
      u"Alignment", {u"taLeftJustify", u"taRightJustify", u"taCenter"},
      [](TCustomLabel* l, int v) { l->Alignment = static_cast<TAlignment>(v); },
      [](const TCustomLabel* l) { return static_cast<int>(l->Alignment); });
  label.Enum(
      u"Layout", {u"tlTop", u"tlCenter", u"tlBottom"},
      [](TCustomLabel* l, int v) { l->Layout = static_cast<TTextLayout>(v); },
      [](const TCustomLabel* l) { return static_cast<int>(l->Layout); });
  // The label itself can't take the focus, so it refers to a window control; a component of
  // another kind gives null, which means no such control.
  label.Component(
      u"FocusControl", [](TCustomLabel* l, TComponent* c) { l->FocusControl = dynamic_cast<TWinControl*>(c); },
      [](const TCustomLabel* l) { return l->FocusControl; });
  // ParentColor is True here, unlike in TControl. A label that follows its parent thus writes
  // neither ParentColor, being at its default, nor Color, which is stored only when ParentColor is
  // off.
  label.Defaults({{u"ParentColor", PropBool(true)},
                  {u"WordWrap", PropBool(false)},
                  {u"Transparent", PropBool(false)},
                  {u"ShowAccelChar", PropBool(true)},
                  {u"Alignment", Ident(u"taLeftJustify")},
                  {u"Layout", Ident(u"tlTop")}});

  Props<TPopupMenu> popup;
  popup.Bool(
      u"AutoPopup", [](TPopupMenu* m, bool v) { m->AutoPopup = v; }, [](const TPopupMenu* m) { return m->AutoPopup; });
  popup.Default(u"AutoPopup", TPropValue::OfIdent(u"True"));
  popup.Event(u"OnPopup", &TPopupMenu::OnPopup);

  Props<TMenuItem> item;
  item.Text(
      u"Caption", [](TMenuItem* m, const String& v) { m->Caption = v; }, [](const TMenuItem* m) { return m->Caption; });
  // The file holds the packed number, not the text: Ctrl+C is 0x4043, written as 16451. The
  // shortcut is unsigned, so even with the Alt flag 0x8000 the getter gives a positive int. The
  // default 0 is scNone.
  item.Int(
      u"ShortCut", [](TMenuItem* m, int v) { m->ShortCut = static_cast<TShortCut>(v); },
      [](const TMenuItem* m) { return static_cast<int>(m->ShortCut); });
  item.Bool(
      u"Enabled", [](TMenuItem* m, bool v) { m->Enabled = v; }, [](const TMenuItem* m) { return m->Enabled; });
  item.Bool(
      u"Checked", [](TMenuItem* m, bool v) { m->Checked = v; }, [](const TMenuItem* m) { return m->Checked; });
  item.Bool(
      u"Visible", [](TMenuItem* m, bool v) { m->Visible = v; }, [](const TMenuItem* m) { return m->Visible; });
  item.Bool(
      u"Default", [](TMenuItem* m, bool v) { m->Default = v; }, [](const TMenuItem* m) { return m->Default; });
  item.Event(u"OnClick", &TMenuItem::OnClick);
  item.Defaults({{u"Caption", TPropValue::OfText(u"")},
                 {u"ShortCut", TPropValue::OfInt(0)},
                 {u"Enabled", PropBool(true)},
                 {u"Checked", PropBool(false)},
                 {u"Visible", PropBool(true)},
                 {u"Default", PropBool(false)}});

  Props<TTimer> timer;
  // Property values are int while the timer keeps an unsigned interval, hence the casts both ways;
  // values up to 2147483647 come back unchanged.
  timer.Int(
      u"Interval", [](TTimer* t, int v) { t->SetInterval(static_cast<uint32_t>(v)); },
      [](const TTimer* t) { return static_cast<int>(t->Interval()); });
  timer.Bool(
      u"Enabled", [](TTimer* t, bool v) { t->SetEnabled(v); }, [](const TTimer* t) { return t->Enabled(); });
  timer.Event(u"OnTimer", &TTimer::OnTimer);
  // A timer that runs once a second and is enabled writes neither property.
  timer.Default(u"Interval", TPropValue::OfInt(1000));
  timer.Default(u"Enabled", TPropValue::OfIdent(u"True"));

  // The properties above are mostly registered for the TCustom classes, but objects are created
  // from the concrete ones, such as TEdit for TCustomEdit. Each function passes the owner on to
  // the constructor. A new control class needs an entry here as well as its properties, or nothing
  // can create it by its class.
  RegisterClass(TForm::StaticClass(), [](TComponent* o) { return new TForm(o); });
  RegisterClass(TButton::StaticClass(), [](TComponent* o) { return new TButton(o); });
  RegisterClass(TEdit::StaticClass(), [](TComponent* o) { return new TEdit(o); });
  RegisterClass(TMaskEdit::StaticClass(), [](TComponent* o) { return new TMaskEdit(o); });
  RegisterClass(TTabControl::StaticClass(), [](TComponent* o) { return new TTabControl(o); });
  RegisterClass(TLabel::StaticClass(), [](TComponent* o) { return new TLabel(o); });
  RegisterClass(TTimer::StaticClass(), [](TComponent* o) { return new TTimer(o); });
  RegisterClass(TPopupMenu::StaticClass(), [](TComponent* o) { return new TPopupMenu(o); });
  RegisterClass(TMenuItem::StaticClass(), [](TComponent* o) { return new TMenuItem(o); });
  // These controls bring their own registration. It comes last, when the properties of the base
  // classes above are in place.
  RegisterPanelClasses();
  RegisterGroupBoxClasses();
  RegisterRadioButtonClasses();
  RegisterImageClasses();
}

}  // namespace

// Has to run before a form file with these classes is loaded or saved. It may be called repeatedly
// and from several threads: later calls do nothing, and a call that arrives during the first one
// waits until the registration is complete. If the registration throws, the flag stays unset and
// the next call starts it again.
void RegisterStandardClasses() {
  static std::once_flag once;
  std::call_once(once, RegisterControls);
}

}  // namespace wz
