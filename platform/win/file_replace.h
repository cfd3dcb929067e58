#pragma once
#include <string>

namespace wz {

// Replaces a host file's whole content so that readers see the old or the new bytes, never a mix:
// the bytes go to a temporary file beside it that is then renamed over it. While replacing, the
// old file is locked exclusively, which a reader's probe sees as a writer at work. A symbolic
// link is written through; an existing file keeps its permissions. On failure the old file
// stays and `error` holds the errno value.
bool ReplaceFileContents(const std::string& hostPath, const std::string& bytes, int* error = nullptr);

}  // namespace wz
