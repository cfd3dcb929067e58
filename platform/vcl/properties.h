#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

class TComponent;
class TCollection;

// A value of a published property as a form file spells it: a number, a text, an identifier (an
// enumeration value, a Boolean, a method or a component name), or a set of identifiers.
struct TPropValue {
  enum class Kind { Integer, Float, Text, Ident, Set };
  Kind kind = Kind::Integer;
  int64_t Integer = 0;
  double Float = 0;
  String Text;                    // Text, and the name of an Ident
  std::vector<String> Members;    // Set; the texts of a list's items
  std::vector<TPropValue> Items;  // a list in parentheses, each item with its kind

  static TPropValue OfInt(int64_t v) { return TPropValue{Kind::Integer, v, 0, {}, {}, {}}; }
  static TPropValue OfText(const String& v) { return TPropValue{Kind::Text, 0, 0, v, {}, {}}; }
  static TPropValue OfIdent(const String& v) { return TPropValue{Kind::Ident, 0, 0, v, {}, {}}; }
  static TPropValue OfSet(std::vector<String> v) { return TPropValue{Kind::Set, 0, 0, {}, std::move(v), {}}; }
  // A list in parentheses ("(64 80 'psSolid')"); Members get the items' texts, so that a list of
  // strings also reads as one.
  static TPropValue OfList(std::vector<TPropValue> Items);
  // Identifiers and set members compare without case.
  friend bool operator==(const TPropValue& A, const TPropValue& B);
  // The value as a number (Integer, Float truncated); raises EReadError for another kind.
  int64_t AsInteger() const;
  String AsText() const;
  bool AsBoolean() const;  // the identifiers True and False
};

// Reads the items of a list value one after the other; raises EReadError "Invalid property
// value" past the end or for an item of the wrong kind.
class TPropListReader {
public:
  explicit TPropListReader(const TPropValue& List) : FList(List) {}
  int64_t Integer() { return Next().AsInteger(); }
  String Text() { return Next().AsText(); }
  bool AtEnd() const { return FPos >= FList.Items.size(); }

private:
  const TPropValue& Next();
  const TPropValue& FList;
  size_t FPos = 0;
};

// What the form reader and the callers that look properties up by name need of a class: setters
// (and getters where asked) of its published properties, keyed by name without case; nested
// properties are named with their path ("Font.Name"). Lookups walk up the class chain.
struct TPropInfo {
  String Name;
  // Component references and methods are resolved by the reader and arrive as the object (a
  // TComponent*) or the bound event (std::any) in the `resolved` argument.
  // Collections are read item by item into the list that `Items` gives (see TCollection).
  enum class Kind { Value, Component, Method, Collection } kind = Kind::Value;
  std::function<void(TObject* Instance, const TPropValue& Value, const std::any& Resolved)> Set;
  std::function<TPropValue(const TObject* Instance)> Get;
  // What the form writer keeps of the property: nothing while Stored says false, nothing while
  // the value is the default; else the value.
  std::function<bool(const TObject* Instance)> Stored;
  std::optional<TPropValue> Default;
  // Events: the type of the handler assigned now, nullptr while none is. The writer writes a
  // method name back only while the event still holds the handler bound by that name.
  std::function<const std::type_info*(const TObject* Instance)> Handler;
  // Component references: the component referred to now, or nullptr.
  std::function<TComponent*(const TObject* Instance)> Reference;
  // Collections: the instance's list.
  std::function<TCollection*(const TObject* Instance)> Items;
};

void RegisterProperty(const TClassMeta& Class, TPropInfo Info);
// The registered property of that class itself (not of its ancestors), for adding the stored
// rules after registration; nullptr when none.
TPropInfo* FindOwnPropInfo(const TClassMeta& Class, std::u16string_view Name);
// The class's own entry of a property, made as a copy of the nearest ancestor's when the class
// has none, so that a class can give an inherited property stored rules of its own; nullptr when
// no class of the chain registers it.
TPropInfo* RedeclareProperty(const TClassMeta& Class, std::u16string_view Name);
// The published properties of the instance's class chain, base class first, each class's in
// the order of registration; a property a subclass registers again replaces the base's.
std::vector<const TPropInfo*> PublishedProperties(const TObject* Instance);
const TPropInfo* FindPropInfo(const TObject* Instance, std::u16string_view Name);
bool IsPublishedProp(const TObject* Instance, std::u16string_view Name);
// Raises EReadError "Property X does not exist" or for a value of the wrong kind.
void SetPropValue(TObject* Instance, std::u16string_view Name, const TPropValue& Value);
std::optional<TPropValue> GetPropValue(const TObject* Instance, std::u16string_view Name);

// Classes the form reader makes by name.
using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;
void RegisterClass(const TClassMeta& Class, TComponentFactory Factory);
const TComponentFactory* FindClassFactory(std::u16string_view ClassName);

// Methods that form files name as event handlers, per class of the root (the form): the binder
// gives the event object (a TNotifyEvent, TKeyEvent, ...) bound to that root.
using TMethodBinder = std::function<std::any(TComponent* Root)>;
void RegisterMethod(const TClassMeta& Class, const String& Name, TMethodBinder Binder);
const TMethodBinder* FindMethod(const TObject* Root, std::u16string_view Name);
// Binds the root's method of that name to the instance's event and keeps the name for the form
// writer; false when the root has no such method. Raises std::bad_any_cast for a method that
// does not fit the event.
bool BindMethod(TComponent* Instance, const TPropInfo& Event, const String& Method, TComponent* Root);

// Identifiers compare without case (ASCII letters).
bool SameIdent(std::u16string_view A, std::u16string_view B);

// A property set on a component from an enumeration: its identifiers in order of value.
int EnumValue(const std::vector<const char16_t*>& Names, const String& Ident);
String EnumName(const std::vector<const char16_t*>& Names, int Value);

}  // namespace wz
