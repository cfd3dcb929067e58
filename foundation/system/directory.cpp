/*
 * Holds one folder as a normalized full path and answers questions about it from that text or from
 * the file system. Both setters normalize the name, but only SetDirName refuses an existing file.
 * The attribute methods go to the disk on each call, so nothing but the path is stored.
 */
#include "foundation/system/directory.h"

#include "foundation/system/file_attributes.h"
#include "foundation/system/process_routines.h"
#include "platform/win/file_system.h"
#include "platform/win/path_mapper.h"

namespace wz {

namespace {

constexpr int kFileWhereFolderExpected = 80;

String FullPath(const String& path) { return path.empty() ? String() : PathMapper::Normalize(path); }

}  // namespace

TssDirectory::TssDirectory(TObject*) {}

void TssDirectory::SetDirName(const String& value) {
  // Cleared first, so a refused value leaves the name empty instead of keeping the old one.
  FDirName.clear();
  if (FileExists(value)) throw CreateInOutError(kFileWhereFolderExpected);
  FDirName = FullPath(value);
}

void TssDirectory::SetRightDirName(const String& dir) { FDirName = FullPath(dir); }

bool TssDirectory::IsExist() const {
  if (FDirName.empty()) return false;
  if (DirectoryExists(FDirName)) return true;
  if (FileExists(FDirName)) throw CreateInOutError(kFileWhereFolderExpected);
  return false;
}

String TssDirectory::ParentName() const {
  if (IsRoot() || FDirName.empty()) return String();
  // Normalize resolves the appended "..", turning C:\A\B into C:\A.
  return FullPath(FDirName + u"\\..");
}

String TssDirectory::RootName() const { return FDirName.size() < 3 ? String() : FDirName.substr(0, 3); }

int32_t TssDirectory::Attribute() const { return int32_t(GetFileAttributesOf(FDirName)); }

void TssDirectory::SetAttribute(int32_t value) {
  uint32_t error = 0;
  // The directory bit is always added, so callers may pass plain attributes and AttributeMinus
  // can't drop it.
  if (!SetFileAttributesOf(FDirName, uint32_t(value) | FILE_ATTRIBUTE_DIRECTORY, &error))
    throw CreateInOutError(int(error));
}

int32_t TssDirectory::AttributePlus(int32_t attr) {
  SetAttribute(Attribute() | attr);
  // Read back, so the caller gets the attributes now in force, not those asked for.
  return Attribute();
}

int32_t TssDirectory::AttributeMinus(int32_t attr) {
  SetAttribute(Attribute() & ~attr);
  return Attribute();
}

}  // namespace wz
