#pragma once
#include "platform/vcl/form.h"

namespace wz {

// A form of the kind the library shows: texts, edits (one for a password), push buttons (the
// default one, a disabled one) and a turned caption, so that one picture shows what the window
// layer draws.
class TSampleForm : public TForm {
  WZ_CLASS(TSampleForm, TForm)
public:
  explicit TSampleForm(TComponent* AOwner);
};

// A form of the given size with Count controls in a grid (labels, edits and buttons in turn).
std::unique_ptr<TForm> MakeGridForm(int Width, int Height, int Count);

}  // namespace wz
