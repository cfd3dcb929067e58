#include "ui/forms/adjust_form_pos.h"

#include <algorithm>
#include <vector>

#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

namespace wz {

namespace {

constexpr int kCorner = 150;

// Both ends inclusive, on the monitor's whole area.
bool OnMonitor(const TMonitor& m, int x, int y) {
  return m.Left() <= x && x <= m.Left() + m.Width() && m.Top() <= y && y <= m.Top() + m.Height();
}

bool OnAnyMonitor(const std::vector<TMonitor>& monitors, int x, int y) {
  return std::any_of(monitors.begin(), monitors.end(), [&](const TMonitor& m) { return OnMonitor(m, x, y); });
}

bool Visible(const std::vector<TMonitor>& monitors, int l, int t, int r, int b) {
  return OnAnyMonitor(monitors, l, t) && OnAnyMonitor(monitors, r, t) && OnAnyMonitor(monitors, l, b) &&
         OnAnyMonitor(monitors, r, b);
}

}  // namespace

void AdjustFormPos(TCustomForm* AForm, TCustomForm* ARefForm) {
  std::vector<TMonitor> monitors = Screen().Monitors();
  if (monitors.empty() || AForm->WindowState() == TWindowState::wsMaximized) return;
  int l = AForm->Left(), t = AForm->Top(), w = AForm->Width();
  if (Visible(monitors, l, t, l + kCorner, t + kCorner) || Visible(monitors, l + w - kCorner, t, l + w, t + kCorner))
    return;
  const TMonitor* target = nullptr;
  if (ARefForm && ARefForm != AForm) {
    for (const TMonitor& m : monitors)
      if (OnMonitor(m, ARefForm->Left(), ARefForm->Top())) {
        target = &m;
        break;
      }
    if (!target)
      for (const TMonitor& m : monitors)
        if (OnMonitor(m, ARefForm->Left() + ARefForm->Width(), ARefForm->Top())) {
          target = &m;
          break;
        }
  }
  if (!target) target = &monitors.front();
  int top = std::max(target->Top() + (target->Height() - AForm->Height()) / 2, target->Top());
  int left = std::max(target->Left() + (target->Width() - AForm->Width()) / 2, target->Left());
  AForm->SetBounds(left, top, AForm->Width(), AForm->Height());
}

}  // namespace wz
