#pragma once
#include <string>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// The suite's lock on a file shared between programs: a companion lock file (the guarded file's
// name with the extension "._@#") held open and locked while a program works on the guarded
// file. The lock is the open, locked file, not its existence.
class TssFileLock : public TObject {
  WZ_CLASS(TssFileLock, TObject)
public:
  explicit TssFileLock(const String& fileName);
  ~TssFileLock() override;
  TssFileLock(const TssFileLock&) = delete;
  TssFileLock& operator=(const TssFileLock&) = delete;

  // True when a writer keeps the guarded file for longer than the tries allow.
  bool isOccupied();
  bool Lock();
  void UnLock();
  bool IsLocked();
  // The same for another guarded file; text settings replace the tries and the wait first.
  bool Lock(const String& fileName, const String& waitingTime, const String& retryCount);
  void UnLock(const String& fileName);
  bool IsLocked(const String& fileName);

  const String& FileName() const { return FFileName; }
  int32_t WaitingTime() const { return FWaitingTime; }
  void SetWaitingTime(int32_t value) { FWaitingTime = value; }
  int32_t RetryCount() const { return FRetryCount; }
  void SetRetryCount(int32_t value) { FRetryCount = value; }
  bool Held() const { return FFHdl >= 0; }

  static String LockFileName(const String& fileName);
  // Whether a writer holds the guarded file at this moment.
  static bool InUseByWriter(const String& fileName);

private:
  bool LockFile(const String& fileName);
  bool Occupied(const String& fileName);

  String FFileName;
  int32_t FWaitingTime = 200;
  int32_t FRetryCount = 30;
  int FFHdl = -1;
  std::string FHeldPath;
};

}  // namespace wz
