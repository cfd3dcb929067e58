#pragma once
#include <memory>

#include "platform/vcl/form.h"

namespace wz {

// A new control owned and shown by Parent, at the given bounds (with the caption, where given).
template <typename T>
T* Place(TWinControl* Parent, int Left, int Top, int Width, int Height) {
  auto* c = new T(Parent);
  c->SetParent(Parent);
  c->SetBounds(Left, Top, Width, Height);
  return c;
}
template <typename T>
T* Place(TWinControl* Parent, int Left, int Top, int Width, int Height, const String& Caption) {
  T* c = Place<T>(Parent, Left, Top, Width, Height);
  c->SetCaption(Caption);
  return c;
}

// The pages uishow draws, each a sample form made by its own file; main.cpp lists them.
std::unique_ptr<TForm> MakeSamplePage();
std::unique_ptr<TForm> MakeEditsPage();
std::unique_ptr<TForm> MakeZoomPage();
std::unique_ptr<TForm> MakeControlsPage();
std::unique_ptr<TForm> MakeGridsPage();
std::unique_ptr<TForm> MakeDbGridPage();
std::unique_ptr<TForm> MakePickListPage();
std::unique_ptr<TForm> MakeMsgDlgPage();
std::unique_ptr<TForm> MakeLinkPage();
std::unique_ptr<TForm> MakeScrollPage();
std::unique_ptr<TForm> MakeTabsPage();

}  // namespace wz
