#include "platform/win/shell_folders.h"

#include "platform/win/os_facts.h"

namespace wz {

bool SHGetFolderPath(int csidl, String& path) {
  const String drive = WindowsSystemDrive();
  const String profile = drive + u"\\Users\\" + WindowsUserName();
  switch (csidl) {
    case CSIDL_PERSONAL: path = profile + u"\\Documents"; return true;
    case CSIDL_APPDATA: path = profile + u"\\AppData\\Roaming"; return true;
    case CSIDL_LOCAL_APPDATA: path = profile + u"\\AppData\\Local"; return true;
    case CSIDL_COMMON_APPDATA: path = drive + u"\\ProgramData"; return true;
    case CSIDL_WINDOWS: path = drive + u"\\Windows"; return true;
    case CSIDL_SYSTEM:
      path = drive + (WindowsIs64Bit() ? u"\\Windows\\SysWOW64" : u"\\Windows\\System32");
      return true;
    case CSIDL_PROGRAM_FILES:
      path = drive + (WindowsIs64Bit() ? u"\\Program Files (x86)" : u"\\Program Files");
      return true;
    case CSIDL_COMMON_DOCUMENTS: path = drive + u"\\Users\\Public\\Documents"; return true;
    default: return false;
  }
}

bool SHGetKnownFolderPathProgramFilesX64(String& path) {
  if (!WindowsIs64Bit()) return false;
  path = WindowsSystemDrive() + u"\\Program Files";
  return true;
}

}  // namespace wz
