#pragma once
#include "platform/rtl/object.h"
#include "platform/rtl/string.h"
#include "wzeinfo/errors.h"

namespace wz {

// Where a recycled file goes: a time-stamped folder below "Recycle" on the destination, or beside
// the suite's bin folder on the source's drive, keeping the source's folders below it.
class ssVORTrashPath : public TObject {
  WZ_CLASS(ssVORTrashPath, TObject)
public:
  const String& RecycleRootPath() const { return FRecycleRootPath; }
  const String& RecyclePath() const { return FRecyclePath; }
  const String& RecycleDeletePath() const { return FRecycleDeletePath; }

  // Raises ETrashException with the code of the failed check.
  virtual void SetPath(const String& sSrc, const String& sDst);

  virtual bool IsSourceSet() const { return !FsSrc.empty(); }
  virtual bool IsUNCPath(const String& path) const;
  virtual String FirstChar(const String& path) const;
  virtual String SecondChar(const String& path) const;
  virtual String GetStamp() const;  // "yyyymmddhhnn" of now
  virtual String GetDirPart(const String& path) const;
  virtual String RemoveDrive(const String& path) const;
  virtual String GetRelativePart(const String& src, const String& dst) const;
  virtual void MakePaths(const String& src, const String& dst);
  virtual String RemoveWildcards(const String& path) const;

private:
  String FsSrc, FsDst, FRecycleRootPath, FRecyclePath, FRecycleDeletePath;
};

}  // namespace wz
