#include "platform/vcl/properties.h"

#include <map>

#include "wzeinfo/errors.h"

namespace wz {

namespace {

String Upper(std::u16string_view s) {
  String out(s);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

struct Registry {
  std::map<const TClassMeta*, std::map<String, TPropInfo>> properties;
  std::map<String, TComponentFactory> classes;
  std::map<const TClassMeta*, std::map<String, TMethodBinder>> methods;
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

}  // namespace

int64_t TPropValue::AsInteger() const {
  if (kind == Kind::Integer) return Integer;
  if (kind == Kind::Float) return static_cast<int64_t>(Float);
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
      default: v.Members.emplace_back(); break;
    }
  }
  v.Items = std::move(Items);
  return v;
}

const TPropValue& TPropListReader::Next() {
  if (FPos >= FList.Items.size()) throw EReadError(u"Invalid property value");
  return FList.Items[FPos++];
}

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
  Reg().properties[&Class][key] = std::move(Info);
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
  info->Set(Instance, Value, std::any());
}

std::optional<TPropValue> GetPropValue(const TObject* Instance, std::u16string_view Name) {
  const TPropInfo* info = FindPropInfo(Instance, Name);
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

bool SameIdent(std::u16string_view A, std::u16string_view B) { return Upper(A) == Upper(B); }

int EnumValue(const std::vector<const char16_t*>& Names, const String& Ident) {
  String key = Upper(Ident);
  for (size_t i = 0; i < Names.size(); ++i)
    if (Upper(Names[i]) == key) return static_cast<int>(i);
  throw EReadError(u"Invalid property value " + Ident);
}

String EnumName(const std::vector<const char16_t*>& Names, int Value) {
  return Value >= 0 && Value < static_cast<int>(Names.size()) ? String(Names[Value]) : String();
}

}  // namespace wz
