#pragma once
#include <utility>

namespace wz {

// Gives a variable a value for the rest of a scope, however the scope is left (an exception
// included), the way a re-entry flag or a handler taken out for one call must come back:
//
//   void TGrid::UpdateScrollRange() {
//     if (FUpdatingScrollRange) return;
//     ScopedValue updating(FUpdatingScrollRange, true);  // false again on return
//     ...
//   }
//
// With two values the variable takes After at the end instead of the value it had: for flags the
// original code clears (or sets) on the way out whatever they were on the way in.
template <typename T>
class ScopedValue {
public:
  ScopedValue(T& Var, T During) : FVar(Var), FAfter(std::exchange(Var, std::move(During))) {}
  ScopedValue(T& Var, T During, T After) : FVar(Var), FAfter(std::move(After)) { FVar = std::move(During); }
  ~ScopedValue() { FVar = std::move(FAfter); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

private:
  T& FVar;
  T FAfter;  // what FVar takes at the end of the scope
};

}  // namespace wz
