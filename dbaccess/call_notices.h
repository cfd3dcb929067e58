#pragma once
#include <functional>
#include <vector>

namespace wz {

// Dialogs that only tell the person something (an OK box) and that a call raises while it works:
// they wait until the call has committed and so need not hold the database while the person reads
// them (each dialog lets go itself, see DatabaseHandsOff). The outermost TCallNotices of a call
// collects them; Show presents them in the order raised; a call that fails before Show presents
// none (what they would tell did not happen). Nested scopes join the outermost.
//
//   TCallNotices notices;
//   bool ok = RunWriteCall(...);  // inside: TCallNotices::Add([] { ShowUpdatedBox(); });
//   notices.Show();               // committed: now the person is told
class TCallNotices {
public:
  TCallNotices();
  ~TCallNotices();
  TCallNotices(const TCallNotices&) = delete;
  TCallNotices& operator=(const TCallNotices&) = delete;

  // The outermost scope shows what was collected and empties it; a nested one leaves it to that.
  void Show();
  // Kept for the outermost scope of the running call; shown at once when no call collects.
  static void Add(std::function<void()> show);

private:
  bool FOutermost;
  std::vector<std::function<void()>> FPending;
};

}  // namespace wz
