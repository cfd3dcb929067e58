/*
 * Builds special folder paths as text from the OS profile, without asking the file system whether
 * they exist. Each call takes a fresh profile and derives the drive from its Windows folder; a
 * request it cannot answer returns false and leaves path as it was.
 */
#include "platform/win/shell_folders.h"

#include "platform/win/os_profile.h"

namespace wz {
namespace {

// The drive of the Windows folder ("C:").
String SystemDrive(const TOsProfile& p) {
  // "D:\Windows" gives "D:"; a folder text shorter than two characters holds no drive, so "C:"
  // stands in.
  return p.WindowsDirectory.size() >= 2 ? p.WindowsDirectory.substr(0, 2) : String(u"C:");
}

}  // namespace

bool SHGetFolderPath(int csidl, String& path) {
  const TOsProfile p = OsProfile::Get();
  const String drive = SystemDrive(p);
  // The per-user cases append to this, for example "D:\Users\" plus the user name plus
  // "\Documents".
  const String profile = drive + u"\\Users\\" + p.UserName;
  switch (csidl) {
    case CSIDL_PERSONAL: path = profile + u"\\Documents"; return true;
    case CSIDL_APPDATA: path = profile + u"\\AppData\\Roaming"; return true;
    case CSIDL_LOCAL_APPDATA: path = profile + u"\\AppData\\Local"; return true;
    case CSIDL_COMMON_APPDATA: path = drive + u"\\ProgramData"; return true;
    case CSIDL_WINDOWS: path = p.WindowsDirectory; return true;
    case CSIDL_SYSTEM: path = p.SystemDirectory; return true;
    case CSIDL_PROGRAM_FILES:
      path = drive + (p.Wow64Process ? u"\\Program Files (x86)" : u"\\Program Files");
      return true;
    case CSIDL_COMMON_DOCUMENTS: path = drive + u"\\Users\\Public\\Documents"; return true;
    default: return false;
  }
}

bool SHGetKnownFolderPathProgramFilesX64(String& path) {
  const TOsProfile p = OsProfile::Get();
  if (!p.Wow64Process) return false;
  path = SystemDrive(p) + u"\\Program Files";
  return true;
}

}  // namespace wz
