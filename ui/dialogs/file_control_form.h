#pragma once
#include "platform/vcl/form.h"
#include "ui/controls/ss_label.h"

namespace wz {

class TssAnimate;

// The file control's small stay-on-top progress form: a centred caption over the copy or the
// delete animation, which runs while the form is visible.
class TfmFileControl : public TForm {
  WZ_CLASS(TfmFileControl, TForm)
public:
  explicit TfmFileControl(TComponent* AOwner);

  TssLabel* lblCaption;
  TssAnimate* ani;

  const String& CaptionStr() const { return FCaptionStr; }
  // With a text the animation moves below the label and the form grows to hold both.
  void SetCaptionStr(const String& Value);
  bool isCopy() const { return bIsCopy; }
  // The copy animation for true, the delete animation for false, centred across the form.
  void SetisCopy(bool Value);

  void FormCreate(TObject* Sender);
  void FormShowHide(TObject* Sender);

private:
  bool bIsCopy = true;
  String FCaptionStr;
};

}  // namespace wz
