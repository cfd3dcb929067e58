#pragma once
#include <functional>
#include <map>
#include <memory>

#include "platform/rtl/object.h"
#include "platform/vcl/gdi.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/vcl_types.h"

namespace wz {

class TWinControl;

// A custom style as data: the colours it gives the system colours (COLOR_ indexes) and the sizes
// of its elements by name ("CaptionHeight", "BorderWidth", "CloseButton", ...).
struct TCustomStyle {
  String Name;
  std::map<int, uint32_t> SystemColors;  // $00BBGGRR
  std::map<String, TSize> ElementSizes;
};

// Sees a styled control's messages before the control does while a custom style is active.
class TStyleHook {
public:
  explicit TStyleHook(TWinControl* Control) : FControl(Control) {}
  virtual ~TStyleHook() = default;
  // True when the hook handled the message and the control must not see it.
  virtual bool HandleMessage(TMessage& Message) = 0;
  // The mouse is over the control: kept from the control's CM_MOUSEENTER and CM_MOUSELEAVE, which
  // repaint it, so that a hook can draw the hot state.
  bool MouseInControl() const { return FMouseInControl; }
  void TrackMouse(const TMessage& Message);

protected:
  // The control's own handling of the message (its window procedure, which ends in the window's
  // default one), for a hook that adds to it.
  void CallControl(TMessage& Message);

  TWinControl* FControl;
  bool FMouseInControl = false;
};

using TStyleHookFactory = std::function<std::unique_ptr<TStyleHook>(TWinControl* Control)>;

// The style service. No style files: the system style is always active unless a test installs
// the one test style. Hooks are registered by control class and found up the class chain.
class TStyleManager {
public:
  static bool IsCustomStyleActive();
  // The active custom style, nullptr for the system style.
  static const TCustomStyle* ActiveStyle();
  // The colour the active style gives a system colour (itself for the system style).
  static uint32_t GetSystemColor(int Index);
  static TSize ElementSize(const String& Name);

  static void RegisterStyleHook(const TClassMeta& ControlClass, TStyleHookFactory Factory);
  static void UnRegisterStyleHook(const TClassMeta& ControlClass);
  // The hook for a control of that class while a custom style is active, else nullptr.
  static std::unique_ptr<TStyleHook> CreateHook(TWinControl* Control);

  // The test style: dark colours, a 30-pixel caption and 4-pixel borders (20 and 3 on tool windows).
  static void TEST_InstallTestStyle();
  static void TEST_RemoveTestStyle();
  static const TCustomStyle& TestStyle();
};

}  // namespace wz
