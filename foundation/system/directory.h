#pragma once
#include <cstdint>

#include "platform/rtl/object.h"
#include "platform/rtl/string.h"

namespace wz {

// One folder by its full path, without a trailing "\" except on a root such as "C:\".
class TssDirectory : public TObject {
  WZ_CLASS(TssDirectory, TObject)
public:
  explicit TssDirectory(TObject* owner = nullptr);

  const String& DirName() const { return FDirName; }
  // A file of that name raises the I/O error 80.
  void SetDirName(const String& value);
  void SetRightDirName(const String& dir);  // the full path, untested

  bool IsExist() const;  // a file of that name raises the I/O error 80
  bool IsRoot() const { return FDirName.size() == 3; }
  String ParentName() const;
  String RootName() const;
  int32_t Attribute() const;         // -1 when missing
  void SetAttribute(int32_t value);  // a failure raises the I/O error of the change
  int32_t AttributePlus(int32_t attr);
  int32_t AttributeMinus(int32_t attr);

private:
  String FDirName;
};

}  // namespace wz
