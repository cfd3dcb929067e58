#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

struct TPropValue;
class TPropertyWriter;

// A name that a component may have and a form file may spell bare: a letter or "_", then
// letters, digits and "_".
bool IsValidIdent(const String& s);

enum class TOperation { opInsert, opRemove };

// ComponentState bits.
using TComponentState = uint16_t;
inline constexpr TComponentState csLoading = 0x01;
inline constexpr TComponentState csReading = 0x02;
inline constexpr TComponentState csDestroying = 0x08;
inline constexpr TComponentState csDesigning = 0x10;

// A component owns the components created with it as owner and frees them when it is freed.
// Components in Components() are in creation order. Names are unique among the components of one
// owner (without case); an empty name is allowed any number of times.
class TComponent : public TObject {
  WZ_CLASS(TComponent, TObject)
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const String& Name() const { return FName; }
  // Raises EComponentError for a name that is not an identifier or is taken by a sibling.
  virtual void SetName(const String& NewName);
  intptr_t Tag = 0;

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(Index); }
  // Index in the owner's list, -1 without owner.
  int ComponentIndex() const;
  // The owned component of that name (without case), or nullptr.
  TComponent* FindComponent(const String& AName) const;

  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return (FComponentState & csLoading) != 0; }
  bool IsDestroying() const { return (FComponentState & csDestroying) != 0; }
  void SetComponentState(TComponentState bits, bool on);

  // Moves this component to another owner (or none).
  void ChangeOwner(TComponent* NewOwner);
  // Asks to be told (Notification opRemove) when AComponent goes, although not its owner.
  void FreeNotification(TComponent* AComponent);

  // Called by the form reader after every property of the component and its owned ones is read.
  virtual void Loaded();
  // The properties a component keeps in form files beyond its published ones (its grids' extents,
  // say): written in that order, read back by name; false for a name it does not define.
  virtual void DefineProperties(TPropertyWriter& Writer) const;
  virtual bool ReadProperty(const String& Name, const TPropValue& Value);

  // The root's method bound by name to one of this component's events, with the type of the
  // handler it gave: the writer names the method again only while the event holds that handler.
  void SetMethodName(const String& Event, const String& Method, const std::type_info* Handler);
  // The name of the method bound to that event, empty when the handler is another (or none).
  String MethodName(std::u16string_view Event, const std::type_info* Handler) const;

protected:
  // Told when a component is inserted into or removed from this owner, and when a component this
  // one asked FreeNotification of is destroyed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Frees the owned components, last created first. The destructors of windows call it before
  // their own fields go, so owned components still see a whole owner.
  void DestroyComponents();

private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  String FName;
  std::vector<TComponent*> FComponents;    // owned, creation order
  std::vector<TComponent*> FFreeNotifies;  // both directions of FreeNotification
  struct TBoundMethod {
    String Event, Method;
    const std::type_info* Handler;
  };
  std::vector<TBoundMethod> FMethods;
  TComponentState FComponentState = 0;
};

}  // namespace wz
