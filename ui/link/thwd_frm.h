#pragma once
#include "platform/vcl/form.h"

namespace wz {

// The plain form the link system's screens derive from: its form resource "TFMTHWD_FRM" (870 x
// 640, the face colour, 12-pixel "ＭＳ Ｐゴシック") and no code.
class TFMTHWD_FRM : public TForm {
  WZ_CLASS(TFMTHWD_FRM, TForm)
public:
  // Reads the form resources of the class chain up to this class.
  explicit TFMTHWD_FRM(TComponent* AOwner);

protected:
  // For derived forms, which read the resources of their own chain.
  struct NoResources {};
  TFMTHWD_FRM(TComponent* AOwner, NoResources) : TForm(AOwner) {}
};

// Puts the form resources of the screen family into the library's resources and registers what
// the form reader needs of them; called when the library loads, and again harmlessly.
void RegisterLinkFormResources();

}  // namespace wz
