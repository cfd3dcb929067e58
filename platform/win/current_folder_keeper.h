#pragma once
// Code that reads files from the current folder changes it for a moment; the keeper puts the
// caller's folder back on every path, exceptions included.
#include "platform/rtl/string.h"
#include "platform/win/path_mapper.h"

namespace wz {

class TCurrentFolderKeeper {
public:
  TCurrentFolderKeeper() : FSaved(PathMapper::CurrentFolder()) {}
  ~TCurrentFolderKeeper() { PathMapper::SetCurrentFolder(FSaved); }
  TCurrentFolderKeeper(const TCurrentFolderKeeper&) = delete;
  TCurrentFolderKeeper& operator=(const TCurrentFolderKeeper&) = delete;

private:
  String FSaved;
};

}  // namespace wz
