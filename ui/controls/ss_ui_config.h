#pragma once
#include "platform/vcl/vcl_types.h"

namespace wz {

// The process-wide settings of the in-house controls: the background colour of an editable edit
// while it has the focus. Controls read it each time they take the focus, so a change shows at the
// next focus change; nothing is notified.
class TssUIConfig {
public:
  virtual ~TssUIConfig() = default;

  // The one instance, made on first use and freed when the library unloads.
  static TssUIConfig& GetInstance();

  virtual TColor GetActiveEditBackColor() const { return FActiveEditBackColor; }
  virtual void SetActiveEditBackColor(TColor Value);
  virtual TColor GetDefaultActiveEditBackColor() const { return kDefaultActiveEditBackColor; }

  TColor ActiveEditBackColor() const { return GetActiveEditBackColor(); }
  TColor DefaultActiveEditBackColor() const { return GetDefaultActiveEditBackColor(); }

  // Pale yellow: red $FF, green $FF, blue $AA in the blue-green-red order of a TColor.
  static constexpr TColor kDefaultActiveEditBackColor = 0x00AAFFFF;

private:
  TColor FActiveEditBackColor = kDefaultActiveEditBackColor;
};

}  // namespace wz
