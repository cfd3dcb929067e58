#pragma once

namespace wz {

// While a dialog waits for a person, this process keeps no database file attached and leaves the
// suite's database gate (see DatabaseAttachments::LetGo), so that the suite's other programs go on
// working meanwhile instead of waiting for the answer and failing after their wait. Taken right
// before the dialog, on the thread that makes the calls; the first statement after it attaches
// again, waiting its turn with the other processes.
//
// REQUIRES no open transaction: the construction raises EDatabaseError, before anything is let go
// or shown, when one is open (a write call ends its transaction first: TDMWZInfo_StaffProc's
// AskOutsideWriteCall, TCallNotices). A DatabaseWriteLock still held keeps the gate: leave it
// first.
//
//   {
//     DatabaseHandsOff handsOff;  // nothing attached, the gate free
//     box.Execute();              // the person answers
//   }
//   query.Open();                 // takes the gate again
class DatabaseHandsOff {
public:
  DatabaseHandsOff();
  ~DatabaseHandsOff();
  DatabaseHandsOff(const DatabaseHandsOff&) = delete;
  DatabaseHandsOff& operator=(const DatabaseHandsOff&) = delete;

  // Whether a dialog of this thread is waiting for a person now.
  static bool Waiting();
};

}  // namespace wz
