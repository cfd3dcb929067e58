/*
 * Holds the two form resources as text and registers what is needed to turn that text into live
 * forms: property accessors, event handler binders and class factories. RegisterLinkFormResources
 * does the registrations once per process, then adds whichever resource the library does not have
 * yet. The TFMTHWD_FRM constructor calls it before reading, so the names used in the text are
 * known by the time they are looked up.
 */
#include "ui/link/thwd_frm.h"

#include "platform/vcl/form_reader.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/resources.h"
#include "ui/link/thwd_001.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// The form resources, as the form reader reads them.
constexpr const char kFrmResource[] = R"(object FMTHWD_FRM: TFMTHWD_FRM
  Left = 0
  Top = 0
  Width = 870
  Height = 640
  Caption = 'FMTHWD_FRM'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  OldCreateOrder = True
  PixelsPerInch = 96
  TextHeight = 12
end
)";

// Lists only what differs from the parent resource, so Font.Height goes from -12 to -16 here while
// Color stays clBtnFace. Each handler named here needs an entry of the same name in
// RegisterMethods.
constexpr const char k001Resource[] = R"(inherited FMTHWD_001: TFMTHWD_001
  Caption = '継承元フォーム００１'
  ClientHeight = 561
  ClientWidth = 784
  Font.Height = -16
  Font.Name = 'ＭＳ ゴシック'
  KeyPreview = True
  Scaled = False
  OnActivate = FormActivate
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnDeactivate = FormDeactivate
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 16
end
)";

// The form files' charsets by name.
uint8_t CharsetOf(const TPropValue& v) {
  // A numeric charset is narrowed to a byte unchecked; of the identifiers, only the two below are
  // known and another one raises EReadError.
  if (v.kind != TPropValue::Kind::Ident) return static_cast<uint8_t>(v.AsInteger());
  if (SameIdent(v.Text, u"DEFAULT_CHARSET")) return DEFAULT_CHARSET;
  if (SameIdent(v.Text, u"SHIFTJIS_CHARSET")) return SHIFTJIS_CHARSET;
  throw EReadError(u"Invalid property value");
}

// Event has to be given explicitly: std::any remembers the exact type stored, and without the
// conversion it would hold the lambda's own type. The binder runs per root, so each handler
// captures its own form by raw pointer and must not outlive it.
template <class Event, class Bind>
void Method(const char16_t* name, Bind bind) {
  RegisterMethod(TFMTHWD_001::StaticClass(), name,
                 [bind](TComponent* root) { return std::any(Event(bind(static_cast<TFMTHWD_001*>(root)))); });
}

void RegisterProperties() {
  TPropInfo charset;
  charset.Name = u"Font.Charset";
  charset.Set = [](TObject* o, const TPropValue& v, const std::any&) {
    static_cast<TControl*>(o)->Font().SetCharset(CharsetOf(v));
  };
  // Returns the charset as a number, which CharsetOf takes through its non-identifier branch.
  charset.Get = [](const TObject* o) { return TPropValue::OfInt(static_cast<const TControl*>(o)->Font().Charset()); };
  RegisterProperty(TFMTHWD_FRM::StaticClass(), charset);
  // Kept by the designer only.
  for (const char16_t* name : {u"OldCreateOrder", u"TextHeight"}) {
    TPropInfo info;
    info.Name = name;
    // Accepts the value and drops it.
    info.Set = [](TObject*, const TPropValue&, const std::any&) {};
    RegisterProperty(TFMTHWD_FRM::StaticClass(), info);
  }
}

void RegisterMethods() {
  using F = TFMTHWD_001;
  Method<TNotifyEvent>(u"FormActivate", [](F* f) { return [f](TObject* s) { f->FormActivate(s); }; });
  Method<TNotifyEvent>(u"FormCreate", [](F* f) { return [f](TObject* s) { f->FormCreate(s); }; });
  Method<TNotifyEvent>(u"FormDestroy", [](F* f) { return [f](TObject* s) { f->FormDestroy(s); }; });
  Method<TNotifyEvent>(u"FormDeactivate", [](F* f) { return [f](TObject* s) { f->FormDeactivate(s); }; });
  Method<TNotifyEvent>(u"FormShow", [](F* f) { return [f](TObject* s) { f->FormShow(s); }; });
  Method<TCloseEvent>(u"FormClose", [](F* f) { return [f](TObject* s, TCloseAction& a) { f->FormClose(s, a); }; });
  Method<TCloseQueryEvent>(u"FormCloseQuery",
                           [](F* f) { return [f](TObject* s, bool& c) { f->FormCloseQuery(s, c); }; });
  Method<TKeyEvent>(u"FormKeyDown",
                    [](F* f) { return [f](TObject* s, uint16_t& k, TShiftState sh) { f->FormKeyDown(s, k, sh); }; });
  Method<TKeyPressEvent>(u"FormKeyPress", [](F* f) { return [f](TObject* s, char16_t& k) { f->FormKeyPress(s, k); }; });
}

}  // namespace

void RegisterLinkFormResources() {
  static const bool once = [] {
    RegisterProperties();
    RegisterMethods();
    // The writer makes the ancestors of the family's screens by class.
    RegisterClass(TFMTHWD_FRM::StaticClass(), [](TComponent* o) { return new TFMTHWD_FRM(o); });
    RegisterClass(TFMTHWD_001::StaticClass(), [](TComponent* o) { return new TFMTHWD_001(o); });
    return true;
  }();
  (void)once;
  TResourceModule& library = TResourceModule::Library();
  // An entry already present under this name is kept, so the built-in text serves only as the
  // default.
  if (!library.Find(RT_RCDATA, u"TFMTHWD_FRM")) library.Add(RT_RCDATA, u"TFMTHWD_FRM", kFrmResource);
  if (!library.Find(RT_RCDATA, u"TFMTHWD_001")) library.Add(RT_RCDATA, u"TFMTHWD_001", k001Resource);
}

TFMTHWD_FRM::TFMTHWD_FRM(TComponent* AOwner) : TForm(AOwner) {
  RegisterLinkFormResources();
  // While this constructor runs, the object's dynamic type is still TFMTHWD_FRM, so a derived form
  // cannot get its own resource read here. Such forms use the NoResources constructor, which
  // neither registers nor reads anything.
  ReadComponentRes(this);
}

}  // namespace wz
