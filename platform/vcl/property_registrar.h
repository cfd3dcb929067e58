#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/vcl/graphics_objects.h"
#include "platform/vcl/properties.h"
#include "platform/vcl/vcl_types.h"
#include "wzeinfo/errors.h"

namespace wz {

// A colour's form-file value: the platform's name (clWindow, ...) where it has one, else the number.
TPropValue PropValueOfColor(TColor Color);
// Raises EReadError for an identifier that names no colour.
TColor ColorOfPropValue(const TPropValue& Value);
// The colour and the name as text ("clWindowText", or the number in decimal).
String ColorToString(TColor Color);
TColor StringToColor(const String& Text);

// A Boolean as a form file spells it.
inline TPropValue PropBool(bool Value) { return TPropValue::OfIdent(Value ? u"True" : u"False"); }

// A form file's number for an Integer property: one beyond the 32 bits is invalid, as the
// platform's reader has it, never cut short.
inline int Int32OfPropValue(const TPropValue& Value) {
  const int64_t v = Value.AsInteger();
  if (v < INT32_MIN || v > INT32_MAX) throw EReadError(u"Invalid property value");
  return static_cast<int>(v);
}

// Registers published properties of class C by name with a setter and a getter, the way the
// form reader and the lookups by name see them:
//   TPropRegistrar<TEdit> edit;
//   edit.Int(u"MaxLength", [](TEdit* e, int v) { e->SetMaxLength(v); }, [](const TEdit* e) { ... });
template <class C>
class TPropRegistrar {
public:
  void Int(const char16_t* name, void (*set)(C*, int), int (*get)(const C*)) {
    Add(
        name, [set](C* c, const TPropValue& v) { set(c, Int32OfPropValue(v)); },
        [get](const C* c) { return TPropValue::OfInt(get(c)); });
  }
  void Bool(const char16_t* name, void (*set)(C*, bool), bool (*get)(const C*)) {
    Add(
        name, [set](C* c, const TPropValue& v) { set(c, v.AsBoolean()); },
        [get](const C* c) { return TPropValue::OfIdent(get(c) ? u"True" : u"False"); });
  }
  // Numbers with or without a fraction.
  void Float(const char16_t* name, void (*set)(C*, double), double (*get)(const C*)) {
    Add(
        name,
        [set](C* c, const TPropValue& v) {
          set(c, v.kind == TPropValue::Kind::Float ? v.Float : static_cast<double>(v.AsInteger()));
        },
        [get](const C* c) {
          TPropValue v;
          v.kind = TPropValue::Kind::Float;
          v.Float = get(c);
          return v;
        });
  }
  void Text(const char16_t* name, void (*set)(C*, const String&), String (*get)(const C*)) {
    Add(
        name, [set](C* c, const TPropValue& v) { set(c, v.AsText()); },
        [get](const C* c) { return TPropValue::OfText(get(c)); });
  }
  void Enum(const char16_t* name, std::vector<const char16_t*> names, void (*set)(C*, int), int (*get)(const C*)) {
    Add(
        name, [set, names](C* c, const TPropValue& v) { set(c, EnumValue(names, v.AsText())); },
        [get, names](const C* c) { return TPropValue::OfIdent(EnumName(names, get(c))); });
  }
  // A set as bits: member i of `names` is bit 1 << i.
  void Set(const char16_t* name, std::vector<const char16_t*> names, void (*set)(C*, int), int (*get)(const C*)) {
    Add(
        name,
        [set, names](C* c, const TPropValue& v) {
          if (v.kind != TPropValue::Kind::Set) throw EReadError(u"Invalid property value");
          int bits = 0;
          for (const String& m : v.Members) bits |= 1 << EnumValue(names, m);
          set(c, bits);
        },
        [get, names](const C* c) {
          std::vector<String> members;
          for (size_t i = 0; i < names.size(); ++i)
            if (get(c) & (1 << i)) members.push_back(names[i]);
          return TPropValue::OfSet(members);
        });
  }
  // Colours as numbers or by the platform's names.
  void Color(const char16_t* name, void (*set)(C*, TColor), TColor (*get)(const C*)) {
    Add(
        name, [set](C* c, const TPropValue& v) { set(c, ColorOfPropValue(v)); },
        [get](const C* c) { return PropValueOfColor(get(c)); });
  }
  template <class E>
  void Event(const char16_t* name, E C::*field) {
    TPropInfo info;
    info.Name = name;
    info.kind = TPropInfo::Kind::Method;
    info.Set = [field](TObject* o, const TPropValue&, const std::any& bound) {
      static_cast<C*>(o)->*field = std::any_cast<E>(bound);
    };
    info.Handler = [field](const TObject* o) -> const std::type_info* {
      const E& handler = static_cast<const C*>(o)->*field;
      return handler ? &handler.target_type() : nullptr;
    };
    RegisterProperty(C::StaticClass(), std::move(info));
  }
  void Component(const char16_t* name, void (*set)(C*, TComponent*), std::function<TComponent*(const C*)> get) {
    TPropInfo info;
    info.Name = name;
    info.kind = TPropInfo::Kind::Component;
    info.Set = [set](TObject* o, const TPropValue&, const std::any& target) {
      set(static_cast<C*>(o), std::any_cast<TComponent*>(target));
    };
    info.Reference = [get](const TObject* o) -> TComponent* { return get(static_cast<const C*>(o)); };
    RegisterProperty(C::StaticClass(), std::move(info));
  }

