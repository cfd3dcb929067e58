#pragma once
// What the vault stand-in takes from where it runs: its own folder, its settings file, the
// mapping of the suite's Windows-form paths to host folders, and UTF-16 text at its entry points.
#include <cstdint>
#include <optional>
#include <string>

namespace vornrv {

// Host folder of this library, with a trailing "/".
std::string LibraryFolder();

// "VORNRV.ini" beside the library, read afresh on every call so that a test may change it:
//   [Centre] Folder=<Windows-form or host folder of the data centre>
//   [Fail]   <entry point>=<code the entry point returns instead of doing its work>
//   [Guid]   Length=<characters of a new key GUID, 32 unless set>
// Names of sections and keys are compared without case; ";" starts a comment line.
std::optional<std::string> Setting(const std::string& section, const std::string& key);
// The code [Fail] gives the entry point, or 0.
int32_t FailureCode(const char* entryPoint);

// A Windows-form path ("C:\VOR\DB\001", "Z:\tmp", "\\server\share\x") or a host path to a host
// path. Drive folders lie in the suite root of the library's own location (".../drive_c/..."), or
// else in $WZ_SUITE_ROOT (or "$HOME/.wzsuite"); existing components match without case.
std::string ToHostPath(const std::string& windowsPath);

// Text at the entry points: zero-terminated UTF-16, a null pointer being the empty text.
std::string ToUtf8(const char16_t* text);

}  // namespace vornrv
