#pragma once
#include <functional>
#include <string_view>

#include "platform/rtl/string.h"

namespace wz {

// Class name and parent of one class: the part of the platform's class information that the
// system asks for (class-name tests up the class chain).
struct TClassMeta {
  const char* Name;
  const TClassMeta* Parent;
};

// Root of the system's classes. Each class that wants its own name in the chain says so with
// WZ_CLASS(ThisClass, ParentClass) at the top of its body (what follows it is private until the
// next access specifier).
class TObject {
public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;

  static const TClassMeta& StaticClass() {
    static const TClassMeta meta{"TObject", nullptr};
    return meta;
  }
  virtual const TClassMeta& ClassMeta() const { return StaticClass(); }
  String ClassName() const { return AsciiToString(ClassMeta().Name); }
  // True when this class or an ancestor is named `name` (ASCII letters without case).
  bool InheritsFromName(std::u16string_view name) const;
};

// A method called with the object that sends the notification.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Frees an object the way the platform's Free does: nothing for nil.
inline void FreeAndNil(TObject*& object) {
  delete object;
  object = nullptr;
}

}  // namespace wz

#define WZ_CLASS(Self, Parent)                                                 \
public:                                                                        \
  static const ::wz::TClassMeta& StaticClass() {                               \
    static const ::wz::TClassMeta meta{#Self, &Parent::StaticClass()};         \
    return meta;                                                               \
  }                                                                            \
  const ::wz::TClassMeta& ClassMeta() const override { return StaticClass(); } \
                                                                               \
private:
