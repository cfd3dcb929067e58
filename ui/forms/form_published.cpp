/*
 * Describes the base forms' properties to the property system as entries made of a name, a setter
 * and a getter. Register adds the entries class by class, then the defaults and the always-stored
 * marks, which refer to the entries by name. BoolProp builds the yes/no entries; Position,
 * ClearKey and OnHelp are built by hand because they carry a name from a list, a number and a
 * bound handler.
 */
#include "ui/forms/form_published.h"

#include <mutex>

#include "platform/vcl/properties.h"
#include "platform/vcl/property_registrar.h"
#include "ui/forms/main_form_base.h"

namespace wz {

namespace {

// The casts to C are unchecked, so an entry must be used on instances of C or its descendants;
// registering it under C's class ties it to them.
template <class C>
void BoolProp(const char16_t* name, void (*set)(C*, bool), bool (*get)(const C*)) {
  TPropInfo info;
  info.Name = name;
  info.Set = [set](TObject* o, const TPropValue& v, const std::any&) { set(static_cast<C*>(o), v.AsBoolean()); };
  info.Get = [get](const TObject* o) {
    return TPropValue::OfIdent(get(static_cast<const C*>(o)) ? u"True" : u"False");
  };
  RegisterProperty(C::StaticClass(), std::move(info));
}

// An index here is cast straight to TPosition and back, so the order must match that enumeration:
// poScreenCenter has to stay at index 4.
const std::vector<const char16_t*> kPositions = {u"poDesigned",        u"poDefault",        u"poDefaultPosOnly",
                                                 u"poDefaultSizeOnly", u"poScreenCenter",   u"poDesktopCenter",
                                                 u"poMainFormCenter",  u"poOwnerFormCenter"};

void Register() {
  using F = TssFormFmBase;
  TPropInfo position;
  position.Name = u"Position";
  position.Set = [](TObject* o, const TPropValue& v, const std::any&) {
    static_cast<F*>(o)->SetPosition(static_cast<TPosition>(EnumValue(kPositions, v.AsText())));
  };
  // Reads the remembered mode, which can differ from the platform's while a form is being shown.
  position.Get = [](const TObject* o) {
    return TPropValue::OfIdent(EnumName(kPositions, static_cast<int>(static_cast<const F*>(o)->Position())));
  };
  RegisterProperty(F::StaticClass(), std::move(position));
  BoolProp<F>(
      u"AllMinimize", [](F* f, bool v) { f->SetAllMinimize(v); }, [](const F* f) { return f->AllMinimize(); });
  BoolProp<F>(
      u"AutoGridScaled", [](F* f, bool v) { f->SetAutoGridScaled(v); }, [](const F* f) { return f->AutoGridScaled(); });
  BoolProp<F>(
      u"LargeCaption", [](F* f, bool v) { f->SetLargeCaption(v); }, [](const F* f) { return f->LargeCaption(); });
  TPropInfo clearKey;
  clearKey.Name = u"ClearKey";
  clearKey.Set = [](TObject* o, const TPropValue& v, const std::any&) {
    static_cast<F*>(o)->SetClearKey(static_cast<TShortCut>(v.AsInteger()));
  };
  clearKey.Get = [](const TObject* o) { return TPropValue::OfInt(static_cast<const F*>(o)->GetClearKey()); };
  RegisterProperty(F::StaticClass(), std::move(clearKey));
  TPropInfo help;
  help.Name = u"OnHelp";
  help.kind = TPropInfo::Kind::Method;
  // The handler arrives in the bound argument and the property value is ignored; any_cast throws
  // if it holds a type other than THelpEvent.
  help.Set = [](TObject* o, const TPropValue&, const std::any& bound) {
    static_cast<F*>(o)->SetFormFileHelp(std::any_cast<THelpEvent>(bound));
  };
  RegisterProperty(F::StaticClass(), std::move(help));

  using M = TssMainFmBase;
  BoolProp<M>(
      u"OldStyle", [](M* f, bool v) { f->SetOldStyle(v); }, [](const M* f) { return f->OldStyle(); });
  BoolProp<M>(
      u"ParentFormVisible", [](M* f, bool v) { f->SetParentFormVisible(v); },
      [](const M* f) { return f->ParentFormVisible(); });
  // The markers: only their presence counts.
  BoolProp<M>(
      u"IdfMainBase", [](M*, bool) {}, [](const M* f) { return f->IdfMainBase(); });
  using D = TssDlgFmBase;
  BoolProp<D>(
      u"IdfDlgBase", [](D*, bool) {}, [](const D* f) { return f->IdfDlgBase(); });

  // These repeat the initial values of the form's members, so a change to one side needs the same
  // change on the other.
  TPropRegistrar<F>().Defaults({{u"Position", TPropValue::OfIdent(u"poDesigned")},
                                {u"AllMinimize", PropBool(true)},
                                {u"AutoGridScaled", PropBool(false)},
                                {u"LargeCaption", PropBool(true)},
                                {u"ClearKey", TPropValue::OfInt(0)}});
  TPropRegistrar<M>().Defaults({{u"OldStyle", PropBool(false)}, {u"ParentFormVisible", PropBool(false)}});
  TPropRegistrar<M>().AlwaysStored(u"IdfMainBase");
  TPropRegistrar<D>().AlwaysStored(u"IdfDlgBase");
}

}  // namespace

void RegisterFormProperties() {
  // Concurrent callers wait until Register has finished; if it throws, the flag stays unset and
  // the next call tries again.
  static std::once_flag once;
  std::call_once(once, Register);
}

}  // namespace wz
