/*
 * Lets go of the attachments before counting the wait per thread, so a throwing LetGo() leaves the
 * count unchanged.
 */
#include "platform/data/database_hands_off.h"

#include "platform/data/database_attachments.h"

namespace wz {

namespace {
thread_local int tWaiting = 0;
}

DatabaseHandsOff::DatabaseHandsOff() {
  DatabaseAttachments::LetGo();
  ++tWaiting;
}

DatabaseHandsOff::~DatabaseHandsOff() { --tWaiting; }

bool DatabaseHandsOff::Waiting() { return tWaiting > 0; }

}  // namespace wz
