/*
 * Answers colour, size and hook lookups from one shared state that holds the active style and the
 * registered hook factories. With no active style, colours come from the system, sizes are TSize{}
 * and no hook is made. Hooks may be registered before a style is active, since the table is
 * consulted only when CreateHook runs.
 */
#include "platform/vcl/style_service.h"

#include "platform/vcl/win_control.h"

namespace wz {

namespace {

struct StyleState {
  const TCustomStyle* active = nullptr;
  std::map<const TClassMeta*, TStyleHookFactory> hooks;
};

// Built on the first call, so a hook registered during another file's static initialization finds
// the map ready.
StyleState& State() {
  static StyleState state;
  return state;
}

TCustomStyle MakeTestStyle() {
  TCustomStyle s;
  s.Name = u"Test Style";
  s.SystemColors = {{5, 0x202020},  {8, 0xF0F0F0},  {15, 0x303030}, {18, 0xF0F0F0}, {13, 0xC08000},
                    {14, 0xFFFFFF}, {16, 0x181818}, {20, 0x505050}, {2, 0x404040},  {9, 0xFFFFFF}};
  s.ElementSizes = {{u"CaptionHeight", {0, 30}},      {u"BorderWidth", {4, 4}},      {u"CloseButton", {28, 22}},
                    {u"SmallCaptionHeight", {0, 20}}, {u"SmallBorderWidth", {3, 3}}, {u"SmallCloseButton", {18, 14}}};
  return s;
}

}  // namespace

bool TStyleManager::IsCustomStyleActive() { return State().active != nullptr; }
const TCustomStyle* TStyleManager::ActiveStyle() { return State().active; }

uint32_t TStyleManager::GetSystemColor(int Index) {
  if (const TCustomStyle* s = State().active)
    if (auto it = s->SystemColors.find(Index); it != s->SystemColors.end()) return it->second;
  return GetSysColor(Index);
}

TSize TStyleManager::ElementSize(const String& Name) {
  if (const TCustomStyle* s = State().active)
    if (auto it = s->ElementSizes.find(Name); it != s->ElementSizes.end()) return it->second;
  return TSize{};
}

void TStyleManager::RegisterStyleHook(const TClassMeta& ControlClass, TStyleHookFactory Factory) {
  // A second registration for a class replaces the first.
  State().hooks[&ControlClass] = std::move(Factory);
}

void TStyleManager::UnRegisterStyleHook(const TClassMeta& ControlClass) { State().hooks.erase(&ControlClass); }

std::unique_ptr<TStyleHook> TStyleManager::CreateHook(TWinControl* Control) {
  if (!IsCustomStyleActive()) return nullptr;
  // Walks from the control's own class to its ancestors, so the nearest registered class wins,
  // even if its factory returns nullptr.
  for (const TClassMeta* m = &Control->ClassMeta(); m; m = m->Parent)
    if (auto it = State().hooks.find(m); it != State().hooks.end()) return it->second(Control);
  return nullptr;
}

const TCustomStyle& TStyleManager::TestStyle() {
  static const TCustomStyle style = MakeTestStyle();
  return style;
}

void TStyleManager::TEST_InstallTestStyle() { State().active = &TestStyle(); }
void TStyleManager::TEST_RemoveTestStyle() { State().active = nullptr; }

// WindowProc comes first so that a replaced window procedure still sees the message; WndProc
// serves when none is set.
void TStyleHook::CallControl(TMessage& Message) {
  if (FControl->WindowProc)
    FControl->WindowProc(Message);
  else
    FControl->WndProc(Message);
}

void TStyleHook::TrackMouse(const TMessage& Message) {
  // In the VCL a non-zero LParam names a child control that the mouse entered or left, so only the
  // control's own messages count.
  if ((Message.Msg != CM_MOUSEENTER && Message.Msg != CM_MOUSELEAVE) || Message.LParam != 0) return;
  bool in = Message.Msg == CM_MOUSEENTER;
  if (in == FMouseInControl) return;
  FMouseInControl = in;
  FControl->Invalidate();
}

}  // namespace wz
