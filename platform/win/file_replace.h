#pragma once
#include <string>

namespace wz {

// How the replaced file's permissions are set.
enum class ReplaceMode {
  Keep,     // an existing file keeps its permissions; a new one gets 0666 less the umask
  Private,  // the file is 0600 afterwards, new or not
};

// Replaces a host file's whole content so that readers see the old or the new bytes, never a mix:
// the bytes go to a temporary file beside it that is then renamed over it. While replacing, the
// old file is locked exclusively, which a reader's probe sees as a writer at work. A symbolic
// link is written through. Temporary files that earlier writers of this file left behind when
// they died are removed. On failure the old file stays and `error` holds the errno value.
bool ReplaceFileContents(const std::string& hostPath, const std::string& bytes, int* error = nullptr,
                         ReplaceMode mode = ReplaceMode::Keep);

// Creates a host folder and its missing parents, each new level 0700 whatever the umask.
bool CreatePrivateFolders(const std::string& hostDir);

}  // namespace wz
