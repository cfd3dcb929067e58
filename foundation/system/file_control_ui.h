#pragma once
#include <memory>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

class TComponent;

// Settings of the file control's progress form.
class TssFCDialog : public TObject {
  WZ_CLASS(TssFCDialog, TObject)
public:
  String Title;    // the form's caption
  String Caption;  // the text above the animation
  bool ScreenCenter = true;
  int32_t Top = 0;  // with ScreenCenter false: added to the owner form's place
  int32_t Left = 0;

  void Assign(const TssFCDialog& source);
};

// The progress form while it is shown; freeing it closes the form.
class TssFileControlProgress {
public:
  virtual ~TssFileControlProgress() = default;
  virtual void Hide() = 0;
};

// What the file control shows on screen. The control lives below the user-interface layer, which
// implements this and registers it when the library starts.
class TssFileControlUi {
public:
  virtual ~TssFileControlUi() = default;
  // The drive dialog (title "確認", Retry and Cancel, Retry the default): true for Retry.
  virtual bool AskDriveRetry(TComponent* owner, const String& message) = 0;
  // Makes, places and shows the progress form with the copy or the delete animation.
  virtual std::unique_ptr<TssFileControlProgress> ShowProgress(TComponent* owner, const TssFCDialog& settings,
                                                               bool isCopy) = 0;
};

// The registered implementation, or nullptr: then drive dialogs answer Cancel and no progress form
// shows. The caller keeps ownership.
void SetFileControlUi(TssFileControlUi* ui);
TssFileControlUi* GetFileControlUi();

}  // namespace wz
