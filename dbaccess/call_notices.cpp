#include "dbaccess/call_notices.h"

#include <utility>

namespace wz {

namespace {
TCallNotices* gCollector = nullptr;  // the outermost scope of the running call (host thread only)
}

TCallNotices::TCallNotices() : FOutermost(gCollector == nullptr) {
  if (FOutermost) gCollector = this;
}

TCallNotices::~TCallNotices() {
  if (FOutermost) gCollector = nullptr;
}

void TCallNotices::Show() {
  if (!FOutermost) return;
  gCollector = nullptr;  // a notice raised while one is shown is shown at once
  std::vector<std::function<void()>> pending = std::exchange(FPending, {});
  for (auto& show : pending) show();
}

void TCallNotices::Add(std::function<void()> show) {
  if (gCollector != nullptr)
    gCollector->FPending.push_back(std::move(show));
  else
    show();
}

}  // namespace wz
