/*
 * Holds the process-wide tables through which form files and callers reach properties, event
 * methods and component classes by name, and converts and compares the values that pass through
 * them. Registration calls fill one shared registry under upper-cased names. Property and method
 * lookups start at the instance's own class and follow Parent upwards, so the nearest registration
 * wins. A name must be registered before it is looked up; otherwise the caller gets nullptr,
 * nullopt, false or an EReadError, depending on the call.
 */
#include "platform/vcl/properties.h"

#include <algorithm>
#include <map>

#include "platform/vcl/component.h"
#include "wzeinfo/errors.h"

namespace wz {

namespace {

// Only a to z change, so "Font.Name" becomes "FONT.NAME" while accented letters keep their case.
// Registration and lookup both have to build their keys here, or a stored name would not be found.
String Upper(std::u16string_view s) {
  String out(s);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

struct Registry {
  // Keyed by the address of the class record, then by upper-cased name. Map entries do not move,
  // so pointers handed out to them survive later registrations.
  std::map<const TClassMeta*, std::map<String, TPropInfo>> properties;
  std::map<const TClassMeta*, std::vector<String>> order;  // registration order of the keys
  std::map<String, TComponentFactory> classes;
  std::map<const TClassMeta*, std::map<String, TMethodBinder>> methods;
};

// Built on the first call, so a registration that runs during static initialisation finds it ready
// whatever the order of the source files.
Registry& Reg() {
  static Registry registry;
  return registry;
}

}  // namespace

// The range is tested before the cast because converting a double that int64_t cannot hold is
// undefined. Inside it the fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
int64_t TPropValue::AsInteger() const {
  if (kind == Kind::Integer) return Integer;
  // Only a number inside the integer's range has an integer value (NaN is not).
  if (kind == Kind::Float && Float > -9223372036854775808.0 && Float < 9223372036854775808.0)
    return static_cast<int64_t>(Float);
  throw EReadError(u"Invalid property value");
}

String TPropValue::AsText() const {
  if (kind == Kind::Text || kind == Kind::Ident) return Text;
  throw EReadError(u"Invalid property value");
}

TPropValue TPropValue::OfList(std::vector<TPropValue> Items) {
  TPropValue v;
  v.kind = Kind::Set;
  for (const TPropValue& item : Items) {
    switch (item.kind) {
      case Kind::Integer: v.Members.push_back(AsciiToString(std::to_string(item.Integer))); break;
      case Kind::Text:
      case Kind::Ident: v.Members.push_back(item.Text); break;
      // A Float or a nested list adds an empty text, which keeps Members[i] in step with Items[i].
      default: v.Members.emplace_back(); break;
    }
  }
  v.Items = std::move(Items);
  return v;
}

// The position moves on before the caller converts the item, so an item of the wrong kind is used
// up even though its conversion raises.
const TPropValue& TPropListReader::Next() {
  if (FPos >= FList.Items.size()) throw EReadError(u"Invalid property value");
  return FList.Items[FPos++];
}

// The kind matters as well as the spelling: a quoted 'True' is Text and 1 is an Integer, and both
// raise.
bool TPropValue::AsBoolean() const {
  if (kind == Kind::Ident) {
    String u = Upper(Text);
    if (u == u"TRUE") return true;
    if (u == u"FALSE") return false;
  }
  throw EReadError(u"Invalid property value");
}

void RegisterProperty(const TClassMeta& Class, TPropInfo Info) {
  String key = Upper(Info.Name);
  auto& props = Reg().properties[&Class];
  // A key enters the order once. Registering it again replaces the entry but keeps its first
  // place.
  if (!props.count(key)) Reg().order[&Class].push_back(key);
  props[key] = std::move(Info);
}

TPropInfo* FindOwnPropInfo(const TClassMeta& Class, std::u16string_view Name) {
  auto it = Reg().properties.find(&Class);
  if (it == Reg().properties.end()) return nullptr;
  auto p = it->second.find(Upper(Name));
  return p == it->second.end() ? nullptr : &p->second;
}

TPropInfo* RedeclareProperty(const TClassMeta& Class, std::u16string_view Name) {
  if (TPropInfo* own = FindOwnPropInfo(Class, Name)) return own;
  for (const TClassMeta* m = Class.Parent; m; m = m->Parent)
    if (TPropInfo* inherited = FindOwnPropInfo(*m, Name)) {
      // A copy, so that rules set on the new entry leave the ancestor and its other subclasses as
      // they were.
      TPropInfo copy = *inherited;
      RegisterProperty(Class, std::move(copy));
      return FindOwnPropInfo(Class, Name);
    }
  return nullptr;
}

std::vector<const TPropInfo*> PublishedProperties(const TObject* Instance) {
  std::vector<const TClassMeta*> chain;
  for (const TClassMeta* m = Instance ? &Instance->ClassMeta() : nullptr; m; m = m->Parent) chain.push_back(m);
  std::vector<const TPropInfo*> list;
  std::vector<String> keys;
  // The chain was gathered from the subclass upwards, so it is walked backwards. keys and list
  // stay parallel: with A, B in the base and B, C in the subclass, the result is A, the subclass's
  // B, then C.
  for (auto m = chain.rbegin(); m != chain.rend(); ++m) {
    auto order = Reg().order.find(*m);
    if (order == Reg().order.end()) continue;
    for (const String& key : order->second) {
      const TPropInfo* info = &Reg().properties[*m][key];
      auto at = std::find(keys.begin(), keys.end(), key);
      if (at == keys.end()) {
        keys.push_back(key);
        list.push_back(info);
      } else {
        list[at - keys.begin()] = info;
      }
    }
  }
  return list;
}

bool operator==(const TPropValue& A, const TPropValue& B) {
  if (A.kind != B.kind) return false;
  switch (A.kind) {
    case TPropValue::Kind::Integer: return A.Integer == B.Integer;
    case TPropValue::Kind::Float: return A.Float == B.Float;
    case TPropValue::Kind::Text: return A.Text == B.Text;
    case TPropValue::Kind::Ident: return Upper(A.Text) == Upper(B.Text);
    case TPropValue::Kind::Set:
      // Once either side has Items they decide alone, so a non-empty parenthesised list never
      // equals a plain set with the same texts. Plain sets are compared position by position.
      if (!A.Items.empty() || !B.Items.empty()) return A.Items == B.Items;
      if (A.Members.size() != B.Members.size()) return false;
      for (size_t i = 0; i < A.Members.size(); ++i)
        if (Upper(A.Members[i]) != Upper(B.Members[i])) return false;
      return true;
  }
  return false;
}

const TPropInfo* FindPropInfo(const TObject* Instance, std::u16string_view Name) {
  if (!Instance) return nullptr;
  String key = Upper(Name);
  for (const TClassMeta* m = &Instance->ClassMeta(); m; m = m->Parent) {
    auto it = Reg().properties.find(m);
    if (it == Reg().properties.end()) continue;
    auto p = it->second.find(key);
    if (p != it->second.end()) return &p->second;
  }
  return nullptr;
}

bool IsPublishedProp(const TObject* Instance, std::u16string_view Name) { return FindPropInfo(Instance, Name); }

void SetPropValue(TObject* Instance, std::u16string_view Name, const TPropValue& Value) {
  const TPropInfo* info = FindPropInfo(Instance, Name);
  if (!info || !info->Set) throw EReadError(u"Property " + String(Name) + u" does not exist");
  // The resolved argument stays empty, so this path suits plain values; an event gets its handler
  // through BindMethod.
  info->Set(Instance, Value, std::any());
}

std::optional<TPropValue> GetPropValue(const TObject* Instance, std::u16string_view Name) {
  const TPropInfo* info = FindPropInfo(Instance, Name);
  // A property registered without a getter answers nullopt, just like an unknown name.
  if (!info || !info->Get) return std::nullopt;
  return info->Get(Instance);
}

void RegisterClass(const TClassMeta& Class, TComponentFactory Factory) {
  Reg().classes[Upper(AsciiToString(Class.Name))] = std::move(Factory);
}

const TComponentFactory* FindClassFactory(std::u16string_view ClassName) {
  auto it = Reg().classes.find(Upper(ClassName));
  return it == Reg().classes.end() ? nullptr : &it->second;
}

void RegisterMethod(const TClassMeta& Class, const String& Name, TMethodBinder Binder) {
  Reg().methods[&Class][Upper(Name)] = std::move(Binder);
}

const TMethodBinder* FindMethod(const TObject* Root, std::u16string_view Name) {
  if (!Root) return nullptr;
  String key = Upper(Name);
  for (const TClassMeta* m = &Root->ClassMeta(); m; m = m->Parent) {
    auto it = Reg().methods.find(m);
    if (it == Reg().methods.end()) continue;
    auto p = it->second.find(key);
    if (p != it->second.end()) return &p->second;
  }
  return nullptr;
}

bool BindMethod(TComponent* Instance, const TPropInfo& Event, const String& Method, TComponent* Root) {
  const TMethodBinder* binder = FindMethod(Root, Method);
  if (!binder) return false;
  // Set comes before the name is recorded: if the bound event has the wrong type it raises here,
  // and the instance keeps its earlier method name.
  Event.Set(Instance, TPropValue::OfIdent(Method), (*binder)(Root));
  // Handler is asked after Set, so the type stored with the name is that of the handler just
  // bound.
  Instance->SetMethodName(Event.Name, Method, Event.Handler ? Event.Handler(Instance) : nullptr);
  return true;
}

bool SameIdent(std::u16string_view A, std::u16string_view B) { return Upper(A) == Upper(B); }

int EnumValue(const std::vector<const char16_t*>& Names, const String& Ident) {
  String key = Upper(Ident);
  for (size_t i = 0; i < Names.size(); ++i)
    if (Upper(Names[i]) == key) return static_cast<int>(i);
  throw EReadError(u"Invalid property value " + Ident);
}

String EnumName(const std::vector<const char16_t*>& Names, int Value) {
  // The sign is checked before the size, and a value outside the names gives an empty text where
  // EnumValue would raise.
  return Value >= 0 && Value < static_cast<int>(Names.size()) ? String(Names[Value]) : String();
}

}  // namespace wz
