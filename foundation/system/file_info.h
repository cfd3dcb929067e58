#pragma once
#include <cstdint>

#include "platform/rtl/datetime.h"
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// 100-nanosecond intervals since 1601-01-01 UTC, as Windows counts file times.
using FILETIME = uint64_t;

// UTC file time to local date-time, and back; false when the value can't be a file time.
TDateTime FileTimeToDateTime(FILETIME fileTime);
bool DateTimeToFileTime(FILETIME& fileTime, TDateTime value);

// The attributes, times and size of one file, read when the name is set.
class TssFileInfo : public TObject {
  WZ_CLASS(TssFileInfo, TObject)
public:
  explicit TssFileInfo(TObject* owner = nullptr);

  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value);
  bool IsOK() const { return FIsOK; }

  int32_t Attribute() const;  // -1 when not OK
  void SetAttribute(int32_t value);
  TDateTime CreationTime() const;  // -1 when not OK
  TDateTime LastAccessTime() const;
  TDateTime LastWriteTime() const;
  void SetLastWriteTime(TDateTime value);
  int64_t FileSize() const { return FFileSize; }  // of the last successful read

  int32_t AttributePlus(int32_t attr);
  int32_t AttributeMinus(int32_t attr);

private:
  void Read();

  String FFileName;
  bool FIsOK = false;
  uint32_t FAttributes = 0;
  FILETIME FCreationTime = 0;
  FILETIME FLastAccessTime = 0;
  FILETIME FLastWriteTime = 0;
  int64_t FFileSize = 0;
};

}  // namespace wz
