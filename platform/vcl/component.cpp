/*
 * Maintains the ownership tree of components and spreads the news when one comes or goes. Insert
 * and Remove keep the owner's list and the child's FOwner in step, then call Notification, which
 * passes the event down to owned components. FreeNotification links components regardless of
 * ownership, recording the link on both sides so that either may be destroyed first. The
 * destructor settles those links, then frees the owned components, and leaves its own owner last.
 */
#include "platform/vcl/component.h"

#include <algorithm>

#include "wzeinfo/errors.h"

namespace wz {

namespace {

// Folds only a-z, so "Edit1" matches "EDIT1", while letters outside ASCII must be identical.
bool SameName(const String& a, const String& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

void Erase(std::vector<TComponent*>& list, TComponent* c) {
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

bool IsValidIdent(const String& s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    bool digit = c >= u'0' && c <= u'9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

TComponent::TComponent(TComponent* AOwner) {
  // The owner is notified while only the TComponent part of this object is built, so a
  // Notification override cannot yet rely on its derived type.
  if (AOwner) AOwner->Insert(this);
}

TComponent::~TComponent() {
  FComponentState |= csDestroying;
  // Walks a copy because a Notification override may change the list. The back link goes first, so
  // c no longer lists this object when it is told.
  for (TComponent* c : std::vector<TComponent*>(FFreeNotifies)) {
    Erase(c->FFreeNotifies, this);
    c->Notification(this, TOperation::opRemove);
  }
  FFreeNotifies.clear();
  DestroyComponents();
  if (FOwner) FOwner->Remove(this);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    // Removing before deleting clears the child's FOwner, so its destructor does not call Remove a
    // second time. Taking the back afresh on each pass tolerates list changes made by the child's
    // destructor.
    Remove(last);
    delete last;
  }
}

void TComponent::SetName(const String& NewName) {
  if (NewName == FName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(u"'" + NewName + u"' is not a valid component name");
  if (!NewName.empty() && FOwner) {
    TComponent* other = FOwner->FindComponent(NewName);
    // Finding itself is allowed, so a rename that changes only case, "edit1" to "Edit1", passes.
    if (other && other != this) throw EComponentError(u"A component named " + NewName + u" already exists");
  }
  FName = NewName;
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameName(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::SetComponentState(TComponentState bits, bool on) {
  if (on)
    FComponentState |= bits;
  else
    FComponentState &= static_cast<TComponentState>(~bits);
}

void TComponent::ChangeOwner(TComponent* NewOwner) {
  if (NewOwner == FOwner) return;
  // Insert does not detach from a former owner, so Remove has to come first.
  if (FOwner) FOwner->Remove(this);
  if (NewOwner) NewOwner->Insert(this);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Each side is checked separately, so repeated calls add no duplicates.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
      AComponent->FFreeNotifies.end())
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::Loaded() { FComponentState &= static_cast<TComponentState>(~csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Drops this side of the link only. Once csDestroying is set, the event goes no further down.
  if (Operation == TOperation::opRemove) Erase(FFreeNotifies, AComponent);
  // Owned components hear of their siblings, as the platform broadcasts it.
  if (!IsDestroying())
    for (TComponent* c : std::vector<TComponent*>(FComponents))
      if (c != AComponent) c->Notification(AComponent, Operation);
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::Remove(TComponent* AComponent) {
  Erase(FComponents, AComponent);
  AComponent->FOwner = nullptr;
  // Sent after the list entry and FOwner are cleared, so handlers see the component already
  // detached.
  Notification(AComponent, TOperation::opRemove);
}

void TComponent::DefineProperties(TPropertyWriter&) const {}

bool TComponent::ReadProperty(const String&, const TPropValue&) { return false; }

void TComponent::SetMethodName(const String& Event, const String& Method, const std::type_info* Handler) {
  auto same = [&](const TBoundMethod& m) { return SameName(m.Event, Event); };
  // Any earlier binding of the event goes first, keeping at most one per event; a null Handler
  // therefore just unbinds.
  FMethods.erase(std::remove_if(FMethods.begin(), FMethods.end(), same), FMethods.end());
  if (Handler) FMethods.push_back({Event, Method, Handler});
}

String TComponent::MethodName(std::u16string_view Event, const std::type_info* Handler) const {
  // Compares the type_info objects, not their addresses, as one type may have several.
  for (const TBoundMethod& m : FMethods)
    if (SameName(m.Event, String(Event))) return Handler && *Handler == *m.Handler ? m.Method : String();
  return String();
}

}  // namespace wz
