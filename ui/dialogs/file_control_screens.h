#pragma once
#include "foundation/system/file_control_ui.h"

namespace wz {

// The file control's dialogs and progress form on the window layer: the drive dialog as the
// in-house message dialog, the progress form as TfmFileControl owned by the application.
class TssFileControlScreens : public TssFileControlUi {
public:
  bool AskDriveRetry(TComponent* owner, const String& message) override;
  std::unique_ptr<TssFileControlProgress> ShowProgress(TComponent* owner, const TssFCDialog& settings,
                                                       bool isCopy) override;

  // Registers the one instance with the file control; the library's start-up calls it.
  static void Register();
  static void Unregister();
};

}  // namespace wz