  // A list of texts, kept as "Name = ( 'one' 'two' )" while it is not empty.
  void Strings(const String& name, std::function<void(C*, const std::vector<String>&)> set,
               std::function<std::vector<String>(const C*)> get) {
    Add(
        name,
        [set](C* c, const TPropValue& v) {
          if (v.kind != TPropValue::Kind::Set) throw EReadError(u"Invalid property value");
          set(c, v.Members);
        },
        [get](const C* c) {
          std::vector<TPropValue> items;
          for (const String& s : get(c)) items.push_back(TPropValue::OfText(s));
          return TPropValue::OfList(std::move(items));
        });
    if (TPropInfo* info = FindOwnPropInfo(C::StaticClass(), name))
      info->Stored = [get](const TObject* o) { return !get(static_cast<const C*>(o)).empty(); };
  }
  // A font's nested properties under the prefix ("Font.", "Title.Font."): Name, Height, Size,
  // Charset, Color and Style; `change` gives the font to set, `read` the font to write. Size is
  // read but never written (Height says it).
  void Font(const String& prefix, std::function<TFont&(C*)> change, std::function<const TFont&(const C*)> read) {
    Add(
        prefix + u"Name", [change](C* c, const TPropValue& v) { change(c).SetName(v.AsText()); },
        [read](const C* c) { return TPropValue::OfText(read(c).Name()); });
    Add(
        prefix + u"Height", [change](C* c, const TPropValue& v) { change(c).SetHeight(Int32OfPropValue(v)); },
        [read](const C* c) { return TPropValue::OfInt(read(c).Height()); });
    Add(
        prefix + u"Size", [change](C* c, const TPropValue& v) { change(c).SetSize(Int32OfPropValue(v)); },
        [read](const C* c) { return TPropValue::OfInt(read(c).Size()); });
    NeverStored((prefix + u"Size").c_str());
    Add(
        prefix + u"Charset",
        [change](C* c, const TPropValue& v) { change(c).SetCharset(static_cast<uint8_t>(v.AsInteger())); },
        [read](const C* c) { return TPropValue::OfInt(read(c).Charset()); });
    Add(
        prefix + u"Color", [change](C* c, const TPropValue& v) { change(c).SetColor(ColorOfPropValue(v)); },
        [read](const C* c) { return PropValueOfColor(read(c).Color()); });
    static const std::vector<const char16_t*> styles{u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"};
    Add(
        prefix + u"Style",
        [change](C* c, const TPropValue& v) {
          if (v.kind != TPropValue::Kind::Set) throw EReadError(u"Invalid property value");
          int bits = 0;
          for (const String& m : v.Members) bits |= 1 << EnumValue(styles, m);
          change(c).SetStyle(static_cast<TFontStyles>(bits));
        },
        [read](const C* c) {
          std::vector<String> members;
          for (size_t i = 0; i < styles.size(); ++i)
            if (read(c).Style() & (1 << i)) members.push_back(styles[i]);
          return TPropValue::OfSet(members);
        });
  }
  // The stored rule of several properties at once.
  void Stored(std::initializer_list<String> names, bool (*stored)(const C*)) {
    for (const String& name : names) Stored(name.c_str(), stored);
  }

  // A list of items kept as "Name = < item ... end >" (see TCollection).
  void Collection(const char16_t* name, std::function<TCollection*(const C*)> get) {
    TPropInfo info;
    info.Name = name;
    info.kind = TPropInfo::Kind::Collection;
    info.Items = [get](const TObject* o) { return get(static_cast<const C*>(o)); };
    RegisterProperty(C::StaticClass(), std::move(info));
  }

  // The form writer leaves the property out while the test says false, or while it has the
  // default value. A property of an ancestor gets rules of its own for this class and below.
  void Stored(const char16_t* name, bool (*stored)(const C*)) {
    if (TPropInfo* info = RedeclareProperty(C::StaticClass(), name))
      info->Stored = [stored](const TObject* o) { return stored(static_cast<const C*>(o)); };
  }
  void Default(const char16_t* name, TPropValue value) {
    if (TPropInfo* info = RedeclareProperty(C::StaticClass(), name)) info->Default = std::move(value);
  }
  void Defaults(std::initializer_list<std::pair<const char16_t*, TPropValue>> values) {
    for (const auto& [name, value] : values) Default(name, value);
  }
  // Written whatever its value.
  void AlwaysStored(const char16_t* name) {
    if (TPropInfo* info = RedeclareProperty(C::StaticClass(), name)) {
      info->Stored = nullptr;
      info->Default.reset();
    }
  }
  void NeverStored(const char16_t* name) {
    if (TPropInfo* info = RedeclareProperty(C::StaticClass(), name))
      info->Stored = [](const TObject*) { return false; };
  }

private:
  void Add(const String& name, std::function<void(C*, const TPropValue&)> set,
           std::function<TPropValue(const C*)> get) {
    TPropInfo info;
    info.Name = name;
    info.Set = [set](TObject* o, const TPropValue& v, const std::any&) { set(static_cast<C*>(o), v); };
    info.Get = [get](const TObject* o) { return get(static_cast<const C*>(o)); };
    RegisterProperty(C::StaticClass(), std::move(info));
  }
};

}  // namespace wz
