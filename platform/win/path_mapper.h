#pragma once
#include <string>
#include <vector>

#include "platform/rtl/string.h"

namespace wz {

// The one place where the system's Windows-form paths meet the host file system.
//
// Drive letters map to folders of a configurable suite root ("<root>/drive_c" for "C:\"),
// UNC paths to "<root>/unc/<server>/<share>", and the reserved drive "Z:\" to the host's "/".
// Existing components are matched without regard to case; missing ones keep the spelling given.
// A path that starts with a single "/" is a host path and passes through unchanged.
//
// The process-wide current folder lives here too; nothing in the library calls chdir.
class PathMapper {
public:
  static constexpr Char kHostDrive = u'Z';

  // Suite root as a host folder. Default: $WZ_SUITE_ROOT; else "$HOME/.wzsuite" when that folder
  // exists; else "$XDG_DATA_HOME/wzsuite", or "$HOME/.local/share/wzsuite". Raises ESuiteRootError
  // when neither HOME nor XDG_DATA_HOME is an absolute folder (as do ToHost and DriveFolder of a
  // path under the root). Setting it creates the root with its system drive folder and resets
  // per-drive overrides.
  static void SetSuiteRoot(const std::string& hostFolder);
  static std::string SuiteRoot();
  // Forgets the root, so that the next use takes the default again.
  static void TEST_ForgetSuiteRoot();

  // Maps one drive letter to a host folder of its own choosing (an empty folder restores the default).
  static void SetDriveFolder(Char drive, const std::string& hostFolder);
  static std::string DriveFolder(Char drive);
  // Drive letters whose folders exist, in order, the host drive included.
  static std::vector<Char> Drives();

  // Absolute Windows form: "\" separators ("/" accepted), "." and ".." resolved, relative paths taken
  // from the current folder, no trailing "\" except on a drive root ("C:\"). Host paths pass through.
  static String Normalize(const String& path);
  static bool IsHostPath(const String& path);

  // Windows form to host path (UTF-8). Only existing components are matched case-insensitively.
  static std::string ToHost(const String& path);
  // Host path to Windows form: inside a drive folder gives that drive, anything else "Z:\...".
  static String FromHost(const std::string& hostPath);

  static String CurrentFolder();
  static void SetCurrentFolder(const String& path);  // stored normalized; the folder need not exist
};

// Case-insensitive comparison of names as the file system and the registry compare them.
bool SamePathText(std::u16string_view a, std::u16string_view b);

}  // namespace wz
